// The game's scenes, built in code, registered by name.
#pragma once

#include <functional>
#include <string>

#include "ads/AdsConfig.h"

namespace eng {
class SceneRegistry;
}

namespace scenes {

// What a front end hands the game; the game decides no file paths.
struct GameSetup {
  AdsConfigReader adsConfig;  // the advertising identifiers; empty: the test identifiers
  std::string version;        // shown small on the title console; empty: none
  // Today as YYYYMMDD (eng::LocalDay), the day a game of the table of best games ended; it decides
  // nothing and no log line shows it. Empty: no date.
  std::function<int()> today;
};

// Registers every scene of the game.
void RegisterAll(eng::SceneRegistry& registry, GameSetup setup = {});
// The scene a run starts in.
const char* FirstScene();

// The controls a keyboard or gamepad works, by object name: fire (held), torpedo, settings.
struct KeyControls {
  const char* fire;
  const char* torpedo;
  const char* settings;
};
KeyControls KeyboardControls();
// The settings key that is not 0 while the game aims by tilting the device.
const char* TiltModeSetting();

}  // namespace scenes
