#include "scenes/juego/Juego.h"

#include "engine/World.h"

void BuildRadar(eng::World& /*world*/, JuegoLayout& /*layout*/) {
  // TODO(impl)
}
