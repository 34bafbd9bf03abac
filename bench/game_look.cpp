// What the door's look at the game (game::LookAt) costs, which the built-in player takes at each
// decision and the run summary after every frame (without the controls): on the title console and
// in play, beside one frame of the same game.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Autoplayer.h"
#include "engine/Engine.h"
#include "game/Game.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

// A game brought by the built-in player to the title console (privacy accepted) or into play.
struct Game {
  explicit Game(game::Scene scene) {
    eng::EngineConfig config;
    config.seed = 5;
    engine = std::make_unique<eng::Engine>(std::move(config));
    engine->log().SetEcho(false);
    game::Register(engine->scenes());
    engine->LoadScene(game::FirstScene());
    runner = std::make_unique<headless::HeadlessRunner>(*engine, 1.0 / 60.0);
    for (int i = 0; i < 100000; ++i) {
      const game::Look look = game::LookAt(*engine);
      if (scene == game::Scene::Title && look.Find(game::Does::LaunchDial)) break;
      if (scene == game::Scene::Game && look.state == game::State::PlayGame && look.Find(game::Does::Fire)->reachable) {
        break;
      }
      player.Act(*runner);
    }
  }
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<headless::HeadlessRunner> runner;
  app::Autoplayer player;
};

void BM_LookOnTheTitle(benchmark::State& state) {
  Game g(game::Scene::Title);
  for (auto _ : state) benchmark::DoNotOptimize(game::LookAt(*g.engine));
}
BENCHMARK(BM_LookOnTheTitle);

void BM_LookInPlay(benchmark::State& state) {
  Game g(game::Scene::Game);
  for (auto _ : state) benchmark::DoNotOptimize(game::LookAt(*g.engine));
}
BENCHMARK(BM_LookInPlay);

// What the run summary takes after every frame: the state and the score, no controls.
void BM_LookInPlayForTheSummary(benchmark::State& state) {
  Game g(game::Scene::Game);
  for (auto _ : state) benchmark::DoNotOptimize(game::LookAt(*g.engine, {.progress = false, .controls = false}));
}
BENCHMARK(BM_LookInPlayForTheSummary);

// For scale, a frame of play with no input: the first five seconds of the level, while it is played.
void BM_FrameInPlay(benchmark::State& state) {
  Game g(game::Scene::Game);
  for (auto _ : state) g.runner->Frame();
}
BENCHMARK(BM_FrameInPlay)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
