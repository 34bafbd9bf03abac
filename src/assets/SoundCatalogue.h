// SoundCatalogue: synthesises every sound of the game by name (see SoundNames.h).
#pragma once

#include <optional>
#include <string_view>

#include "assets/Sound.h"

namespace assets {

// The sound called `name`, synthesised fresh each call (same samples every time); nullopt for a
// name the catalogue does not know.
std::optional<SoundData> BuildSound(std::string_view name);

}  // namespace assets
