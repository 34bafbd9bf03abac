// The question both scenes ask before the game is left (SalidaAtras): QUIT or STAY, over every
// screen, with nothing under it in reach while it asks.
#pragma once

namespace eng {
class World;
}  // namespace eng
class SalidaAtras;

namespace salida {

// The question on a canvas of its own, hidden, and the back button's component that shows it.
SalidaAtras& Pregunta(eng::World& world);

}  // namespace salida
