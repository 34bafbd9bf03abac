// A bare engine with an empty scene, stepped at 0.02 s frames, with its log kept.
#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/World.h"
#include "platform/headless/HeadlessRunner.h"

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() : runner(engine, 0.02) {
    engine.log().Keep(true);
    engine.log().SetEcho(false);
    engine.scenes().Add("empty", [](eng::World&) {});
    engine.LoadScene("empty");
  }
  eng::World& world() { return engine.world(); }

  eng::Engine engine;
  headless::HeadlessRunner runner;
};
