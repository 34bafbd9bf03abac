// The door's look at the game (game::LookAt) on the real scenes: the road from the title's privacy
// panel into play and the settings menu, walked by tapping only what the look lists, and a touch at
// each control it calls reachable works that very control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/Game.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

using game::Does;

class LookTest : public ::testing::Test {
 protected:
  LookTest() : runner(engine, 0.02) {
    engine.log().SetEcho(false);
    game::Register(engine.scenes());
  }

  game::Look Look() { return game::LookAt(engine); }

  // What the look lists, in its order: "accept", "launch dial" ...
  std::vector<std::string> Listed() {
    const game::Look look = Look();
    std::vector<std::string> names;
    for (size_t i = 0; i < look.controlCount; ++i) names.push_back(game::Name(look.controls[i].does));
    return names;
  }

  // Every control the look calls reachable is the control a finger at its point works.
  void ExpectReachableWhereTheyWork() {
    const game::Look look = Look();
    for (size_t i = 0; i < look.controlCount; ++i) {
      const game::Control& c = look.controls[i];
      if (!c.reachable) continue;
      const glm::vec2 reference = eng::UiSystem::ToReference(c.at, engine.input().screenSize());
      EXPECT_EQ(engine.world().ui().ControlAt(reference), c.object) << game::Name(c.does) << " " << c.object->name();
    }
  }

  // Taps the control that does `does`, which the look must list as reachable, and lets a second of
  // game time pass.
  void Tap(Does does) {
    const game::Look look = Look();
    const game::Control* c = look.Find(does);
    ASSERT_NE(c, nullptr) << game::Name(does);
    ASSERT_TRUE(c->reachable) << game::Name(does);
    ASSERT_TRUE(runner.Tap(c->at));
    runner.Advance(1.0);
  }

  // Frames until the look's state is `state`, at most `seconds` of game time.
  bool WaitFor(game::State state, double seconds) {
    for (double t = 0; t < seconds; t += 0.02) {
      if (Look().state == state) return true;
      runner.Frame();
    }
    return Look().state == state;
  }

  eng::Engine engine;
  headless::HeadlessRunner runner;
};

TEST_F(LookTest, WithoutASceneItShowsOnlyTheStoredProgress) {
  engine.settings().SetInt("SavePuntos", 1234);
  engine.settings().SetInt("SaveNivel", 3);
  const game::Look look = Look();
  EXPECT_EQ(look.scene, game::Scene::None);
  EXPECT_EQ(look.state, game::State::None);
  EXPECT_EQ(look.banked, 1234);
  EXPECT_EQ(look.levelReached, 3);
  EXPECT_FALSE(look.score);
  EXPECT_FALSE(look.level);
  EXPECT_FALSE(look.bullets);
  EXPECT_EQ(look.controlCount, 0u);
}

TEST_F(LookTest, TheRoadFromTheTitleIntoPlayByWhatItLists) {
  ASSERT_TRUE(engine.LoadScene(game::FirstScene()));
  runner.Advance(0.5);

  // The privacy panel covers the console: its Accept alone.
  EXPECT_EQ(Look().scene, game::Scene::Title);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"accept"}));
  EXPECT_EQ(Look().Find(Does::Accept)->object->name(), "btnAceptar");
  ExpectReachableWhereTheyWork();
  Tap(Does::Accept);

  // Then the console: the dial at SAFE, armed by a tap, and LAUNCH.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"launch dial", "launch"}));
  EXPECT_EQ(Look().Find(Does::LaunchDial)->turned, game::Turned::Safe);
  ExpectReachableWhereTheyWork();
  Tap(Does::LaunchDial);
  EXPECT_EQ(Look().Find(Does::LaunchDial)->turned, game::Turned::Armed);
  Tap(Does::Launch);

  // The start screen: the selector on Play, Play, Continue; the cockpit's controls are there too,
  // out of a finger's reach until play.
  ASSERT_TRUE(WaitFor(game::State::StartGame, 10.0));
  game::Look look = Look();
  EXPECT_EQ(look.scene, game::Scene::Game);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"selector", "play", "continue", "aim", "fire", "torpedo"}));
  EXPECT_EQ(look.Find(Does::Selector)->turned, game::Turned::OnPlay);
  EXPECT_FALSE(look.Find(Does::Fire)->reachable);
  EXPECT_EQ(look.score, 0);
  EXPECT_EQ(look.level, 0);
  EXPECT_EQ(look.bullets, 75);
  ExpectReachableWhereTheyWork();

  // Play, twice through the advertising handshake, and the level's countdown.
  Tap(Does::Play);
  Tap(Does::Play);
  ASSERT_TRUE(WaitFor(game::State::PlayGame, 10.0));
  runner.Advance(6.0);
  look = Look();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"settings", "aim", "fire", "torpedo"}));
  EXPECT_TRUE(look.Find(Does::Aim)->reachable);
  EXPECT_TRUE(look.Find(Does::Fire)->reachable);
  EXPECT_TRUE(look.Find(Does::Torpedo)->reachable);
  EXPECT_EQ(look.Find(Does::Fire)->object->name(), game::ControlTable().fire);
  EXPECT_EQ(look.Find(Does::Settings)->object->name(), game::ControlTable().settings);
  EXPECT_EQ(look.level, 0);  // until the first level is passed
  ExpectReachableWhereTheyWork();

  // What is left out of a look stays empty.
  engine.settings().SetInt("SaveNivel", 4);
  const game::Look bare = game::LookAt(engine, {.progress = false, .controls = false});
  EXPECT_EQ(bare.state, game::State::PlayGame);
  EXPECT_EQ(bare.bullets, 75);
  EXPECT_EQ(bare.levelReached, 0);
  EXPECT_EQ(bare.controlCount, 0u);
  EXPECT_EQ(Look().levelReached, 4);

  // The fire button held takes bullets from the magazine the look reports.
  const game::Control fire = *look.Find(Does::Fire);
  ASSERT_TRUE(runner.TouchDown(1, fire.at));
  runner.Advance(1.0);
  runner.TouchUp(1);
  runner.Frame();
  ASSERT_TRUE(Look().bullets);
  EXPECT_LT(*Look().bullets, 75);

  // Settings opens the menu, whose Close takes the game back to play.
  Tap(Does::Settings);
  ASSERT_TRUE(WaitFor(game::State::MenuGame, 2.0));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"close", "aim", "fire", "torpedo"}));
  ExpectReachableWhereTheyWork();
  Tap(Does::Close);
  EXPECT_TRUE(WaitFor(game::State::PlayGame, 2.0));
}

}  // namespace
