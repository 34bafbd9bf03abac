#include <gtest/gtest.h>

#include "app/Script.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

TEST(ScriptParseTest, BadLinesGetTheirNumberAndAClearMessage) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"wait 1\nfly away\n",
       "line 2: unknown action 'fly' (actions: wait, at, tap, press, release, knob, tilt, touch, back, scene, call)"},
      {"# start\n\ntap\n", "line 3: expected 'tap CONTROL'"},
      {"wait soon", "line 1: 'soon' is not a number; expected 'wait SECONDS'"},
      {"knob 2 0", "line 1: knob deflection must be between -1 and 1"},
      {"wait -1", "line 1: time cannot be negative"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::ParseScript(c.text).error, c.error);
  const auto ok = app::ParseScript("at 2  # comment\ntap btnPlay\nknob release\ntilt 0 0 -1\n");
  EXPECT_EQ(ok.error, "");
  ASSERT_EQ(ok.actions.size(), 4u);
  EXPECT_EQ(ok.actions[1].name, "btnPlay");
  EXPECT_EQ(ok.actions[2].kind, app::ScriptAction::Kind::KnobRelease);
}

class ScriptRunTest : public ::testing::Test {
 protected:
  ScriptRunTest() : runner(engine, 0.02) {
    engine.log().SetEcho(false);
    engine.scenes().Add("panel", [this](eng::World& w) {
      auto& canvas = w.Create("Canvas");
      canvas.Add<eng::Canvas>();
      canvas.Add<eng::RectBox>(eng::kReferenceSize);
      auto& b = w.Create("btnPlay", &canvas);
      b.Add<eng::RectBox>(glm::vec2(200, 100));
      b.Add<eng::UiImage>();
      b.Add<eng::UiButton>().clicked.push_back([this] { ++clicks; });
    });
    engine.LoadScene("panel");
  }
  eng::Engine engine;
  headless::HeadlessRunner runner;
  int clicks = 0;
  int stray = 0;
};

TEST_F(ScriptRunTest, TapsAreRoutedSoLockedControlsDoNotReactButCallsDo) {
  auto run = [&](const char* text) { return app::RunScript(runner, app::ParseScript(text).actions); };
  EXPECT_EQ(run("tap btnPlay\n"), "");
  EXPECT_EQ(clicks, 1);
  engine.world().Find("btnPlay")->Get<eng::UiButton>()->interactable = false;
  EXPECT_EQ(run("wait 1\ntap btnPlay\n"), "");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(run("call btnPlay\n"), "");
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(run("wait 1\ntap btnNowhere\n"), "line 2: there is no control named 'btnNowhere'");
  EXPECT_EQ(run("scene atlantis\n"), "line 1: there is no scene named 'atlantis'");
  EXPECT_EQ(run("at 10\n"), "");
  EXPECT_NEAR(engine.clock().sinceStart(), 10.0, 0.021);
}

// No finger reaches a hidden control or one parked off the screen: a script that asks for one stops
// there, and nothing else on the screen is touched in its place.
TEST_F(ScriptRunTest, ATapOfAControlNotOnTheScreenStopsTheRunAtItsLine) {
  eng::World& w = engine.world();
  eng::Object& canvas = *w.Find("Canvas");
  auto hidden = [&](const char* name, glm::vec3 at, bool active) {
    auto& b = w.Create(name, &canvas);
    b.Add<eng::RectBox>(glm::vec2(200, 100));
    b.Add<eng::UiImage>();
    b.Add<eng::UiButton>().clicked.push_back([this] { ++stray; });
    b.SetLocalPosition(at);
    b.SetActive(active);
  };
  hidden("btnSalir", {0, 0, 0}, false);      // a hidden menu's button, right over btnPlay
  hidden("btnAparcado", {0, 900, 0}, true);  // parked above the screen, as menus wait to slide in
  auto run = [&](const char* text) { return app::RunScript(runner, app::ParseScript(text).actions); };
  const std::string notOnScreen = "' is not on the screen (hidden, or moved off it), so no finger can reach it";
  EXPECT_EQ(run("wait 1\ntap btnSalir\n"), "line 2: 'btnSalir" + notOnScreen);
  EXPECT_EQ(run("tap btnAparcado\n"), "line 1: 'btnAparcado" + notOnScreen);
  EXPECT_EQ(run("wait 1\nwait 1\npress btnAparcado\n"), "line 3: 'btnAparcado" + notOnScreen);
  EXPECT_EQ(run("touch 960 1500\n"),
            "line 1: that point is off the screen (x 0..1920, y 0..1080), so no finger can touch it");
  EXPECT_EQ(stray, 0);
  EXPECT_EQ(clicks, 0) << "nothing under a hidden control is touched instead";
}

TEST_F(ScriptRunTest, TheTimeBoundStopsAScript) {
  const auto actions = app::ParseScript("wait 30\ntap btnPlay\nwait 30\n").actions;
  EXPECT_EQ(app::RunScript(runner, actions, 12.0), "");
  EXPECT_NEAR(engine.clock().sinceStart(), 12.0, 0.021);
  EXPECT_EQ(clicks, 0);  // the tap came after the bound
}

}  // namespace
