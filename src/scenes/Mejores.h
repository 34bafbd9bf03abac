// The card of the ten best games both scenes offer (TablaMejores), and the button that opens it.
#pragma once

#include <glm/glm.hpp>

#include <functional>

namespace eng {
class Object;
class World;
}  // namespace eng
class TablaMejores;

namespace mejores {

// The card on a canvas of its own over every screen of the scene, closed.
TablaMejores& Tarjeta(eng::World& world);

// A BEST GAMES button at `at` under `parent` (pixels from its centre) that opens and closes it.
eng::Object& Boton(eng::World& world, eng::Object& parent, const char* name, glm::vec2 at, TablaMejores& tabla);

// What the back button does first while the card is open: close it (true), else nothing.
std::function<bool()> CerrarConAtras(TablaMejores& tabla);

}  // namespace mejores
