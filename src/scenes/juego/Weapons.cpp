#include "scenes/juego/Juego.h"

#include "engine/World.h"

void BuildWeapons(eng::World& /*world*/, JuegoLayout& /*layout*/) {
  // TODO(impl)
}
