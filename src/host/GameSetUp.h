// The game made ready to run: an engine made from the game's start (seed, advertising, settings)
// with the game's scenes registered through the door. Every entry point makes its game here: the
// command line for play and for replays, the browser's page, the template driver and the tests
// that start a real game, so none of them writes the engine's configuration again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Settings.h"
#include "game/Game.h"  // AdsConfigReader, as the door hands it in

namespace eng {
class Engine;
}  // namespace eng

namespace host {

struct GameStart {
  uint64_t seed = 1;
  // The advertising SDK, by the name a recording keeps: "none" never fills, "test" shows the test
  // advertisements (any other name: none). Either is what shares the screen with the game
  // (eng::EngineConfig::guest): every game made here has one.
  std::string ads = "none";
  // Where the settings are kept, read with the game's rules (game::SettingsRules); none: in memory,
  // without rules, as a replay keeps them. The desktop and headless hand in an eng::FileStorage on
  // the path app::ChooseSettingsPlace chose, a browser page a web::BrowserStorage over its
  // localStorage.
  std::unique_ptr<eng::SettingsStorage> settings;
  std::function<void()> settingsSaved;  // after each write reaches the storage (a page flushes it)
  // The advertising identifiers (ads/AdsConfig.h): the command line's file (app::AdsConfigFile), a
  // replay's note of it (host/AdsNote.h); empty: the test ones.
  AdsConfigReader adsConfig;
  std::function<int()> today;  // YYYYMMDD for the best games' table; empty: no date
};

// The engine with the game registered (its version label on the title console). No scene is
// loaded: the caller sets its log up first.
std::unique_ptr<eng::Engine> MakeGame(GameStart start);

}  // namespace host
