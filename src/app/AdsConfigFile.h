// Where the desktop and headless front ends keep the advertising identifiers: the file named by
// $ARTILLERO_ADS_CONFIG, else "ads.conf" beside the settings file (see src/ads/ads.conf.example).
// The game is handed a reader of it (host::GameStart::adsConfig) and parses what it finds
// (AdsConfig, through game/Game.h); a recording notes what the reading found (host/AdsNote.h).
#pragma once

#include <string>

#include "game/Game.h"

namespace app {

inline constexpr const char* kAdsConfigFileName = "ads.conf";
inline constexpr const char* kAdsConfigVariable = "ARTILLERO_ADS_CONFIG";
inline constexpr size_t kAdsConfigMaxBytes = 64 * 1024;  // a few lines; anything bigger is not ours

// $ARTILLERO_ADS_CONFIG, else "ads.conf" beside the settings file; empty when the settings live in
// memory only and no variable is set.
std::string AdsConfigPath(const std::string& settingsPath);
// The file's text, or why there is none; no path: nowhere to look.
AdsConfigSource ReadAdsConfigFile(const std::string& path);
// What the game is handed: the path is looked up again at each read, as the file is.
AdsConfigReader AdsConfigFile(std::string settingsPath);

}  // namespace app
