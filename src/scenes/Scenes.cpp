#include "scenes/Scenes.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "flow/Claves.h"
#include "scenes/juego/Juego.h"
#include "scenes/titulo/Titulo.h"

namespace scenes {

namespace {

// Both scenes read and write progress, so each declares how the store treats it.
void DeclararCrecientes(eng::World& w) {
  for (const claves::Regla& r : claves::kCrecientes) w.engine().settings().SetRule(r.clave, {r.minimo, r.maximo, true});
}

}  // namespace

void RegisterAll(eng::SceneRegistry& registry, GameSetup setup) {
  registry.Add(kTitulo, [version = std::move(setup.version)](eng::World& world) {
    DeclararCrecientes(world);
    BuildTitulo(world, version);
  });
  registry.Add(kJuego, [ads = std::move(setup.adsConfig), today = std::move(setup.today)](eng::World& world) {
    DeclararCrecientes(world);
    BuildJuego(world, ads, today);
  });
}

const char* FirstScene() {
  return kTitulo;
}

KeyControls KeyboardControls() {
  // Names given to the fire, torpedo and settings buttons by the weapons and flow builders.
  return {"BtnDisparo", "BtnTorpedo", "BtnAjustes"};
}

const char* TiltModeSetting() {
  return claves::SaveControl;
}

}  // namespace scenes
