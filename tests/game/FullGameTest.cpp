// Whole games through the real scenes, from the title scene on, played through the controls by
// the built-in player or by scripted taps.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "adsdk/SimulatedAds.h"
#include "app/Autoplayer.h"
#include "app/Session.h"
#include "engine/Engine.h"
#include "engine/FileStorage.h"
#include "engine/World.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/Reloj.h"
#include "game/Game.h"
#include "instruments/DisplayPuntos.h"
#include "platform/headless/HeadlessRunner.h"
#include "screens/CanvasGameOver.h"
#include "screens/CanvasStartGame.h"
#include "words/Claves.h"
#include "words/Estados.h"

namespace {

namespace fs = std::filesystem;

// One run of the application: an engine on a settings file, started in the title scene.
struct AppRun {
  // Settings are read from and written to settingsPath, so a second AppRun on the same path starts
  // from what the first one stored. The scenes are registered before LoadScene can find the first
  // one by name, and one frame is run at once because a scene's creation steps run in its first
  // frame.
  explicit AppRun(const std::string& settingsPath, uint64_t seed = 3) {
    eng::EngineConfig config;
    config.settings = std::make_unique<eng::FileStorage>(settingsPath);
    config.seed = seed;
    config.guest = adsdk::MakeNeverFillAds();
    engine = std::make_unique<eng::Engine>(std::move(config));
    engine->log().Keep(true);
    engine->log().SetEcho(false);
    game::Register(engine->scenes());
    runner = std::make_unique<headless::HeadlessRunner>(*engine, 1.0 / 50.0);
    engine->LoadScene(game::FirstScene());
    runner->Frame();
  }
  // Gives an empty string in the title scene or before a GameManager exists, so a wait for any
  // game state simply stays false there instead of reading a null instance.
  std::string State() const {
    return engine->world().sceneName() == "juego" && GameManager::instancia ? GameManager::instancia->gameState : "";
  }
  // The built-in player acts until `done` holds or the game time runs out.
  bool PlayUntil(const std::function<bool()>& done, double seconds) {
    // The limit is game time counted from this call, not from the start of the run.
    const double end = engine->clock().sinceStart() + seconds;
    while (!done()) {
      if (engine->clock().sinceStart() > end) return false;
      // The loop runs no frame itself: it relies on Act to move the clock, without which the time
      // limit would never be reached.
      player.Act(*runner);
    }
    return true;
  }
  // Frames without any input until `done` holds.
  bool WaitUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine->clock().sinceStart() + seconds;
    while (!done()) {
      if (engine->clock().sinceStart() > end) return false;
      runner->Frame();
    }
    return true;
  }
  bool TapNamed(const std::string& name) {
    eng::Object* o = engine->world().Find(name);
    if (!o) return false;
    runner->TapObject(*o);
    return true;
  }

  // Declared before the runner, which refers to the engine, so that the runner is destroyed first.
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<headless::HeadlessRunner> runner;
  app::Autoplayer player;
};

// Gives each test a directory named after it and emptied beforehand, so no test starts with
// progress saved by another or by an earlier run.
class FullGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("artillero-game-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    settings = (dir / "settings.txt").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::string settings;
};

TEST_F(FullGameTest, FromTheTitleSceneToACompletedLevelAndTheNextOnesAllowance) {
  AppRun run(settings);
  EXPECT_EQ(run.engine->world().sceneName(), "titulo");
  ASSERT_TRUE(run.PlayUntil([&] { return run.State() == estados::PlayGame; }, 30)) << "the game never started";
  EXPECT_EQ(run.engine->settings().GetInt(claves::BtnExit), 1);
  EXPECT_EQ(run.engine->settings().GetInt(claves::privacidad), 1);
  EXPECT_EQ(GameController::instancia->nivel, 0);
  ASSERT_TRUE(run.PlayUntil([&] { return run.State() == estados::NexGame; }, 300)) << "level 0 was not completed";
  EXPECT_EQ(GameController::instancia->nivel, 1);
  EXPECT_GE(run.engine->settings().GetInt(claves::SaveNivel), 1);
  EXPECT_GT(run.engine->settings().GetInt(claves::SavePuntos), 0);

  // The next allowance is the level's base time plus the whole seconds that were left.
  const std::string allowance = GameController::instancia->tiempo;
  // Four digits padded with zeros, as the clock's drums show them; stoi drops the padding.
  ASSERT_EQ(allowance.size(), 4u);
  // Level 1 has a base of 35 + 5 * 1 = 40 s. The comparison is strict, so at least one whole
  // second must have been left over: "0040" fails, "0052" means 12 s were carried.
  EXPECT_GT(std::stoi(allowance), 35 + 5 * 1);
  EXPECT_TRUE(run.engine->log().Contains("valor3: " + allowance));
  ASSERT_TRUE(run.PlayUntil([&] { return run.State() == estados::PlayGame; }, 30));
  // The state turns to PlayGame before the clock counts, so its time is read only once countIni is
  // set; the tolerance of 1 s covers frames already counted.
  ASSERT_TRUE(run.WaitUntil([&] { return Reloj::instancia->countIni; }, 10));
  EXPECT_NEAR(Reloj::instancia->cronometro, std::stoi(allowance), 1.0);
}

TEST_F(FullGameTest, GameOverThenContinueOfTheLostLevelThenRestart) {
  AppRun run(settings);
  ASSERT_TRUE(run.PlayUntil([&] { return run.State() == estados::PlayGame; }, 30));
  // Nobody at the gun: the clock runs out.
  ASSERT_TRUE(run.WaitUntil([&] { return run.State() == estados::GameOver; }, 60));
  EXPECT_TRUE(run.engine->log().Contains("Fin Juego"));
  const int lost = GameController::instancia->nivel;

  // Continue replays the lost level.
  ASSERT_TRUE(run.PlayUntil([&] { return run.State() == estados::PlayGame; }, 30));
  EXPECT_EQ(GameController::instancia->nivel, lost);
  ASSERT_TRUE(run.WaitUntil([&] { return run.State() == estados::GameOver; }, 60));

  // Play on the game-over screen goes back to the start screen.
  CanvasGameOver* over = CanvasGameOver::instancia;
  ASSERT_TRUE(run.WaitUntil([&] { return over->btnPlay && over->btnPlay->object().active(); }, 10));
  // Each pass makes one tap, on the selector until it stands at 318 degrees and then on Play,
  // followed by half a second for the game to respond. A tap that leaves the state unchanged is
  // repeated, at most 20 passes in all.
  for (int i = 0; i < 20 && run.State() == estados::GameOver; ++i) {
    if (over->btnAjustes->localEuler().z != 318.0f) {
      run.runner->TapObject(*over->btnAjustes);
    } else {
      run.runner->TapObject(over->btnPlay->object());
    }
    run.runner->Advance(0.5);
  }
  EXPECT_EQ(run.State(), estados::StartGame);
}

TEST_F(FullGameTest, ALaterRunContinuesFromTheSavedProgress) {
  {
    // The inner block ends this run, engine and storage included, before the file is opened again.
    AppRun first(settings);
    ASSERT_TRUE(first.PlayUntil([&] { return first.State() == estados::NexGame; }, 300));
  }
  // Read through a store of its own, so the value is what reached the file and not what the first
  // run held in memory.
  const int saved = eng::SettingsStore(std::make_unique<eng::FileStorage>(settings), nullptr).GetInt(claves::SaveNivel);
  ASSERT_GE(saved, 1);

  AppRun later(settings);
  ASSERT_TRUE(later.PlayUntil([&] { return later.State() == estados::StartGame; }, 30));
  CanvasStartGame* start = CanvasStartGame::instancia;
  for (int i = 0; i < 20 && later.State() == estados::StartGame; ++i) {
    // The selector points to Continue at 42 degrees; at any other angle it is tapped again.
    if (start->btnAjustes->localEuler().z != 42.0f) {
      later.runner->TapObject(*start->btnAjustes);  // the selector to Continue
    } else {
      later.runner->TapObject(start->btnContinua->object());
    }
    later.runner->Advance(0.5);
  }
  ASSERT_EQ(later.State(), estados::PlayGame);
  EXPECT_EQ(GameController::instancia->nivel, saved);
}

TEST_F(FullGameTest, TheSameSeedGivesTheSameGameTwice) {
  // Each call builds a new engine with the same seed and its own settings file, because progress
  // saved by the first game would make the second one start differently.
  auto play = [&](const std::string& file) {
    eng::EngineConfig config;
    config.settings = std::make_unique<eng::FileStorage>(file);
    config.seed = 11;
    config.guest = adsdk::MakeNeverFillAds();
    eng::Engine engine(std::move(config));
    engine.log().Keep(true);
    engine.log().SetEcho(false);
    game::Register(engine.scenes());
    app::SessionOptions o;
    o.autoplay = true;
    o.minutes = 2;
    o.frameTime = 1.0 / 50.0;
    const app::SessionSummary sum = app::RunSession(engine, game::FirstScene(), o);
    return std::make_pair(engine.log().Lines(), sum.score);
  };
  const auto a = play((dir / "a.txt").string());
  const auto b = play((dir / "b.txt").string());
  // Two empty logs would also be equal, so this makes sure that a game was really played.
  EXPECT_GT(a.first.size(), 20u);
  EXPECT_EQ(a.first, b.first);
  EXPECT_EQ(a.second, b.second);
}

}  // namespace
