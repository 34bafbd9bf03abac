/*
 * Rolls two drums to the ammunition count. RestaBalas and SumaBalas store the new count and start
 * the units drum; the tens drum starts when a marker enters the sensor volume. OnFrame turns each
 * for a fixed time, then sets it to the exact digit of balas, 36 degrees a digit.
 */
#include "instruments/BalasCount.h"

#include <string>

#include "words/Etiquetas.h"
#include "words/Relleno.h"

BalasCount* BalasCount::instancia = nullptr;

namespace {

// The count as the drums show it: two digits, a leading "0" at 9 or less.
std::string DosDigitos(int valor) {
  std::string texto = std::to_string(valor);
  if (valor <= 9) texto.insert(0, "0");
  return texto;
}

}  // namespace

void BalasCount::OnReady() {
  instancia = this;
}

void BalasCount::OnFrame() {
  const float dt = deltaTime();
  eng::Object* decenas = dijito.size() > 0 ? dijito[0].get() : nullptr;
  eng::Object* unidades = dijito.size() > 1 ? dijito[1].get() : nullptr;
  if (display_2) {
    tiempoDisplay -= dt;
    if (decenas) decenas->Rotate({-36.0f * static_cast<float>(direccion) * dt, 0.0f, 0.0f}, eng::Space::Self);
    // After one second at 36 degrees a second the drum has turned one digit; the absolute angle
    // then removes the frame-time error. With balas 7 the text is "07" and the tens drum rests at
    // 0.
    if (tiempoDisplay <= 0.0f) {
      const std::string texto = DosDigitos(balas);
      if (decenas) decenas->SetLocalEuler({36.0f * static_cast<float>(relleno::Digito(texto, 0)), 0.0f, 0.0f});
      display_2 = false;
      tiempoDisplay = 1.0f;
    }
  }
  if (display_1) {
    tiempoDisplay1 -= dt;
    if (unidades) unidades->Rotate({-36.0f * static_cast<float>(direccion) * 3.8f * dt, 0.0f, 0.0f}, eng::Space::Self);
    // The timer runs from 1 to 0.85, so the turn lasts 0.15 s: 36 * 3.8 * 0.15 is about 20.5
    // degrees, and the set angle covers the rest.
    if (tiempoDisplay1 <= 0.85f) {
      const std::string texto = DosDigitos(balas);
      if (unidades) unidades->SetLocalEuler({36.0f * static_cast<float>(relleno::Digito(texto, 1)), 0.0f, 0.0f});
      display_1 = false;
      tiempoDisplay1 = 1.0f;
    }
  }
}

void BalasCount::OnVolumeEnter(eng::Object& other) {
  if (other.name() == nombres::dijito0) display_2 = true;
}

void BalasCount::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void BalasCount::IniciarCargador(int valorBalas) {
  balas = valorBalas;
  // Callers pass a two-digit magazine; a single digit still lands on the units drum.
  std::string texto = std::to_string(balas);
  if (texto.size() < 2) texto.insert(0, "0");
  if (dijito.size() > 0 && dijito[0])
    dijito[0]->SetLocalEuler({36.0f * static_cast<float>(relleno::Digito(texto, 0)), 0.0f, 0.0f});
  if (dijito.size() > 1 && dijito[1])
    dijito[1]->SetLocalEuler({36.0f * static_cast<float>(relleno::Digito(texto, 1)), 0.0f, 0.0f});
}

// A call during a roll leaves its timer running, so the drum stops on the newest count.
void BalasCount::RestaBalas(int valor) {
  balas = valor;
  direccion = 1;
  display_1 = true;
}

void BalasCount::SumaBalas(int valor) {
  balas = valor;
  direccion = -1;
  display_1 = true;
}
