#include "scenes/juego/Juego.h"

#include "engine/World.h"

void BuildFlow(eng::World& /*world*/, JuegoLayout& /*layout*/) {
  // TODO(impl)
}
