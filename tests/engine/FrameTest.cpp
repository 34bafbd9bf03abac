// The frame every front end runs (RunFrame): its five stages in order around the engine's step, an
// input that replaces the frame time (as a replay does), and what only shows (particles) moving
// only when a drawing front end asks for it.
#include "engine/Frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Visual.h"

namespace {

// A front end that writes down what each stage saw.
struct Recorder final : eng::FrameInput, eng::FrameOutput {
  std::vector<std::string> calls;
  double replaceWith = 0.0;  // > 0: the frame time this input gives, as a replay would

  void Note(const char* what, const eng::Engine& e) {
    calls.push_back(std::string(what) + " " + std::to_string(e.frameCount()));
  }
  void Fill(eng::Engine& e, double& seconds) override {
    Note("input", e);
    if (replaceWith > 0.0) seconds = replaceWith;
  }
  void AfterFrame(eng::Engine& e) override { Note("after", e); }
  void Sound(eng::Engine& e) override { Note("sound", e); }
  void Draw(eng::Engine& e) override { Note("draw", e); }
};

class FrameTest : public EngineFixture {};

TEST_F(FrameTest, InputThenTheStepThenSoundAfterFrameAndDraw) {
  Recorder r;
  const uint64_t before = engine.frameCount();
  eng::RunFrame(engine, r, r, 0.02);
  const std::string n = std::to_string(before), m = std::to_string(before + 1);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"input " + n, "sound " + m, "after " + m, "draw " + m}));
  EXPECT_EQ(engine.clock().delta, eng::ToMicros(0.02));
}

TEST_F(FrameTest, AnInputMayGiveTheFrameItsRecordedTime) {
  Recorder r;
  r.replaceWith = 0.05;
  eng::RunFrame(engine, r, r, 0.016);
  EXPECT_EQ(engine.clock().delta, eng::ToMicros(0.05));
}

TEST_F(FrameTest, ParticlesMoveOnlyWhileTheEngineSimulatesVisuals) {
  auto& smoke = world().Create("Humo").Add<eng::Particles>();
  smoke.emissionRate = 50.0f;
  runner.Advance(0.5);
  EXPECT_TRUE(smoke.particles().empty()) << "a run without a picture spends nothing on them";
  engine.SimulateVisuals(true);
  runner.Advance(0.5);
  EXPECT_GT(smoke.particles().size(), 10u);
}

TEST(FrameVisualsTest, MovingParticlesLeavesTheGamesRandomNumbersAlone) {
  uint64_t next[2] = {};
  for (int drawn = 0; drawn < 2; ++drawn) {
    eng::Engine engine;
    engine.SimulateVisuals(drawn == 1);
    engine.scenes().Add("s", [](eng::World& w) { w.Create("Fuego").Add<eng::Particles>().emissionRate = 80.0f; });
    ASSERT_TRUE(engine.LoadScene("s"));
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60.0);
    next[drawn] = static_cast<uint64_t>(engine.random().Range(0, 1 << 30));
  }
  EXPECT_EQ(next[0], next[1]);
}

}  // namespace
