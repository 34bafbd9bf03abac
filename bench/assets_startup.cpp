// assets_startup: what the procedural content costs at start-up: every mesh, every image, every
// sound, and baking the default font. The sounds together should stay well under 150 ms.
#include <benchmark/benchmark.h>

#include "assets/Font.h"
#include "assets/ImageCatalogue.h"
#include "assets/ImageNames.h"
#include "assets/MeshCatalogue.h"
#include "assets/MeshNames.h"
#include "assets/SoundCatalogue.h"
#include "assets/SoundNames.h"

namespace {

void BM_BuildAllMeshes(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view name : assets::mesh_names::kAll) benchmark::DoNotOptimize(assets::BuildMesh(name));
  }
}
BENCHMARK(BM_BuildAllMeshes)->Unit(benchmark::kMillisecond);

void BM_BuildAllImages(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view name : assets::image_names::kAll) benchmark::DoNotOptimize(assets::BuildImage(name));
  }
}
BENCHMARK(BM_BuildAllImages)->Unit(benchmark::kMillisecond);

void BM_BuildAllSounds(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view name : assets::sound_names::kAll) benchmark::DoNotOptimize(assets::BuildSound(name));
  }
}
BENCHMARK(BM_BuildAllSounds)->Unit(benchmark::kMillisecond);

void BM_LoadDefaultFont(benchmark::State& state) {
  for (auto _ : state) {
    assets::Font font;
    benchmark::DoNotOptimize(font.Load(assets::kDefaultFontPath, 32.0f));
  }
}
BENCHMARK(BM_LoadDefaultFont)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
