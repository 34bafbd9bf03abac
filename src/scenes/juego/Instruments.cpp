#include "scenes/juego/Juego.h"

#include "engine/World.h"

void BuildInstruments(eng::World& /*world*/, JuegoLayout& /*layout*/) {
  // TODO(impl)
}
