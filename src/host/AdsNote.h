// What a recording keeps of the advertising identifiers' file (a note named kAdsNote): where it
// was and what reading it found, never the identifiers; and the source that gives the game the
// same on a replay, wherever the replay runs (the command line, a browser page).
#pragma once

#include <string>
#include <vector>

#include "game/Game.h"  // AdsConfigSource, as the door hands it in

namespace host {

inline constexpr const char* kAdsNote = "ads-config";

// Missing and why, damaged at which line, read; one empty field when the game was given none.
std::vector<std::string> AdsConfigNote(const AdsConfigSource& source);
AdsConfigSource AdsConfigFromNote(const std::vector<std::string>& note);

}  // namespace host
