#include "weapons/ExplosionTorpedo.h"

void ExplosionTorpedo::OnReady() {
  // TODO(impl)
}

eng::Routine ExplosionTorpedo::Destruir() {
  // TODO(impl)
  co_return;
}
