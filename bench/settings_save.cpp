// The cost of one settings save, as the game makes one at a level end or a settings change: the
// store merged with the file under the folder's lock, written to a temporary of its own, synced,
// renamed over the file, and the folder synced. Beside it, the same text written and renamed
// without any sync (what a save cost before syncing), and a store kept in memory.
//
// The files go in the current folder, or in $ARTILLERO_BENCH_DIR: a /tmp in memory would make
// every sync free and the figure meaningless.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/FileStorage.h"
#include "engine/Settings.h"

namespace {

namespace fs = std::filesystem;

// A folder of the benchmark's own, removed when it ends.
struct BenchFolder {
  explicit BenchFolder(const std::string& what) {
    const char* base = std::getenv("ARTILLERO_BENCH_DIR");
    path = fs::path(base && *base ? base : ".") / ("artillero-bench-" + what + "-" + std::to_string(::getpid()));
    fs::create_directories(path);
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string File() const { return (path / "settings.txt").string(); }
  fs::path path;
};

// What a store holds after a few levels.
void Fill(eng::SettingsStore& store) {
  const std::pair<const char*, int> keys[] = {{"BtnExit", 1},       {"Publicidad", 0},    {"SaveNivel", 4},
                                              {"SavePuntos", 2715}, {"SaveRecord", 2715}, {"SaveTimeCount", 157},
                                              {"privacidad", 1}};
  for (const auto& [key, value] : keys) store.SetInt(key, value);
}

void BM_SaveToFileSynced(benchmark::State& state) {
  BenchFolder folder("synced");
  eng::SettingsStore store(std::make_unique<eng::FileStorage>(folder.File()), nullptr);
  Fill(store);
  int value = 0;
  for (auto _ : state) store.SetInt("Publicidad", ++value);
}
BENCHMARK(BM_SaveToFileSynced)->Unit(benchmark::kMicrosecond);

void BM_SaveToFileWithoutSync(benchmark::State& state) {
  BenchFolder folder("unsynced");
  const std::string file = folder.File();
  const std::string temporary = file + ".new";
  int value = 0;
  for (auto _ : state) {
    const std::string text = "# artillero settings 1\nBtnExit=1\nPublicidad=" + std::to_string(++value) +
                             "\nSaveNivel=4\nSavePuntos=2715\nSaveRecord=2715\nSaveTimeCount=157\nprivacidad=1\n";
    FILE* f = std::fopen(temporary.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    std::rename(temporary.c_str(), file.c_str());
  }
}
BENCHMARK(BM_SaveToFileWithoutSync)->Unit(benchmark::kMicrosecond);

void BM_SaveInMemory(benchmark::State& state) {
  eng::SettingsStore store(std::make_unique<eng::MemoryStorage>(), nullptr);
  Fill(store);
  int value = 0;
  for (auto _ : state) store.SetInt("Publicidad", ++value);
}
BENCHMARK(BM_SaveInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
