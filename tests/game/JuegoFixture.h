// The real game scene, headless: settings in memory, the never-filling advertising SDK, frames
// of 0.02 s, and the log kept for reading back. Tests drive it through its handlers, its controls
// and frames of time.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "adsdk/SimulatedAds.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "game/Game.h"
#include "platform/headless/HeadlessRunner.h"

class JuegoFixture : public ::testing::Test {
 protected:
  explicit JuegoFixture(const char* scene = "juego", double frameTime = 0.02) : runner(engine, frameTime) {
    engine.log().Keep(true);
    engine.log().SetEcho(false);
    engine.audio().Record(true);
    game::Register(engine.scenes());
    sceneName = scene;
  }
  // Settings a test wants in place before the scene starts go in before Load().
  void Load() {
    ASSERT_TRUE(engine.LoadScene(sceneName));
    runner.Frame();  // every creation step runs in the first frame
  }

  eng::World& world() { return engine.world(); }
  eng::SettingsStore& settings() { return engine.settings(); }
  eng::Object& Obj(const std::string& name) {
    eng::Object* o = nullptr;
    for (const auto& p : world().objects()) {
      if (!p->gone() && p->name() == name) {
        o = p.get();
        break;
      }
    }
    if (!o) throw std::runtime_error("no object named " + name);  // fails the test, not the run
    return *o;
  }
  bool Logged(const std::string& line) const { return const_cast<eng::Engine&>(engine).log().Contains(line); }
  void Advance(double seconds) { runner.Advance(seconds); }

  static eng::EngineConfig NeverFilling() {
    eng::EngineConfig c;
    c.guest = adsdk::MakeNeverFillAds();
    return c;
  }

  eng::Engine engine{NeverFilling()};
  headless::HeadlessRunner runner;
  std::string sceneName;
};
