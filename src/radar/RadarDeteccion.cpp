/*
 * Handles the radar's sweep: a dot entering the line's volume is told to light up, and AudioRadar
 * plays the sound during play. Other tagged objects are ignored.
 */
#include "radar/RadarDeteccion.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "flow/Claves.h"
#include "flow/Estados.h"
#include "flow/Etiquetas.h"
#include "flow/GameManager.h"
#include "radar/PuntoRadar.h"

void RadarDeteccion::OnPanelVolumeEnter(eng::Object& other) {
  if (other.tag() != etiquetas::PuntoRadar) return;
  if (auto* p = other.Get<PuntoRadar>()) p->AudioOn();
}

void RadarDeteccion::AudioRadar() {
  if (!GameManager::instancia || GameManager::instancia->gameState != estados::PlayGame) return;
  // Any value other than 0 under this key silences the sound.
  if (engine().settings().GetInt(claves::SaveFx) != 0) return;
  if (auto* sonido = object().Get<eng::AudioSource>()) sonido->Play();
}
