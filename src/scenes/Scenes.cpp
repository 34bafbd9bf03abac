#include "scenes/Scenes.h"

#include <utility>

#include "engine/Scenes.h"
#include "scenes/juego/Juego.h"
#include "scenes/titulo/Titulo.h"

namespace scenes {

void RegisterAll(eng::SceneRegistry& registry, GameSetup setup) {
  registry.Add(kTitulo, BuildTitulo);
  registry.Add(kJuego, [ads = std::move(setup.adsConfig)](eng::World& world) { BuildJuego(world, ads); });
}

const char* FirstScene() {
  return kTitulo;
}

KeyControls KeyboardControls() {
  // Names given to the fire, torpedo and settings buttons by the weapons and flow builders.
  return {"BtnDisparo", "BtnTorpedo", "BtnAjustes"};
}

}  // namespace scenes
