#include "effects/ParticulaFuego.h"

void ParticulaFuego::OnReady() {
  // TODO(impl)
}
