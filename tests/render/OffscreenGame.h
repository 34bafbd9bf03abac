// The real game on an engine of its own with the desktop renderer beside it, for the programs here
// that play it headless and draw it offscreen: a seed, settings in a file (none: in memory), the
// log silenced, the visuals moving, the first scene loaded. Needs a current GL context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "adsdk/SimulatedAds.h"
#include "assets/Font.h"
#include "engine/Calendar.h"
#include "engine/Engine.h"
#include "engine/FileStorage.h"
#include "render/Renderer.h"
#include "scenes/Content.h"
#include "scenes/Scenes.h"

inline eng::EngineConfig OffscreenGameConfig(uint64_t seed, const std::string& settings) {
  eng::EngineConfig config;
  config.seed = seed;
  config.guest = adsdk::MakeNeverFillAds();  // as the program without --test-ads
  if (!settings.empty()) config.settings = std::make_unique<eng::FileStorage>(settings);
  return config;
}

struct OffscreenGame {
  explicit OffscreenGame(uint64_t seed, const std::string& settings = {})
      : engine(OffscreenGameConfig(seed, settings)) {
    engine.log().SetSink([](std::string_view) {});
    scenes::GameSetup game;
    game.today = eng::LocalDay;  // a game over in the pictures shows its day, as in the window
    scenes::RegisterAll(engine.scenes(), std::move(game));
    engine.SimulateVisuals(true);
    render::RendererSetup setup;
    setup.font = assets::ReadFontFile(assets::kDefaultFontPath);
    setup.content = scenes::Content();
    ok = renderer.Init(std::move(setup), &engine.log()) && engine.LoadScene(scenes::FirstScene());
  }

  eng::Engine engine;
  render::Renderer renderer;
  bool ok = false;  // the renderer started and the first scene loaded
};
