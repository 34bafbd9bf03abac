#include "scenes/Scenes.h"

#include "engine/Scenes.h"

namespace scenes {

void RegisterAll(eng::SceneRegistry& /*registry*/) {}

const char* FirstScene() { return ""; }

}  // namespace scenes
