// Tests of the sound synthesiser: every sound builds as long as its table entry says, one-shots start
// and end in silence, loops join without a click, the burst fires at the gun's rate, and the same
// samples come out every time.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/SoundCatalogue.h"
#include "content/SoundNames.h"

// A failing case shows the sound by its name.
namespace content::sound_names {
void PrintTo(const Sound& s, std::ostream* os) {
  *os << s.name;
}
}  // namespace content::sound_names

namespace {

using assets::BuildSound;
using assets::SoundData;
namespace names = content::sound_names;
using names::Sound;

std::string ParamName(const testing::TestParamInfo<Sound>& info) {
  return std::string(info.param.name);
}

double Rms(const SoundData& s, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s.samples[i]) * s.samples[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

class EverySound : public testing::TestWithParam<Sound> {};

TEST_P(EverySound, IsAudibleAndUnclipped) {
  const std::optional<SoundData> sound = BuildSound(GetParam().name);
  ASSERT_TRUE(sound.has_value());
  EXPECT_EQ(sound->sampleRate, 44100);
  ASSERT_FALSE(sound->samples.empty());
  EXPECT_FLOAT_EQ(sound->Length(), static_cast<float>(sound->samples.size()) / 44100.0f);
  int peak = 0;
  std::size_t railed = 0;
  for (std::int16_t v : sound->samples) {
    peak = std::max(peak, std::abs(static_cast<int>(v)));
    railed += std::abs(static_cast<int>(v)) >= 32767 ? 1 : 0;
  }
  EXPECT_GT(peak, 8000) << "too quiet";
  EXPECT_LT(railed, 4u) << "clipped";
}

// The scenes make their clips from the table, and the game times what follows a sound by its clip
// (an explosion goes when its sound ends), so the sound made must last what its entry says, to the
// sample, and loop as its entry says.
TEST_P(EverySound, IsAsLongAsItsTableEntry) {
  const Sound& entry = GetParam();
  const std::optional<SoundData> sound = BuildSound(entry.name);
  ASSERT_TRUE(sound.has_value());
  const long expected = std::lround(static_cast<double>(entry.seconds) * sound->sampleRate);
  EXPECT_EQ(static_cast<long>(sound->samples.size()), expected)
      << entry.name << " lasts " << sound->Length() << " s, its entry " << entry.seconds << " s";
  EXPECT_EQ(sound->loop, entry.loop);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EverySound, testing::ValuesIn(names::kAll), ParamName);

std::vector<Sound> Sounds(bool loops) {
  std::vector<Sound> chosen;
  for (const Sound& s : names::kAll) {
    if (s.loop == loops) chosen.push_back(s);
  }
  return chosen;
}

class OneShotSound : public testing::TestWithParam<Sound> {};

// A one-shot that does not start and end at zero clicks when it starts or is cut off.
TEST_P(OneShotSound, StartsAndEndsInSilence) {
  const SoundData sound = *BuildSound(GetParam().name);
  EXPECT_LT(std::abs(static_cast<int>(sound.samples.front())), 300);
  EXPECT_LT(std::abs(static_cast<int>(sound.samples.back())), 300);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, OneShotSound, testing::ValuesIn(Sounds(false)), ParamName);

// Sounds that mark a moment (a shot, a hit, a beat of the countdown, a press) must be loud at once,
// not after a delay: their first 30 ms are at least half as loud as their loudest 30 ms.
TEST(SoundCatalogue, CueSoundsStartPromptly) {
  constexpr std::size_t kWindow = 44100 * 3 / 100;
  for (const Sound& cue :
       {names::kGunfire, names::kBulletImpact, names::kMetalHit, names::kExplosion, names::kTick, names::kCountdownBeep,
        names::kCountdownGo, names::kButtonClick, names::kRadarPing, names::kGlassCrack}) {
    const SoundData sound = *BuildSound(cue.name);
    const std::size_t window = std::min(kWindow, sound.samples.size());
    double loudest = 0.0;
    for (std::size_t at = 0; at + window <= sound.samples.size(); at += window / 4) {
      loudest = std::max(loudest, Rms(sound, at, at + window));
    }
    EXPECT_GE(Rms(sound, 0, window), 0.5 * loudest) << cue.name;
  }
}

class LoopSound : public testing::TestWithParam<Sound> {};

// Curvature of the waveform at sample i of the loop played end to start (indices wrap).
int Bend(const std::vector<std::int16_t>& s, std::size_t i) {
  const std::size_t n = s.size();
  return std::abs(s[(i + n - 1) % n] - 2 * s[i % n] + s[(i + 1) % n]);
}

// Played end to start, the seam must bend the waveform no more than all but the sharpest bends
// inside it (a jump shows as a large bend), and the level must carry on: no click, no gap.
TEST_P(LoopSound, JoinsWithoutAClick) {
  const SoundData sound = *BuildSound(GetParam().name);
  const auto& s = sound.samples;
  std::vector<int> bends;
  for (std::size_t i = 1; i + 1 < s.size(); ++i) bends.push_back(Bend(s, i));
  std::sort(bends.begin(), bends.end());
  const int sharp = bends[bends.size() * 999 / 1000];
  const int seam = std::max(Bend(s, s.size() - 1), Bend(s, 0));
  EXPECT_LE(seam, sharp) << "bend across the seam " << seam << ", sharpest inside " << sharp;
  const std::size_t window = 44100 / 20;
  const double head = Rms(sound, 0, window), tail = Rms(sound, s.size() - window, s.size());
  EXPECT_GT(head, 0.5 * tail);
  EXPECT_LT(head, 2.0 * tail);
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopSound, testing::ValuesIn(Sounds(true)), ParamName);

TEST(SoundCatalogue, UnknownNamesGiveNothing) {
  for (std::string_view name : {"", "gunfire2", "Gunfire", "explosion "})
    EXPECT_FALSE(BuildSound(name).has_value()) << name;
}

TEST(SoundCatalogue, SameSamplesEveryTime) {
  for (const Sound& s : {names::kGunBurst, names::kGlassCrack, names::kSeaAmbient}) {
    EXPECT_EQ(BuildSound(s.name)->samples, BuildSound(s.name)->samples) << s.name;
  }
}

TEST(SoundCatalogue, LengthsSuitTheirUse) {
  struct Case {
    Sound sound;
    float min, max;
  };
  for (const Case& c :
       {Case{names::kGunfire, 0.1f, 0.5f}, Case{names::kGunBurst, 1.3f, 1.7f}, Case{names::kTick, 0.01f, 0.1f},
        Case{names::kAlarm, 0.9f, 1.1f}, Case{names::kMetalBackground, 3.8f, 4.2f},
        Case{names::kSeaAmbient, 3.0f, 6.0f}, Case{names::kAircraftCrash, 2.0f, 4.0f}}) {
    const float length = BuildSound(c.sound.name)->Length();
    EXPECT_GE(length, c.min) << c.sound.name;
    EXPECT_LE(length, c.max) << c.sound.name;
  }
}

// The burst is the gun firing at its rate of five shots a second: loud at each 0.2 s, quiet between.
TEST(SoundCatalogue, GunBurstFiresEveryFifthOfASecond) {
  const SoundData burst = *BuildSound(names::kGunBurst.name);
  const auto at = [](float seconds) { return static_cast<std::size_t>(seconds * 44100.0f); };
  for (int shot = 0; shot < 7; ++shot) {
    const float start = 0.2f * static_cast<float>(shot);
    const double loud = Rms(burst, at(start), at(start + 0.02f));
    const double quiet = Rms(burst, at(start + 0.16f), at(start + 0.199f));
    EXPECT_GT(loud, 4.0 * quiet) << "shot " << shot;
  }
}

}  // namespace
