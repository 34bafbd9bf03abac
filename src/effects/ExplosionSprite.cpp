#include "effects/ExplosionSprite.h"

void ExplosionSprite::OnReady() {
  // TODO(impl)
}

eng::Routine ExplosionSprite::Destruir(float /*valor*/) {
  // TODO(impl)
  co_return;
}
