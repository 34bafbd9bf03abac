#include "scenes/juego/Juego.h"

#include "engine/World.h"

void BuildEnemies(eng::World& /*world*/, JuegoLayout& /*layout*/) {
  // TODO(impl)
}
