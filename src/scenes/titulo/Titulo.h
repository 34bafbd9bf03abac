// The title scene: privacy consent, the intro torpedo and the launch dial.
#pragma once

namespace eng {
class World;
}

inline constexpr const char* kTitulo = "titulo";

void BuildTitulo(eng::World& world);
