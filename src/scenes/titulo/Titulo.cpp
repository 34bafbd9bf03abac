#include "scenes/titulo/Titulo.h"

#include "engine/World.h"

void BuildTitulo(eng::World& /*world*/) {
  // TODO(impl)
}
