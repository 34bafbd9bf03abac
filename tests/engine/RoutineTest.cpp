#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/Routine.h"

namespace {

// Records each step of a routine with the game time it ran at.
struct Stepper : eng::Component {
  std::vector<std::pair<int, double>> steps;
  eng::Routine Run(double first, double second) {
    steps.push_back({0, timeSinceStart()});
    co_await eng::Wait(first);
    steps.push_back({1, timeSinceStart()});
    co_await eng::Wait(second);
    steps.push_back({2, timeSinceStart()});
  }
};

using RoutineTest = EngineFixture;

TEST_F(RoutineTest, FirstStepRunsInsideTheCallThenWaitsInGameTime) {
  auto& s = world().Create("s").Add<Stepper>();
  s.Run(1.5, 0.5);
  ASSERT_EQ(s.steps.size(), 1u);  // before any frame
  runner.Advance(1.48);
  EXPECT_EQ(s.steps.size(), 1u);
  runner.Frame();  // t = 1.50 exactly: the wait has elapsed
  ASSERT_EQ(s.steps.size(), 2u);
  EXPECT_DOUBLE_EQ(s.steps[1].second, 1.5);
  runner.Advance(1.0);
  ASSERT_EQ(s.steps.size(), 3u);
  EXPECT_DOUBLE_EQ(s.steps[2].second, 2.0);
  EXPECT_EQ(world().runningRoutines(), 0u);
}

TEST_F(RoutineTest, DestroyedObjectsRoutinesNeverResume) {
  auto& o = world().Create("s");
  auto& s = o.Add<Stepper>();
  s.Run(0.1, 0.1);
  o.Destroy();
  runner.Advance(1.0);  // s is released at the end of the first frame; nothing may touch it
  EXPECT_EQ(world().runningRoutines(), 0u);
  EXPECT_EQ(world().liveObjectCount(), 0u);
}

TEST_F(RoutineTest, RoutineStartedForAnEarlierStateFinishesItsSteps) {
  auto& s = world().Create("s").Add<Stepper>();
  s.Run(0.2, 0.2);
  s.Run(0.1, 0.1);  // a second run of the same routine does not stop the first
  runner.Advance(0.5);
  EXPECT_EQ(s.steps.size(), 6u);
}

struct Caller : eng::Component {
  int calls = 0;
  void Arm(float s) {
    Later(s, [this] { ++calls; });
  }
};

TEST_F(RoutineTest, DelayedCallRunsOnceAndDiesWithItsObject) {
  auto& a = world().Create("a").Add<Caller>();
  auto& bObj = world().Create("b");
  auto& b = bObj.Add<Caller>();
  a.Arm(0.3f);
  b.Arm(0.3f);
  runner.Advance(0.2);
  bObj.Destroy();
  runner.Advance(1.0);
  EXPECT_EQ(a.calls, 1);
}

TEST_F(RoutineTest, LongFramesAreClampedSoWaitsDoNotSkip) {
  auto& s = world().Create("s").Add<Stepper>();
  s.Run(0.15, 10);
  engine.Step(5.0);  // a stall of five seconds counts as 0.1 s
  EXPECT_DOUBLE_EQ(engine.clock().sinceStart(), 0.1);
  EXPECT_EQ(s.steps.size(), 1u);
  engine.Step(5.0);
  EXPECT_EQ(s.steps.size(), 2u);
}

}  // namespace
