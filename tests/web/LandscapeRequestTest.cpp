/*
 * Taps the real title scene to check when the request for landscape is made: once, on a spot with
 * no control, and in no other scene.
 */
#include "platform/web/LandscapeRequest.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/Game.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

// The real title scene, at the reference screen size.
class LandscapeRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log().SetEcho(false);
    game::Register(engine.scenes());
    ASSERT_TRUE(engine.LoadScene(game::FirstScene()));
    runner.Advance(0.5);
  }
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; a missing
  // control is reported by name.
  glm::vec2 PlaceOf(const char* name) {
    const eng::Object* control = engine.world().Find(name);
    glm::vec2 at{0.0f};
    EXPECT_TRUE(control && eng::ScreenPointOf(*control, engine.input().screenSize(), at)) << name;
    return at;
  }

  // Declared before the runner, which holds on to it by reference and so must be built after it.
  eng::Engine engine;
  headless::HeadlessRunner runner{engine};
  web::LandscapeRequest request{game::FirstScene()};
};

TEST_F(LandscapeRequestTest, AsksOnceAtTheFirstTapOnTheTitleThatWorksNoControl) {
  const glm::vec2 empty{60.0f, 540.0f};  // the sea at the left edge
  ASSERT_EQ(engine.world().ui().ControlAt(empty), nullptr);
  EXPECT_FALSE(request.Tap(engine, PlaceOf("btnAceptar"))) << "accepting the terms works a control";
  // The refused tap has not used up the one request.
  EXPECT_FALSE(request.asked());
  EXPECT_TRUE(request.Tap(engine, empty));
  EXPECT_FALSE(request.Tap(engine, empty)) << "once";
}

TEST_F(LandscapeRequestTest, NeverAsksInAnotherScene) {
  ASSERT_TRUE(engine.LoadScene("juego"));
  runner.Advance(0.5);
  EXPECT_FALSE(request.Tap(engine, {60.0f, 540.0f}));
  EXPECT_FALSE(request.asked());
}

}  // namespace
