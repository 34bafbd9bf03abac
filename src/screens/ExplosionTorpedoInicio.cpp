/*
 * Plays one random explosion sound if effects are on, then removes its own object after kVida
 * seconds.
 */
#include "screens/ExplosionTorpedoInicio.h"

#include "engine/Engine.h"
#include "words/Claves.h"

namespace {
constexpr float kVida = 3.0f;  // seconds before the explosion removes itself
}

void ExplosionTorpedoInicio::OnReady() {
  if (engine().settings().GetInt(claves::SaveFx) == 0 && !explosion.empty()) {
    if (auto* sonido = object().Get<eng::AudioSource>()) {
      const int r = engine().random().Range(0, 4);
      // The remainder keeps the index inside the list whatever its length; the empty() test above
      // rules out dividing by zero.
      sonido->clip = explosion[static_cast<size_t>(r) % explosion.size()];
      sonido->Play();
    }
  }
  Destruir();
}

eng::Routine ExplosionTorpedoInicio::Destruir() {
  co_await eng::Wait(kVida);
  object().Destroy();
}
