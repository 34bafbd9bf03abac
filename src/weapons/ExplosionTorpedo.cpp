/*
 * Plays one randomly drawn clip when sound effects are on, then destroys its object after 3
 * seconds, whether or not anything sounded.
 */
#include "weapons/ExplosionTorpedo.h"

#include "engine/Engine.h"
#include "weapons/Comun.h"

void ExplosionTorpedo::OnReady() {
  // Splashes stay silent.
  if (armas::FxOn(engine()) && object().name() != nombres::ExploAguaBClone) {
    eng::AudioSource* fuente = object().Get<eng::AudioSource>();
    const int r = engine().random().Range(0, 4);
    // The draw ignores the list's length, so one past the end of a shorter list plays nothing.
    if (fuente && static_cast<size_t>(r) < explosion.size()) {
      fuente->clip = explosion[r];
      const std::string_view estado = armas::Estado();
      if (estado != estados::GameOver && estado != estados::NexGame) fuente->Play();
    }
  }
  Destruir();
}

eng::Routine ExplosionTorpedo::Destruir() {
  co_await eng::Wait(3.0);
  object().Destroy();
}
