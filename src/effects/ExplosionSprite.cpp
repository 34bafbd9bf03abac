/*
 * Reads the length of the object's own clip, waits that long (zero without a clip), then destroys
 * the object.
 */
#include "effects/ExplosionSprite.h"

#include "engine/Audio.h"

void ExplosionSprite::OnReady() {
  float largo = 0.0f;
  if (auto* sonido = object().Get<eng::AudioSource>()) {
    if (sonido->clip) largo = sonido->clip->length;
  }
  Destruir(largo);
}

eng::Routine ExplosionSprite::Destruir(float valor) {
  co_await eng::Wait(valor);
  object().Destroy();
}
