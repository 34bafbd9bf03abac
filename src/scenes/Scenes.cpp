#include "scenes/Scenes.h"

#include "engine/Scenes.h"
#include "scenes/juego/Juego.h"
#include "scenes/titulo/Titulo.h"

namespace scenes {

void RegisterAll(eng::SceneRegistry& registry) {
  registry.Add(kTitulo, BuildTitulo);
  registry.Add(kJuego, BuildJuego);
}

const char* FirstScene() {
  return kTitulo;
}

KeyControls KeyboardControls() {
  // Names given to the fire, torpedo and settings buttons by the weapons and flow builders.
  return {"BtnDisparo", "BtnTorpedo", "BtnAjustes"};
}

}  // namespace scenes
