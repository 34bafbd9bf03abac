#include "scenes/juego/Juego.h"

#include "engine/World.h"

void BuildEffects(eng::World& /*world*/, JuegoLayout& /*layout*/) {
  // TODO(impl)
}
