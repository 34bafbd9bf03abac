/*
 * Checks the engine's smaller services: random ranges, number formatting, scene loading and audio.
 * The random and formatting tests call their code directly, with no engine running. The scene and
 * audio tests go through EngineFixture: they set up objects, let runner.Advance move game time
 * forward, then look at the result. DeviceLog takes the place of a sound device, so the commands
 * sent to it can be compared as text in the order they arrived.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Audio.h"
#include "engine/Format.h"
#include "engine/Random.h"

namespace {

// Reversed bounds are accepted too: Range(3, 2) gives 3, the first argument. With 2000 draws over
// four values, a missing one means a broken range rather than bad luck, and a 4 in the set would
// mean the upper bound leaked in.
TEST(RandomTest, IntegerRangesAreHalfOpenAndEqualBoundsGiveTheLowerOne) {
  eng::Random r(5);
  EXPECT_EQ(r.Range(1, 1), 1);
  EXPECT_EQ(r.Range(3, 2), 3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(r.Range(0, 4));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST(RandomTest, FloatRangesIncludeBothBoundsAndSeedsRepeat) {
  eng::Random r(9);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
  // Each extreme starts at the opposite end, so it has to be moved by real draws before the checks
  // after the loop can pass.
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = r.Range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // An even spread puts about 20 of the 20000 draws within 0.001 of each end, which leaves ample
  // room.
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  eng::Random a(77), b(77);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Next(), b.Next());
}

TEST(FormatTest, HalvesRoundAwayFromZeroWithAPoint) {
  EXPECT_EQ(eng::FormatWhole(20.5), "21");
  EXPECT_EQ(eng::FormatWhole(20.49), "20");
  EXPECT_EQ(eng::FormatWhole(-0.2), "0");
  EXPECT_EQ(eng::FormatWhole(-2.5), "-3");
  EXPECT_EQ(eng::FormatOneDecimal(2.25), "2.3");
  EXPECT_EQ(eng::FormatOneDecimal(2.25f), "2.3");
  EXPECT_EQ(eng::FormatOneDecimal(10), "10.0");
  EXPECT_EQ(eng::FormatOneDecimal(-1.25), "-1.3");
}

TEST(FormatTest, LargeAndOddNumbersReadAsPrintfWritesThem) {
  // The values lie on both sides of the signed 64-bit limit of about 9.22e18: 9.1e18 fits, 1e19
  // does not. Doubles near 12345678901234567890 are 2048 apart, so the text shows the nearest
  // stored value, which ends in 7168.
  const std::pair<double, const char*> whole[] = {
      {-0.0, "0"},
      {1e15 + 0.5, "1000000000000001"},
      {-123456789.5, "-123456790"},
      {9.1e18, "9100000000000000000"},
      {1e19, "10000000000000000000"},
      {-1e20, "-100000000000000000000"},
      {12345678901234567890.0, "12345678901234567168"},
      {std::numeric_limits<double>::infinity(), "inf"},
  };
  for (const auto& [value, text] : whole) EXPECT_EQ(eng::FormatWhole(value), text) << value;
  EXPECT_EQ(eng::FormatOneDecimal(0.04), "0.0");
  EXPECT_EQ(eng::FormatOneDecimal(-0.04), "0.0");
  EXPECT_EQ(eng::FormatOneDecimal(123456.78), "123456.8");
}

// What the standard library's shortest form gives, which not every toolchain has.
TEST(FormatTest, ShortestIsTheFewestDigitsThatReadBackInTheShorterForm) {
  // A tie in length goes to plain notation: 0.001 and 1e-03 both take five characters, so 0.001
  // stays, while 0.0001 takes six against five for 1e-04. Negative zero keeps its sign here,
  // unlike in FormatWhole.
  const std::pair<double, const char*> cases[] = {
      {10, "10"},
      {2.5, "2.5"},
      {1500, "1500"},
      {1e6, "1e+06"},
      {0.0001, "1e-04"},
      {0.001, "0.001"},
      {123456.789, "123456.789"},
      {0.1, "0.1"},
      {1e21, "1e+21"},
      {-2.5, "-2.5"},
      {1e-7, "1e-07"},
      {123456789012345678.0, "123456789012345680"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {0.0, "0"},
      {-0.0, "-0"},
      {1.0 / 3, "0.3333333333333333"},
      {0.3, "0.3"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(eng::FormatShortest(value), text) << text;
}

using SceneTest = EngineFixture;

TEST_F(SceneTest, UnknownSceneIsAClearErrorAndTheCurrentSceneStays) {
  // Created before the failed load, so finding it afterwards shows that the load tore nothing
  // down.
  world().Create("keeper");
  EXPECT_FALSE(engine.LoadScene("nowhere"));
  EXPECT_TRUE(engine.log().Contains("No scene named \"nowhere\""));
  EXPECT_NE(world().Find("keeper"), nullptr);
}

TEST_F(SceneTest, LoadDuringAFrameHappensAtItsEndAndTimeRunsOn) {
  struct Loader : eng::Component {
    // The request comes from a component of the very world that is to be replaced, while its frame
    // is still running.
    void OnFrame() override { engine().LoadScene("other"); }
  };
  engine.scenes().Add("other", [](eng::World& w) { w.Create("fresh"); });
  world().Create("loader").Add<Loader>();
  runner.Advance(0.1);
  EXPECT_EQ(world().sceneName(), "other");
  EXPECT_NE(world().Find("fresh"), nullptr);
  // The full 0.1 s is counted, so replacing the scene does not restart the clock.
  EXPECT_DOUBLE_EQ(engine.clock().sinceStart(), 0.1);
}

using AudioTest = EngineFixture;

TEST_F(AudioTest, SourcesPlayForTheirClipLengthAndAreRecorded) {
  // Recording must be on before the first Play for the count of three below: two starts and one
  // stop. The clip that runs out after 0.3 s adds no event of its own.
  engine.audio().Record(true);
  auto& src = world().Create("gun").Add<eng::AudioSource>();
  src.clip = eng::MakeClip("gunfire", 0.3f);
  src.Play();
  EXPECT_TRUE(src.playing());
  runner.Advance(0.4);
  EXPECT_FALSE(src.playing());
  src.loop = true;
  src.Play();
  runner.Advance(2);
  EXPECT_TRUE(src.playing());
  src.Stop();
  ASSERT_EQ(engine.audio().recorded().size(), 3u);
  EXPECT_EQ(engine.audio().recorded()[2].kind, eng::SoundEvent::Kind::Stop);
  engine.audio().SetListenerVolume(0);
  EXPECT_EQ(engine.audio().listenerVolume(), 0);
}

// A sound device that writes down what it is told.
struct DeviceLog final : eng::AudioOut {
  std::vector<std::string> lines;
  void Start(uint64_t, const eng::AudioClip& clip, float, bool loop, glm::vec3) override {
    lines.push_back("start " + clip.name + (loop ? " loop" : ""));
  }
  void Stop(uint64_t) override { lines.push_back("stop"); }
  void SetVolume(uint64_t, float) override {}
  // Scaled by ten and cut to a whole number, so 0.5 is written as "listener 5".
  void SetListenerVolume(float v) override { lines.push_back("listener " + std::to_string(static_cast<int>(v * 10))); }
};

TEST_F(AudioTest, ADeviceAttachedLateStartsTheLoopsThatShouldSoundAndNoFinishedOrPassingSound) {
  auto& sea = world().Create("sea").Add<eng::AudioSource>();
  sea.clip = eng::MakeClip("sea", 2.0f);
  sea.loop = true;
  sea.Play();
  auto& gun = world().Create("gun").Add<eng::AudioSource>();
  gun.clip = eng::MakeClip("gunfire", 0.3f);
  gun.Play();
  auto& engineHum = world().Create("hum").Add<eng::AudioSource>();
  engineHum.clip = eng::MakeClip("hum", 1.0f);
  engineHum.loop = true;
  engineHum.Play();
  engineHum.Stop();
  engine.audio().SetListenerVolume(0.5f);
  runner.Advance(0.1);

  DeviceLog device;
  // The gun is only 0.1 s into its 0.3 s clip and still sounding, but it does not loop, so the new
  // device is not told of it. The hum loops but was stopped. That leaves the listener volume, sent
  // first, and the sea.
  engine.audio().SetOutput(&device);
  EXPECT_EQ(device.lines, (std::vector<std::string>{"listener 5", "start sea loop"}));
  gun.Play();
  EXPECT_EQ(device.lines.back(), "start gunfire") << "from now on it follows every voice";
  // The device is a local that the engine outlives, so it is detached before it goes out of scope.
  engine.audio().SetOutput(nullptr);
}

}  // namespace
