// Cockpit instruments of the scene "juego": the score counter, the ship and aircraft counters and
// the ammunition counter, on the dashboard beside the clock (Tablero.h).
#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "content/SoundNames.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "instruments/BalasCount.h"
#include "instruments/DisplayEnemigos.h"
#include "instruments/DisplayPuntos.h"
#include "instruments/Tambor.h"
#include "scenes/Kit.h"
#include "scenes/juego/Juego.h"
#include "scenes/juego/Tablero.h"
#include "words/Etiquetas.h"

namespace {

namespace snd = content::sound_names;

// The counters' places are the dashboard's (Tablero.h); their sensors lie far enough apart there
// that no marker reaches another counter's sensor.

glm::vec3 Posicion(int i, int de) {
  return {(static_cast<float>(i) - 0.5f * static_cast<float>(de - 1)) * tambor::kPaso, 0.0f, 0.0f};
}

// A counter on the dashboard at a place of the reference screen, or inside another counter
// (counter units).
eng::Object& Contador(eng::World& world, const char* nombre, eng::Object* tablero, glm::vec2 lugar) {
  eng::Object& o = world.Create(nombre, tablero);
  o.SetLayer(capas::Cabina);
  o.SetLocalPosition(tablero::En(lugar));
  o.SetLocalScale(glm::vec3(tablero::kEscala));
  return o;
}
eng::Object& Contador(eng::World& world, const char* nombre, eng::Object& padre, glm::vec3 pos) {
  eng::Object& o = world.Create(nombre, &padre);
  o.SetLayer(capas::Cabina);
  o.SetLocalPosition(pos);
  return o;
}

}  // namespace

void BuildInstruments(eng::World& world, JuegoLayout& layout) {
  // ---- score: six drums, most significant first ----
  eng::Object& punt = Contador(world, "DisplayPuntos", layout.tablero, tablero::kPuntos);
  auto& puntos = punt.Add<DisplayPuntos>();
  tablero::Frente(world, punt, "SCORE", 6);
  for (int i = 0; i < 6; ++i)
    puntos.dijitos.push_back(&tambor::Crear(world, punt, "Tambor" + std::to_string(i), Posicion(i, 6)));
  auto& tick = punt.Add<eng::AudioSource>();
  tick.clip = kit::Clip(snd::kTick);
  layout.displayPunt = &punt;

  // ---- ships and aircraft: one component, two two-digit counters, a sensor for each ----
  const glm::vec2 medio = 0.5f * (tablero::kBarco + tablero::kAvion);
  const glm::vec3 barcoLocal = tablero::En(tablero::kBarco - medio) / tablero::kEscala;
  const glm::vec3 avionLocal = tablero::En(tablero::kAvion - medio) / tablero::kEscala;
  eng::Object& pareja = Contador(world, "DisplayEnemigos", layout.tablero, medio);
  auto& enemigos = pareja.Add<DisplayEnemigos>();
  eng::Object& barco = Contador(world, "DisplayBarco", pareja, barcoLocal);
  eng::Object& avion = Contador(world, "DisplayAvion", pareja, avionLocal);
  tablero::Frente(world, barco, "SHIPS", 2);
  tablero::Frente(world, avion, "AIRCRAFT", 2, 0.0f, "PLANES");
  for (int i = 0; i < 2; ++i) {
    enemigos.barcos.push_back(&tambor::Crear(world, barco, "Tambor" + std::to_string(i), Posicion(i, 2)));
    enemigos.aviones.push_back(&tambor::Crear(world, avion, "Tambor" + std::to_string(i), Posicion(i, 2)));
  }
  // The state machine hides the two counters (during the menu and 1.5 s after it, while play goes
  // on); their markers turn beside them, so a carry in that time is not lost.
  tambor::MarcaAparte(world, pareja, *enemigos.barcos[1], barcoLocal + Posicion(1, 2), nombres::dijito0b);
  tambor::MarcaAparte(world, pareja, *enemigos.aviones[1], avionLocal + Posicion(1, 2), nombres::dijito0a);
  tambor::Sensor(pareja, barcoLocal + Posicion(1, 2));
  tambor::Sensor(pareja, avionLocal + Posicion(1, 2));
  layout.displayBarco = &barco;
  layout.displayAvion = &avion;

  // ---- ammunition: tens "dijito1", units "dijito0" (its own carry marker) ----
  eng::Object& municion = Contador(world, "BalasCount", layout.tablero, tablero::kBalas);
  auto& balas = municion.Add<BalasCount>();
  eng::Object& decenas = tambor::Crear(world, municion, nombres::dijito1, Posicion(0, 2), "dijitosN");
  eng::Object& unidades = tambor::Crear(world, municion, nombres::dijito0, Posicion(1, 2), "dijitos");
  balas.dijito.push_back(&decenas);
  balas.dijito.push_back(&unidades);
  tambor::Marca(world, unidades, nombres::dijito0);
  tambor::Sensor(municion, Posicion(1, 2));
  // Its front plate is its backing image, which the state machine shows and hides by name.
  eng::Object& fondo = world.Create(nombres::ImgFondo, &municion);
  fondo.SetLayer(capas::Cabina);
  tablero::Frente(world, fondo, "AMMO", 2);
  layout.balasCount = &municion;

  // ---- the state machine shows and hides them ----
  if (layout.gameManager) {
    if (auto* manager = layout.gameManager->Get<GameManager>()) {
      manager->balas = &municion;
      manager->DisplayBarco = &barco;
      manager->DisplayAvion = &avion;
      manager->DisplayPunt = &punt;
    }
  }
}
