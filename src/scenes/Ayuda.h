// The controls card both scenes offer (TarjetaControles), and the button that opens it.
#pragma once

#include <glm/glm.hpp>

#include <functional>

namespace eng {
class Object;
class World;
}  // namespace eng
class TarjetaControles;

namespace ayuda {

// The card on a canvas of its own over every screen of the scene; `porPrimeraVez`: it opens by
// itself the first time this scene is entered.
TarjetaControles& Tarjeta(eng::World& world, bool porPrimeraVez);

// What the back button does first while the card is open: close it (true), else nothing (false).
std::function<bool()> CerrarConAtras(TarjetaControles& tarjeta);

// A CONTROLS button at `at` under `parent` (pixels from its centre) that opens and closes the card.
eng::Object& Boton(eng::World& world, eng::Object& parent, const char* name, glm::vec2 at, TarjetaControles& tarjeta);

}  // namespace ayuda
