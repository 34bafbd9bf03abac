#include "scenes/juego/Juego.h"

#include "engine/World.h"

void BuildAds(eng::World& /*world*/, JuegoLayout& /*layout*/) {
  // TODO(impl)
}
