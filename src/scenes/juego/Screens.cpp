#include "scenes/juego/Juego.h"

#include "engine/World.h"

void BuildScreens(eng::World& /*world*/, JuegoLayout& /*layout*/) {
  // TODO(impl)
}
