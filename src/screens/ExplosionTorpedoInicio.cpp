#include "screens/ExplosionTorpedoInicio.h"

void ExplosionTorpedoInicio::OnReady() {
  // TODO(impl)
}

eng::Routine ExplosionTorpedoInicio::Destruir() {
  // TODO(impl)
  co_return;
}
