/*
 * Sails the torpedo toward the origin and ends it once: on arrival, through one of the two hit
 * calls, or at game over. destruirOn is the latch these endings share: the first one clears it and
 * later ones do nothing. A hit keeps the object for three more seconds, while arrival and game
 * over destroy it at once.
 */
#include "enemies/TorpedoEnemigo.h"

#include <glm/glm.hpp>

#include "enemies/Comun.h"
#include "engine/Audio.h"
#include "weapons/Cristales.h"
#include "words/Estados.h"

using enemigos::EstadoEs;

namespace {
constexpr float kVelocidad = 0.5f;  // units per second toward the player
constexpr float kLlegada = 0.5f;    // below this depth it has reached the player
constexpr float kCastigo = 10.0f;   // seconds taken off the clock
}  // namespace

void TorpedoEnemigo::OnReady() {
  imgTipo = enemigos::EligeRecompensa(engine(), texPuntos, imgTime, imgBalas);
  // Head for the player at the origin, level on the water.
  object().TurnToFace(glm::vec3(0.0f));
  // Keeping only the yaw drops any pitch toward the origin, so the forward steps in OnFrame hold
  // their height.
  object().SetLocalEuler({0.0f, object().localEuler().y, 0.0f});
  if (enemigos::EfectosOn(engine())) {
    if (auto* sonido = object().Get<eng::AudioSource>()) sonido->Play();
  }
}

void TorpedoEnemigo::OnFrame() {
  if (EstadoEs(estados::PlayGame)) {
    object().Translate({0.0f, 0.0f, kVelocidad * deltaTime()}, eng::Space::Self);
    // Only z counts: sailing straight in from z = 10 takes (10 - 0.5) / 0.5 = 19 seconds.
    if (object().position().z < kLlegada) Impacto();
  }
  if (EstadoEs(estados::GameOver) && destruirOn) {
    destruirOn = false;
    object().Destroy();
  }
}

void TorpedoEnemigo::Impacto() {
  // OnFrame can still get here with a torpedo already hit, and the latch then spares the clock.
  if (!destruirOn) return;
  destruirOn = false;
  enemigos::CopiaEn(world(), explosion, object().position());
  if (Cristales::instancia) Cristales::instancia->CargarCristal();
  enemigos::SumarAlReloj(-kCastigo);
  object().Destroy();
}

bool TorpedoEnemigo::Destruir() {
  if (!destruirOn) return false;
  destruirOn = false;
  MostrarPuntos();
  if (torpedo) torpedo->SetActive(false);
  enemigos::CopiaEn(world(), explosion, object().position());
  Retardo();
  return true;
}

bool TorpedoEnemigo::ImpactoConTorpedo() {
  if (!destruirOn) return false;
  destruirOn = false;
  if (torpedo) torpedo->SetActive(false);
  MostrarPuntos();
  Retardo();
  return true;
}

void TorpedoEnemigo::MostrarPuntos() {
  if (!texPuntos) return;
  const float z = object().position().z;
  texPuntos->SetActive(true);
  texPuntos->SetLocalScale({z, z, z});
}

eng::Routine TorpedoEnemigo::Retardo() {
  co_await eng::Wait(3.0);
  object().Destroy();
}
