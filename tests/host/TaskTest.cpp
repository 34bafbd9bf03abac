// Tasks and the scripted player: the same frames whether a task runs its frames where it awaits
// them (a test's runner) or is pulled a frame at a time by a front end, values handed back from
// awaited tasks, and constant stack over many awaited tasks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "host/FrameSource.h"
#include "host/Task.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/ScriptedInput.h"

namespace {

// Two frames, a tap at a point on the screen (two more), then frames up to 0.2 s; returns how many
// frames it saw.
host::Task<int> Play(host::Player& p) {
  co_await p.Frame();
  co_await p.Frame();
  const bool tapped = co_await p.Tap({100.0f, 100.0f});
  EXPECT_TRUE(tapped);
  co_await p.FramesUntil(0.2);
  co_return static_cast<int>(p.engine().frameCount());
}

TEST(TaskTest, FramesRunWhereAwaitedOrPulledTheSame) {
  eng::Engine direct;
  headless::HeadlessRunner runner(direct, 0.02);
  host::Player player(runner);
  host::Task<int> task = Play(player);
  host::Resume(task.handle());
  ASSERT_TRUE(task.done());
  const int frames = task.Result();
  EXPECT_EQ(frames, 10);  // 4 frames, then up to 0.2 s at 0.02 s

  // Pulled: the source gives each frame to a loop of our own, which runs it.
  eng::Engine pulled;
  headless::ScriptedInput input(pulled);
  int seen = 0;
  host::PlayedSource source(input, 0.02, [&seen](host::Player& p) -> host::Task<> { seen = co_await Play(p); });
  eng::FrameOutput silent;
  host::FrameRequest frame;
  int run = 0;
  while (source.Next(frame)) {
    EXPECT_EQ(frame.seconds, 0.02);
    eng::RunFrame(pulled, *frame.input, silent, *frame.seconds);
    source.After();
    ++run;
  }
  EXPECT_TRUE(source.done());
  EXPECT_EQ(run, frames);
  EXPECT_EQ(seen, frames);
  EXPECT_EQ(pulled.clock().now, direct.clock().now);
}

host::Task<int> One() {
  co_return 1;
}

host::Task<long> Many(int n) {
  long sum = 0;
  for (int i = 0; i < n; ++i) sum += co_await One();
  co_return sum;
}

TEST(TaskTest, ManyAwaitedTasksRunInConstantStack) {
  // Each awaited task hands control back through the trampoline: a million in a row would
  // overflow any stack if each resumed the next itself.
  host::Task<long> task = Many(1000000);
  host::Resume(task.handle());
  ASSERT_TRUE(task.done());
  EXPECT_EQ(task.Result(), 1000000);
}

TEST(TaskTest, AStoppedSourceRunsItsTaskToTheEndWithoutFrames) {
  eng::Engine engine;
  headless::ScriptedInput input(engine);
  std::vector<std::string> after;
  host::PlayedSource source(input, 0.02, [&after](host::Player& p) -> host::Task<> {
    co_await p.FramesUntil(100.0);  // far beyond what the front end runs
    after.push_back("after the frames");
  });
  eng::FrameOutput silent;
  host::FrameRequest frame;
  for (int i = 0; i < 3 && source.Next(frame); ++i) eng::RunFrame(engine, *frame.input, silent, *frame.seconds);
  EXPECT_FALSE(source.done());
  source.Drain();  // the front end stopped (its window closed)
  EXPECT_TRUE(source.done());
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(engine.frameCount(), 3u);
  EXPECT_EQ(after, std::vector<std::string>{"after the frames"});
}

}  // namespace
