// The title scene: privacy consent, the intro torpedo and the launch dial.
#pragma once

#include <string>

namespace eng {
class World;
}

inline constexpr const char* kTitulo = "titulo";

// `version`: the game's version, shown small in a corner; empty: none.
void BuildTitulo(eng::World& world, const std::string& version = "");
