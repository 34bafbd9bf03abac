// The stamp every driver puts before a log line with times: game time to the millisecond and the
// frames stepped, byte for byte what recorded logs hold.
#include "engine/TimedLine.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

struct TimedCase {
  const char* name;
  double frameTime;
  int frames;
  const char* line;
  const char* expected;
};

class TimedLineTest : public ::testing::TestWithParam<TimedCase> {};

TEST_P(TimedLineTest, StampsTheGameTimeAndTheFrame) {
  eng::Engine engine;
  engine.scenes().Add("empty", [](eng::World&) {});
  ASSERT_TRUE(engine.LoadScene("empty"));
  headless::HeadlessRunner runner(engine, GetParam().frameTime);
  for (int i = 0; i < GetParam().frames; ++i) runner.Frame();
  EXPECT_EQ(eng::TimedLine(engine, GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, TimedLineTest,
                         ::testing::Values(TimedCase{"BeforeAnyFrame", 0.02, 0, "Continua7", "[0.000 0] Continua7"},
                                           TimedCase{"FiftyFrames", 0.02, 50, "x", "[1.000 50] x"},
                                           TimedCase{"ThirtyThreeMilliseconds", 0.033, 3, "", "[0.099 3] "},
                                           TimedCase{"ALongLine", 1.0 / 60.0, 741, "Level 3 \"juego\"",
                                                     "[12.350 741] Level 3 \"juego\""}),
                         [](const ::testing::TestParamInfo<TimedCase>& info) { return info.param.name; });

}  // namespace
