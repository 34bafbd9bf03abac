// What recording costs: ten minutes of the built-in player's game played as they are and played
// through a recorder (the same game, written down, with a digest of its state each second, as the
// program records), the size of what it writes, the replay of it (the digests compared), and
// reading a recording's text.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "adsdk/SimulatedAds.h"
#include "app/Autoplayer.h"
#include "engine/Engine.h"
#include "engine/Recorder.h"
#include "engine/RecordingReader.h"
#include "engine/Replayer.h"
#include "game/Game.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

constexpr double kMinutes = 10;

std::unique_ptr<eng::Engine> MakeGame(uint64_t seed) {
  eng::EngineConfig config;
  config.seed = seed;                        // settings in memory: every game starts fresh
  config.guest = adsdk::MakeNeverFillAds();  // as the program without --test-ads
  auto engine = std::make_unique<eng::Engine>(std::move(config));
  engine->log().SetEcho(false);
  game::Register(engine->scenes());
  return engine;
}

// Plays ten minutes, through a recorder when `text` is given; returns the wall seconds it took.
double Play(uint64_t seed, std::string* text) {
  auto engine = MakeGame(seed);
  std::unique_ptr<eng::Recorder> recorder;
  if (text) {
    recorder = std::make_unique<eng::Recorder>(*engine, eng::RecordingStart{seed, "none", game::FirstScene(), {}},
                                               [text](std::string_view t) {
                                                 text->append(t);
                                                 return true;
                                               });
    recorder->SetDigest([&engine] { return game::StateDigest(*engine); });
  }
  engine->LoadScene(game::FirstScene());
  headless::HeadlessRunner runner(*engine, 1.0 / 60.0);
  eng::FrameOutput silent;
  if (recorder) {
    runner.SetFrames([&](eng::FrameInput& in, double s) { eng::RunFrame(*engine, recorder->Around(in), silent, s); });
  }
  app::Autoplayer player;
  const auto start = std::chrono::steady_clock::now();
  while (engine->clock().sinceStart() < kMinutes * 60) player.Act(runner);
  if (recorder) recorder->End("done");
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_TenMinutes(benchmark::State& state) {
  const bool recorded = state.range(0) == 1;
  double wall = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text;
    wall += Play(3, recorded ? &text : nullptr);
    // Each iteration plays seed 3 into a fresh string, so the last size stands for one game, not
    // for the sum of them.
    bytes = text.size();
  }
  // Five iterations are 3000 game seconds; played in 6 s of wall time they give 500.
  state.counters["times_real_time"] = kMinutes * 60 * static_cast<double>(state.iterations()) / wall;
  // For example, 614400 bytes are 600 KB, which over ten minutes is 60 KB a minute.
  if (recorded) state.counters["KB_a_minute"] = static_cast<double>(bytes) / 1024 / kMinutes;
}
BENCHMARK(BM_TenMinutes)->ArgName("recorded")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReplayTenMinutes(benchmark::State& state) {
  std::string text;
  Play(3, &text);
  const eng::RecordingRead read = eng::ReadRecording(text);
  double wall = 0;
  for (auto _ : state) {
    auto engine = MakeGame(read.recording.start.seed);
    eng::Replayer replayer(*engine, read.recording);
    replayer.SetDigest([&engine] { return game::StateDigest(*engine); });
    engine->LoadScene(read.recording.start.scene);
    eng::FrameOutput silent;
    const auto start = std::chrono::steady_clock::now();
    while (!replayer.finished()) eng::RunFrame(*engine, replayer, silent, 0);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (replayer.divergence()) state.SkipWithError("the replay differs");
  }
  state.counters["times_real_time"] = kMinutes * 60 * static_cast<double>(state.iterations()) / wall;
}
BENCHMARK(BM_ReplayTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadRecording(benchmark::State& state) {
  std::string text;
  Play(3, &text);
  for (auto _ : state) benchmark::DoNotOptimize(eng::ReadRecording(text));
  // Reports throughput as bytes of recording text parsed per second.
  state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_ReadRecording)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
