/*
 * Hands each tagged dot that enters the sweep's volume to its own AudioOn, and separately plays
 * the radar sound while a game is in play.
 */
#include "radar/RadarDeteccion.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "flow/GameManager.h"
#include "radar/PuntoRadar.h"
#include "words/Claves.h"
#include "words/Estados.h"
#include "words/Etiquetas.h"

void RadarDeteccion::OnPanelVolumeEnter(eng::Object& other) {
  if (other.tag() != etiquetas::PuntoRadar) return;
  if (auto* p = other.Get<PuntoRadar>()) p->AudioOn();
}

void RadarDeteccion::AudioRadar() {
  if (!GameManager::instancia || GameManager::instancia->gameState != estados::PlayGame) return;
  // Any SaveFx value but 0 keeps the sweep silent.
  if (engine().settings().GetInt(claves::SaveFx) != 0) return;
  if (auto* sonido = object().Get<eng::AudioSource>()) sonido->Play();
}
