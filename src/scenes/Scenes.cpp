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

}  // namespace scenes
