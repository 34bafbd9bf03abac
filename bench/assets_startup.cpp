// assets_startup: what the procedural content costs at start-up: every mesh, every image, every
// sound, and baking the default font. The sounds together should stay well under 150 ms.
#include <benchmark/benchmark.h>

#include "assets/Font.h"
#include "assets/ImageCatalogue.h"
#include "assets/MeshCatalogue.h"
#include "assets/SoundCatalogue.h"
#include "content/ImageNames.h"
#include "content/MeshNames.h"
#include "content/SoundNames.h"

namespace {

void BM_BuildAllMeshes(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view name : content::mesh_names::kAll) benchmark::DoNotOptimize(assets::BuildMesh(name));
  }
}
BENCHMARK(BM_BuildAllMeshes)->Unit(benchmark::kMillisecond);

void BM_BuildAllImages(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view name : content::image_names::kAll) benchmark::DoNotOptimize(assets::BuildImage(name));
  }
}
BENCHMARK(BM_BuildAllImages)->Unit(benchmark::kMillisecond);

void BM_BuildAllSounds(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& sound : content::sound_names::kAll) benchmark::DoNotOptimize(assets::BuildSound(sound.name));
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
