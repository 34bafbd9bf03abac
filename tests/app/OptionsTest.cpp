#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(OptionsTest, KnownOptionsParse) {
  const auto r = app::Parse({"--headless", "--seed", "42", "--seconds", "3.5", "--scene", "juego"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_TRUE(r.options.seedSet);
  EXPECT_DOUBLE_EQ(r.options.seconds, 3.5);
  EXPECT_EQ(r.options.scene, "juego");
}

TEST(OptionsTest, DesktopSwitches) {
  const auto r = app::Parse({"--verbose", "--fullscreen"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.verbose);
  EXPECT_TRUE(r.options.fullscreen);
  EXPECT_FALSE(r.options.headless);
  EXPECT_FALSE(app::Parse({}).options.verbose);
  EXPECT_FALSE(app::Parse({}).options.fullscreen);
}

TEST(OptionsTest, BadInputGetsAClearMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--seed"}, "option --seed needs a value"},
      {{"--seed", "x1"}, "option --seed needs a whole number, not 'x1'"},
      {{"--frame-time", "0"}, "option --frame-time needs a number from 0.0000005 to 1, not '0'"},
      {{"--seconds", "-1"}, "option --seconds needs a number from 0 to 6000000, not '-1'"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::Parse(c.args).error, c.message);
}

// Numbers that would stop the clock, or overflow it, never start a run.
TEST(OptionsTest, NumbersThatAreNotFiniteOrPastTheirBoundAreRefused) {
  struct Case {
    const char* option;
    const char* value;
    const char* bounds;
  };
  const Case cases[] = {
      {"--frame-time", "0.0000004", "from 0.0000005 to 1"},
      {"--frame-time", "nan", "from 0.0000005 to 1"},
      {"--frame-time", "inf", "from 0.0000005 to 1"},
      {"--frame-time", "1.5", "from 0.0000005 to 1"},
      {"--minutes", "nan", "above 0 and at most 100000"},
      {"--minutes", "inf", "above 0 and at most 100000"},
      {"--minutes", "1e12", "above 0 and at most 100000"},
      {"--minutes", "0", "above 0 and at most 100000"},
      {"--seconds", "nan", "from 0 to 6000000"},
      {"--seconds", "-inf", "from 0 to 6000000"},
      {"--seconds", "1e12", "from 0 to 6000000"},
      {"--at", "nan", "from 0 to 6000000"},
      {"--at", "1e12", "from 0 to 6000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::Parse({c.option, c.value}).error,
              std::string("option ") + c.option + " needs a number " + c.bounds + ", not '" + c.value + "'");
  }
  const auto edges = app::Parse({"--frame-time", "0.0000005", "--seconds", "6000000", "--minutes", "100000"});
  ASSERT_EQ(edges.error, "");
  EXPECT_DOUBLE_EQ(edges.options.frameTime, app::kMinFrameTime);
  EXPECT_DOUBLE_EQ(edges.options.seconds, app::kMaxGameSeconds);
  EXPECT_DOUBLE_EQ(edges.options.minutes * 60, app::kMaxGameSeconds);
}

TEST(OptionsTest, FrameRateAndRenderScale) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    double fps, renderScale;
    std::string error;
  };
  const Case cases[] = {
      {"defaults", {}, -1.0, 0.0, ""},
      {"both set", {"--fps", "30", "--render-scale", "0.5"}, 30.0, 0.5, ""},
      {"no limit", {"--fps", "0"}, 0.0, 0.0, ""},
      {"smallest and full scale", {"--render-scale", "0.25"}, -1.0, 0.25, ""},
      {"full scale", {"--render-scale", "1"}, -1.0, 1.0, ""},
      {"negative rate", {"--fps", "-5"}, 0, 0, "option --fps needs a number from 0 (no limit) to 1000, not '-5'"},
      {"rate not a number",
       {"--fps", "sixty"},
       0,
       0,
       "option --fps needs a number from 0 (no limit) to 1000, not 'sixty'"},
      {"scale too small",
       {"--render-scale", "0.1"},
       0,
       0,
       "option --render-scale needs a number from 0.25 to 1, not '0.1'"},
      {"scale above full",
       {"--render-scale", "2"},
       0,
       0,
       "option --render-scale needs a number from 0.25 to 1, not '2'"},
      {"scale not a number",
       {"--render-scale", "nan"},
       0,
       0,
       "option --render-scale needs a number from 0.25 to 1, not 'nan'"},
      {"scale missing", {"--render-scale"}, 0, 0, "option --render-scale needs a value"},
  };
  for (const Case& c : cases) {
    const auto r = app::Parse(c.args);
    EXPECT_EQ(r.error, c.error) << c.name;
    if (!c.error.empty()) continue;
    EXPECT_DOUBLE_EQ(r.options.fps, c.fps) << c.name;
    EXPECT_DOUBLE_EQ(r.options.renderScale, c.renderScale) << c.name;
  }
}

TEST(OptionsTest, ScriptsAndTheBuiltInPlayerPlayInTheWindowUnlessHeadless) {
  const auto script = app::Parse({"--script", "run.txt", "--record", "run.rec", "--log-times"});
  ASSERT_EQ(script.error, "");
  EXPECT_FALSE(script.options.headless);
  EXPECT_EQ(script.options.record, "run.rec");
  EXPECT_TRUE(script.options.logTimes);
  EXPECT_FALSE(app::Parse({"--autoplay"}).options.headless) << "the built-in player can be watched";
  EXPECT_TRUE(app::Parse({"--autoplay", "--headless"}).options.headless);
  const auto replay = app::Parse({"--replay", "run.rec", "--headless", "--log-times", "--screenshot", "a.png"});
  ASSERT_EQ(replay.error, "");
  EXPECT_EQ(replay.options.replay, "run.rec");
}

// A replay starts as its recording says and plays what it holds: nothing may say otherwise.
TEST(OptionsTest, AReplayTakesNoOptionThatWouldChangeTheGame) {
  const std::vector<std::vector<std::string>> others = {
      {"--seed", "3"},    {"--scene", "juego"},      {"--test-ads"},          {"--settings", "s.txt"},
      {"--autoplay"},     {"--script", "run.txt"},   {"--frame-time", "0.1"}, {"--minutes", "2"},
      {"--seconds", "5"}, {"--record", "again.txt"},
  };
  for (const auto& other : others) {
    std::vector<std::string> args = other;
    args.insert(args.begin(), {"--replay", "run.rec"});
    EXPECT_EQ(app::Parse(args).error, "option --replay plays the recording as it was made; leave out " + other[0]);
  }
}

}  // namespace
