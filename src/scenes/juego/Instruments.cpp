// Cockpit instruments of the scene "juego": the score counter, the ship and aircraft counters and
// the ammunition counter, on the dashboard below the window.
#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "content/ImageNames.h"
#include "content/MeshNames.h"
#include "content/SoundNames.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "flow/Etiquetas.h"
#include "flow/GameManager.h"
#include "instruments/BalasCount.h"
#include "instruments/DisplayEnemigos.h"
#include "instruments/DisplayPuntos.h"
#include "instruments/Tambor.h"
#include "scenes/Kit.h"
#include "scenes/juego/Juego.h"

namespace {

namespace img = content::image_names;
namespace snd = content::sound_names;
namespace mesh = content::mesh_names;

// ---- tuning ----
// Counters sit on the dashboard at the height of the clock, in counter units scaled into the
// world; their sensors are far enough apart that no marker reaches another counter's sensor.
constexpr float kEscala = 0.045f;
constexpr glm::vec3 kPuntosPos{-0.36f, 0.64f, 0.85f};
constexpr glm::vec3 kEnemigosPos{0.27f, 0.64f, 0.85f};
constexpr glm::vec3 kBarcoLocal{-1.2f, 0.0f, 0.0f};  // ship counter within the pair
constexpr glm::vec3 kAvionLocal{1.2f, 0.0f, 0.0f};   // aircraft counter
constexpr glm::vec3 kBalasPos{0.5f, 0.64f, 0.85f};
constexpr glm::vec3 kFondoLocal{0.0f, 0.0f, 0.45f};  // backing plate just behind the drums
constexpr glm::vec3 kFondoTam{2.0f, 1.3f, 1.0f};

glm::vec3 Posicion(int i, int de) {
  return {(static_cast<float>(i) - 0.5f * static_cast<float>(de - 1)) * tambor::kPaso, 0.0f, 0.0f};
}

eng::Object& Contador(eng::World& world, const char* nombre, glm::vec3 pos, eng::Object* padre = nullptr) {
  eng::Object& o = world.Create(nombre, padre);
  o.SetLayer(capas::Cabina);
  o.SetLocalPosition(pos);
  if (!padre) o.SetLocalScale(glm::vec3(kEscala));
  return o;
}

}  // namespace

void BuildInstruments(eng::World& world, JuegoLayout& layout) {
  // ---- score: six drums, most significant first ----
  eng::Object& punt = Contador(world, "DisplayPuntos", kPuntosPos);
  auto& puntos = punt.Add<DisplayPuntos>();
  for (int i = 0; i < 6; ++i)
    puntos.dijitos.push_back(&tambor::Crear(world, punt, "Tambor" + std::to_string(i), Posicion(i, 6)));
  auto& tick = punt.Add<eng::AudioSource>();
  tick.clip = kit::Clip(snd::kTick);
  layout.displayPunt = &punt;

  // ---- ships and aircraft: one component, two two-digit counters, a sensor for each ----
  eng::Object& pareja = Contador(world, "DisplayEnemigos", kEnemigosPos);
  auto& enemigos = pareja.Add<DisplayEnemigos>();
  eng::Object& barco = Contador(world, "DisplayBarco", kBarcoLocal, &pareja);
  eng::Object& avion = Contador(world, "DisplayAvion", kAvionLocal, &pareja);
  for (int i = 0; i < 2; ++i) {
    enemigos.barcos.push_back(&tambor::Crear(world, barco, "Tambor" + std::to_string(i), Posicion(i, 2)));
    enemigos.aviones.push_back(&tambor::Crear(world, avion, "Tambor" + std::to_string(i), Posicion(i, 2)));
  }
  tambor::Marca(world, *enemigos.barcos[1], nombres::dijito0b);
  tambor::Marca(world, *enemigos.aviones[1], nombres::dijito0a);
  tambor::Sensor(pareja, kBarcoLocal + Posicion(1, 2));
  tambor::Sensor(pareja, kAvionLocal + Posicion(1, 2));
  layout.displayBarco = &barco;
  layout.displayAvion = &avion;

  // ---- ammunition: tens "dijito1", units "dijito0" (its own carry marker) ----
  eng::Object& municion = Contador(world, "BalasCount", kBalasPos);
  auto& balas = municion.Add<BalasCount>();
  eng::Object& decenas = tambor::Crear(world, municion, nombres::dijito1, Posicion(0, 2), "dijitosN");
  eng::Object& unidades = tambor::Crear(world, municion, nombres::dijito0, Posicion(1, 2), "dijitos");
  balas.dijito.push_back(&decenas);
  balas.dijito.push_back(&unidades);
  tambor::Marca(world, unidades, nombres::dijito0);
  tambor::Sensor(municion, Posicion(1, 2));
  eng::Object& fondo = world.Create(nombres::ImgFondo, &municion);
  fondo.SetLayer(capas::Cabina);
  fondo.SetLocalPosition(kFondoLocal);
  fondo.SetLocalScale(kFondoTam);
  fondo.Add<eng::MeshRenderer>(std::string(mesh::kQuad), kit::Pintura(img::kPanel));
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
