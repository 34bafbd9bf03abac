/*
 * Opens and closes the controls card, by itself on a first visit and otherwise by its buttons, and
 * shuts it once play starts.
 */
#include "screens/TarjetaControles.h"

#include "engine/Engine.h"
#include "flow/GameManager.h"
#include "words/Claves.h"
#include "words/Estados.h"

void TarjetaControles::OnReady() {
  Cerrar();
  auto& settings = engine().settings();
  // The flag is stored as the card opens, not when it is closed, so it opens by itself only once.
  if (porPrimeraVez && settings.GetInt(claves::VistaTarjeta) == 0) {
    settings.SetInt(claves::VistaTarjeta, 1);
    Abrir();
  }
}

void TarjetaControles::OnFrame() {
  if (tarjeta && tarjeta->activeSelf() && GameManager::instancia &&
      GameManager::instancia->gameState == estados::PlayGame)
    Cerrar();
}

void TarjetaControles::Abrir() {
  if (tarjeta) tarjeta->SetActive(true);
}

void TarjetaControles::Cerrar() {
  if (tarjeta) tarjeta->SetActive(false);
}

void TarjetaControles::Alternar() {
  if (tarjeta && tarjeta->activeSelf()) {
    Cerrar();
  } else {
    Abrir();
  }
}
