/*
 * Builds an engine from a front end's start options and registers the game's scenes in it, ready
 * to run.
 */
#include "host/GameSetUp.h"

#include <utility>

#include "adsdk/SimulatedAds.h"
#include "engine/Engine.h"
#include "game/Game.h"
#include "version/Version.h"

namespace host {

std::unique_ptr<eng::Engine> MakeGame(GameStart start) {
  eng::EngineConfig config;
  // Without a store of its own, the front end leaves both the settings and their rules at the
  // engine's defaults.
  if (start.settings) {
    config.settings = std::move(start.settings);
    config.settingsRules = game::SettingsRules();
  }
  config.settingsSaved = std::move(start.settingsSaved);
  config.seed = start.seed;
  // Only the exact word "test" gives test ads; any other value, or an empty one, gets the kind
  // that never fills.
  config.guest = start.ads == "test" ? adsdk::MakeTestAds() : adsdk::MakeNeverFillAds();  // the advertising SDK
  auto engine = std::make_unique<eng::Engine>(std::move(config));
  game::Setup setup;
  setup.version = version::Label();
  setup.today = std::move(start.today);
  setup.adsConfig = std::move(start.adsConfig);
  game::Register(engine->scenes(), std::move(setup));
  return engine;
}

}  // namespace host
