/*
 * Releases the level's enemies one at a time while the game is in play and tiempoOn is set.
 * CantidadObjetivos loads the budget of ships and aircraft and the interval; OnFrame counts whole
 * seconds down, picks the kind, and SacarVarco copies a template and charges the budget.
 * DescontarNumeroEnemigos frees a place under the limit of five.
 */
#include "flow/ManagerVarcos.h"

#include "enemies/Aviones.h"
#include "enemies/VarcoSubmarino.h"
#include "enemies/Varcos.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "words/Estados.h"

ManagerVarcos* ManagerVarcos::instancia = nullptr;

void ManagerVarcos::OnReady() {
  instancia = this;
}

void ManagerVarcos::OnFrame() {
  if (!GameManager::instancia || GameManager::instancia->gameState != estados::PlayGame || !tiempoOn) return;
  tiempo -= deltaTime();
  if (tiempo <= 0.0f) {
    timeCount -= 1;
    tiempo = 1.0f;
  }
  if (timeCount != 0) return;
  if (numeroEnemigos >= 5) {
    // With five enemies out, a full interval passes before the next try.
    timeCount = timeReferencia;
    return;
  }
  const int r = engine().random().Range(0, 10);
  // A kind that has run out gives way to the other: with 0 ships and 2 aircraft, r = 3 and r = 8
  // both choose an aircraft.
  if (r <= 5) {
    enemigos = numeroVarcos >= 1;
  } else {
    enemigos = !(numeroAviones >= 1);
  }
  SacarVarco();
}

void ManagerVarcos::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void ManagerVarcos::CantidadObjetivos(int varcos, int avionesNivel, int intervalo) {
  numeroVarcos = varcos;
  numeroAviones = avionesNivel;
  timeCount = intervalo;
  timeReferencia = intervalo;
  enemigos = true;
  numeroEnemigos = 0;
}

void ManagerVarcos::DescontarNumeroEnemigos() {
  numeroEnemigos -= 1;
}

void ManagerVarcos::SacarVarco() {
  timeCount = timeReferencia;
  auto& random = engine().random();
  const int a = enemigos ? random.Range(0, 9) : random.Range(10, 20);
  const int b = random.Range(0, 12);
  const int c = random.Range(0, 7);
  // One value of b shortens the next wait to a second, for aircraft releases too.
  if (b == 11) timeCount = 1;

  auto plantilla = [](const std::vector<eng::TemplateRef>& lista, int i) -> const eng::Template* {
    return i >= 0 && static_cast<size_t>(i) < lista.size() && lista[i] ? lista[i].get() : nullptr;
  };
  if (a <= 8) {
    const int direccion = a <= 5 ? 1 : -1;
    if (const eng::Template* t = plantilla(a <= 5 ? varcoIzq : varcoDer, b)) {
      eng::Object& copia = world().Copy(*t);
      // Only copies with a Varcos component use up budget and count towards the five.
      if (auto* barco = copia.Get<Varcos>()) {
        barco->Direccion(direccion);
        numeroVarcos -= 1;
        numeroEnemigos += 1;
      }
      if (auto* submarino = copia.Get<VarcoSubmarino>()) submarino->Direccion(direccion);
    }
  } else {
    const int direccion = a <= 14 ? 1 : -1;
    if (const eng::Template* t = plantilla(aviones, c)) {
      eng::Object& copia = world().Copy(*t);
      if (auto* avion = copia.Get<Aviones>()) {
        avion->Direccion(direccion);
        numeroAviones -= 1;
        numeroEnemigos += 1;
      }
    }
  }
  if (numeroVarcos + numeroAviones == 0) tiempoOn = false;
}
