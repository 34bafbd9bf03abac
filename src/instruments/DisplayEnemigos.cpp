/*
 * Rolls the aircraft and ship counters down by turning their drums for a timed second instead of
 * working out digits. A Resta call starts the units drum, a marker entering the sensor starts the
 * tens drum, and both can turn together. Only IniciarEnemigos places drums at exact digits, so it
 * sets what later rolls count from.
 */
#include "instruments/DisplayEnemigos.h"

#include "flow/GameController.h"
#include "words/Etiquetas.h"
#include "words/Relleno.h"

DisplayEnemigos* DisplayEnemigos::instancia = nullptr;

namespace {

void Fijar(const std::vector<eng::Ref<eng::Object>>& tambores, std::string texto) {
  // A one-digit text gets its leading zero: "7" becomes "07", tens at 0 degrees and units at 7 *
  // 36 = 252.
  if (texto.size() <= 1) texto.insert(0, "0");
  for (size_t i = 0; i < 2 && i < tambores.size(); ++i) {
    if (tambores[i]) tambores[i]->SetLocalEuler({36.0f * static_cast<float>(relleno::Digito(texto, i)), 0.0f, 0.0f});
  }
}

void Girar(const std::vector<eng::Ref<eng::Object>>& tambores, size_t i, float dt) {
  if (i < tambores.size() && tambores[i]) tambores[i]->Rotate({-36.0f * dt, 0.0f, 0.0f}, eng::Space::Self);
}

// One frame of a units roll: one digit a second, then one more if a roll is queued.
void RodarUnidades(const std::vector<eng::Ref<eng::Object>>& tambores, bool& rodando, bool& bandera, float& t,
                   float dt) {
  Girar(tambores, 1, dt);
  t -= dt;
  if (t > 0.0f) return;
  // A queued roll keeps rodando set and restarts the timer: two calls close together turn the
  // units 72 degrees over about two seconds.
  if (bandera) {
    bandera = false;
  } else {
    rodando = false;
  }
  t = 1.0f;
}

void RodarDecenas(const std::vector<eng::Ref<eng::Object>>& tambores, bool& rodando, float& t, float dt) {
  Girar(tambores, 0, dt);
  t -= dt;
  if (t > 0.0f) return;
  rodando = false;
  t = 1.0f;
}

}  // namespace

void DisplayEnemigos::OnReady() {
  instancia = this;
}

void DisplayEnemigos::OnFrame() {
  const float dt = deltaTime();
  if (dijito_0a) RodarUnidades(aviones, dijito_0a, banderaA, tiempo0A, dt);
  if (dijito_1a) RodarDecenas(aviones, dijito_1a, tiempo1A, dt);
  if (dijito_0b) RodarUnidades(barcos, dijito_0b, banderaB, tiempo0B, dt);
  if (dijito_1b) RodarDecenas(barcos, dijito_1b, tiempo1B, dt);
}

void DisplayEnemigos::OnVolumeEnter(eng::Object& other) {
  const GameController* gc = GameController::instancia;
  // With no controller, or its count for that kind at zero, the tens drum stays still though the
  // marker passes.
  if (!gc) return;
  if (other.name() == nombres::dijito0b && gc->varcos > 0) dijito_1b = true;
  if (other.name() == nombres::dijito0a && gc->aviones > 0) dijito_1a = true;
}

void DisplayEnemigos::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void DisplayEnemigos::IniciarEnemigos(const std::string& barco, const std::string& avion) {
  Fijar(barcos, barco);
  Fijar(aviones, avion);
}

void DisplayEnemigos::RestaBarcos() {
  if (dijito_0b) {
    banderaB = true;
  } else {
    dijito_0b = true;
  }
}

void DisplayEnemigos::RestaAviones() {
  if (dijito_0a) {
    banderaA = true;
  } else {
    dijito_0a = true;
  }
}
