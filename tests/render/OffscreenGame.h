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
#include "game/Game.h"
#include "render/Renderer.h"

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
    game::Setup gameSetup;
    gameSetup.today = eng::LocalDay;  // a game over in the pictures shows its day, as in the window
    game::Register(engine.scenes(), std::move(gameSetup));
    engine.SimulateVisuals(true);
    render::RendererSetup setup;
    setup.font = assets::ReadFontFile(assets::kDefaultFontPath);
    setup.content = game::Content();
    ok = renderer.Init(std::move(setup), &engine.log()) && engine.LoadScene(game::FirstScene());
  }

  eng::Engine engine;
  render::Renderer renderer;
  bool ok = false;  // the renderer started and the first scene loaded
};
