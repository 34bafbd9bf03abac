#include "platform/common/AlAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "content/SoundNames.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/Game.h"

namespace {

namespace sn = content::sound_names;

// OpenAL reads its driver list once per process; the null driver plays into nothing but keeps
// every source's state, so the driver's work can be checked.
class NullDevice : public ::testing::Environment {
 public:
  void SetUp() override { setenv("ALSOFT_DRIVERS", "null", 1); }
};
[[maybe_unused]] ::testing::Environment* const kNullDevice = ::testing::AddGlobalTestEnvironment(new NullDevice);

class AlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log().Keep(true);
    engine.log().SetEcho(false);
    audio = std::make_unique<frontend::AlAudio>(engine.log(), game::Content());
    // OpenAL Soft always has its null driver: without it the driver's work goes unchecked.
    ASSERT_TRUE(audio->open()) << "OpenAL opened no null device";
    engine.audio().SetOutput(audio.get());
  }
  void TearDown() override { engine.audio().SetOutput(nullptr); }
  eng::ClipRef Clip(const sn::Sound& s) { return eng::MakeClip(std::string(s.name), s.seconds); }

  eng::Engine engine;
  std::unique_ptr<frontend::AlAudio> audio;
};

TEST_F(AlAudioTest, EachVoiceSoundsWithItsVolumeAndLoop) {
  const uint64_t shot = engine.audio().Start(Clip(sn::kExplosion), 0.4f, false, {});
  const uint64_t hum = engine.audio().Start(Clip(sn::kEngineLoop), 0.8f, true, {});
  auto s = audio->State(shot);
  EXPECT_TRUE(s.playing);
  EXPECT_FLOAT_EQ(s.gain, 0.4f);
  EXPECT_FALSE(s.loop);
  s = audio->State(hum);
  EXPECT_TRUE(s.playing);
  EXPECT_FLOAT_EQ(s.gain, 0.8f);
  EXPECT_TRUE(s.loop);

  engine.audio().SetVolume(hum, 0.25f);
  EXPECT_FLOAT_EQ(audio->State(hum).gain, 0.25f);
  engine.audio().Stop(hum);
  EXPECT_FALSE(audio->State(hum).playing);
  EXPECT_TRUE(audio->State(shot).playing) << "stopping one voice leaves the others";
}

TEST_F(AlAudioTest, TheListenerVolumeScalesEverything) {
  engine.audio().SetListenerVolume(0.0f);
  EXPECT_FLOAT_EQ(audio->listenerGain(), 0.0f);
  engine.audio().SetListenerVolume(1.0f);
  EXPECT_FLOAT_EQ(audio->listenerGain(), 1.0f);
}

TEST_F(AlAudioTest, AnAudioSourceOnAnObjectPlaysThroughTheDriver) {
  engine.scenes().Add("s", [](eng::World&) {});
  ASSERT_TRUE(engine.LoadScene("s"));
  eng::Object& o = engine.world().Create("Alarma");
  auto& src = o.Add<eng::AudioSource>();
  src.clip = Clip(sn::kAlarm);
  src.loop = true;
  src.volume = 0.6f;
  src.Play();
  EXPECT_EQ(audio->sourcesInUse(), 1u);
  src.Stop();
  audio->Update();
  EXPECT_EQ(audio->sourcesInUse(), 0u);
}

TEST_F(AlAudioTest, ManyOneShotsReuseAPoolAndLoopsKeepTheirPlace) {
  const uint64_t hum = engine.audio().Start(Clip(sn::kSeaAmbient), 1.0f, true, {});
  for (int i = 0; i < 100; ++i) engine.audio().Start(Clip(sn::kGunfire), 1.0f, false, {});
  EXPECT_LE(audio->sourcesInUse(), frontend::AlAudio::kMaxVoices);
  EXPECT_TRUE(audio->State(hum).playing) << "a loop is never the one to give way";
}

TEST_F(AlAudioTest, AnUnknownClipIsSilentAndSaidOnce) {
  engine.audio().Start(Clip({"no_such_sound", 1.0f}), 1.0f, false, {});
  engine.audio().Start(Clip({"no_such_sound", 1.0f}), 1.0f, false, {});
  EXPECT_EQ(engine.log().Count("No sound named \"no_such_sound\""), 1);
}

// Without synthesis threads (as in a build without threads) each sound is made on the calling
// thread: a clip a call of Preload however small its budget, or at once when it is first played.
TEST_F(AlAudioTest, WithoutSynthesisThreadsSoundsAreMadeWhenPreloadedOrFirstPlayed) {
  engine.audio().SetOutput(nullptr);
  audio.reset();  // one device at a time: closing one leaves no context current
  audio = std::make_unique<frontend::AlAudio>(engine.log(), game::Content(), 0);
  ASSERT_TRUE(audio->open());
  engine.audio().SetOutput(audio.get());
  const uint64_t alarm = engine.audio().Start(Clip(sn::kAlarm), 1.0f, true, {});
  EXPECT_TRUE(audio->State(alarm).playing) << "played before any preloading";
  size_t calls = 1;
  while (!audio->Preload(0.0)) ++calls;
  EXPECT_EQ(calls, game::Content().sounds.size()) << "one sound of the list a call";
  const uint64_t shot = engine.audio().Start(Clip(sn::kGunfire), 1.0f, false, {});
  EXPECT_TRUE(audio->State(shot).playing);
  for (const std::string& line : engine.log().Lines()) EXPECT_EQ(line.rfind("No sound named", 0), std::string::npos);
}

TEST(AlAudioNoDeviceTest, NoDeviceIsOneLogLineAndSilence) {
  // A fresh process, so that OpenAL reads a driver list that finds no device.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        eng::Engine engine;
        engine.log().Keep(true);
        engine.log().SetEcho(false);
        frontend::AlAudio audio(engine.log(), game::Content());
        engine.audio().SetOutput(&audio);
        const uint64_t v =
            engine.audio().Start(eng::MakeClip(std::string(sn::kAlarm.name), sn::kAlarm.seconds), 1.0f, true, {});
        engine.audio().SetVolume(v, 0.5f);
        engine.audio().SetListenerVolume(0.2f);
        audio.LoadAll();
        audio.Update();
        engine.audio().Stop(v);
        engine.audio().SetOutput(nullptr);
        const bool ok = !audio.open() && engine.log().Lines().size() == 1 &&
                        engine.log().Lines()[0] == "No sound device: the game plays in silence";
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
