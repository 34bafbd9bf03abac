#include "engine/FrameLimiter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A loop on a fake clock: each frame works for `work(i)` seconds, then waits; the fake sleep
// overshoots by `overshoot`, as real sleeps do.
struct Loop {
  double clock = 100.0;
  double overshoot = 0.0;
  std::vector<double> starts, slept;
  eng::FrameLimiter limiter{[this] { return clock; }, [this](double s) { clock += s + overshoot; }};

  void Run(int frames, const std::function<double(int)>& work) {
    for (int i = 0; i < frames; ++i) {
      starts.push_back(clock);
      clock += work(i);
      slept.push_back(limiter.Wait());
    }
  }
  double Period(int from, int to) const { return (starts[to] - starts[from]) / (to - from); }
};

TEST(FrameLimiterTest, QuickFramesSleepTheRestOfTheirPeriod) {
  Loop loop;
  loop.limiter.SetRate(60.0);
  loop.Run(601, [](int) { return 0.005; });
  EXPECT_NEAR(loop.slept[10], 1.0 / 60.0 - 0.005, 1e-9);
  EXPECT_NEAR(loop.Period(1, 600), 1.0 / 60.0, 1e-9);
}

TEST(FrameLimiterTest, SleepsThatOvershootDoNotSlowTheRate) {
  Loop loop;
  loop.overshoot = 0.0004;
  loop.limiter.SetRate(60.0);
  loop.Run(601, [](int) { return 0.004; });
  // Each frame comes a little late, but the lateness does not add up over ten seconds.
  EXPECT_NEAR(loop.starts[600] - loop.starts[1], 599.0 / 60.0, 0.001);
}

TEST(FrameLimiterTest, SlowFramesAndFramesPacedByTheDisplayNeverSleep) {
  Loop slow;
  slow.limiter.SetRate(60.0);
  slow.Run(100, [](int) { return 0.025; });
  Loop display;  // the swap waited for a display a hair faster than the rate asked
  display.limiter.SetRate(60.0);
  display.Run(10000, [](int) { return 1.0 / 60.05; });
  for (double s : slow.slept) EXPECT_EQ(s, 0.0);
  for (double s : display.slept) EXPECT_EQ(s, 0.0) << "no drift toward a sleep that would miss the display";
}

TEST(FrameLimiterTest, AStallIsNotMadeUpWithABurstOfFrames) {
  Loop loop;
  loop.limiter.SetRate(50.0);
  loop.Run(20, [](int i) { return i == 10 ? 0.5 : 0.002; });
  for (int i = 12; i < 20; ++i) EXPECT_NEAR(loop.starts[i] - loop.starts[i - 1], 0.02, 1e-9) << "frame " << i;
}

TEST(FrameLimiterTest, NoRateMeansNoLimitAndANewRateTakesOverAtOnce) {
  Loop loop;
  loop.limiter.SetRate(0.0);
  loop.Run(10, [](int) { return 0.001; });
  for (double s : loop.slept) EXPECT_EQ(s, 0.0);
  loop.limiter.SetRate(30.0);
  loop.Run(31, [](int) { return 0.001; });
  EXPECT_NEAR(loop.Period(12, 40), 1.0 / 30.0, 1e-9);
}

}  // namespace
