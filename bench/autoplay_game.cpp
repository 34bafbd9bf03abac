// The whole game at speed: the built-in player's ten-level game, as a multiple of real time, and
// the live objects and heap over many levels (they must stay flat).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "adsdk/SimulatedAds.h"
#include "app/Autoplayer.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "game/Game.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

struct Game {
  explicit Game(uint64_t seed) {
    eng::EngineConfig config;
    config.seed = seed;                        // settings in memory: every game starts fresh
    config.guest = adsdk::MakeNeverFillAds();  // as the program without --test-ads
    engine = std::make_unique<eng::Engine>(std::move(config));
    engine->log().SetEcho(false);
    game::Register(engine->scenes());
    engine->LoadScene(game::FirstScene());
    runner = std::make_unique<headless::HeadlessRunner>(*engine, 1.0 / 60.0);
    runner->SetAfterFrame([this] {
      const game::Look look = game::LookAt(*engine, {.progress = false, .controls = false});
      if (look.scene != game::Scene::Game || look.state == game::State::None) return;
      if (look.state != last && look.state == game::State::NexGame) ++levels;
      last = look.state;
    });
  }
  void PlayLevels(int n) {
    while (levels < n) player.Act(*runner);
  }
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<headless::HeadlessRunner> runner;
  app::Autoplayer player;
  game::State last = game::State::None;
  int levels = 0;
};

void BM_TenLevelGame(benchmark::State& state) {
  double game = 0, wall = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    Game g(seed++);
    const auto start = std::chrono::steady_clock::now();
    g.PlayLevels(10);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game += g.engine->clock().sinceStart();
  }
  state.counters["times_real_time"] = game / wall;
  state.counters["game_minutes"] = game / 60.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TenLevelGame)->Unit(benchmark::kMillisecond)->Iterations(3);

// Live objects and heap in use after each stretch of levels. ARTILLERO_LEVELS sets how far to go
// (default 200).
void BM_MemoryOverLevels(benchmark::State& state) {
  const char* env = std::getenv("ARTILLERO_LEVELS");
  const int total = env ? std::atoi(env) : 200;
  for (auto _ : state) {
    Game g(7);
    g.PlayLevels(10);
    const size_t heap10 = mallinfo2().uordblks;
    const size_t objects10 = g.engine->world().liveObjectCount();
    size_t peakObjects = objects10, peakHeap = heap10;
    for (int at = 20; at <= total; at += 10) {
      g.PlayLevels(at);
      // Compare at the same moment of each level: the next-level screen.
      peakObjects = std::max(peakObjects, g.engine->world().liveObjectCount());
      peakHeap = std::max(peakHeap, mallinfo2().uordblks);
      std::fprintf(stderr, "level %d: %zu live objects, %.1f MB heap, %.0f game minutes\n", at,
                   g.engine->world().liveObjectCount(), static_cast<double>(mallinfo2().uordblks) / 1e6,
                   g.engine->clock().sinceStart() / 60.0);
    }
    state.counters["objects_at_10"] = static_cast<double>(objects10);
    state.counters["objects_peak"] = static_cast<double>(peakObjects);
    state.counters["heap_MB_at_10"] = static_cast<double>(heap10) / 1e6;
    state.counters["heap_MB_peak"] = static_cast<double>(peakHeap) / 1e6;
  }
}
BENCHMARK(BM_MemoryOverLevels)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
