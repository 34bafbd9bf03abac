// The game's scenes, built in code, registered by name.
#pragma once

namespace eng {
class SceneRegistry;
}

namespace scenes {

// Registers every scene of the game.
void RegisterAll(eng::SceneRegistry& registry);
// The scene a run starts in.
const char* FirstScene();

// The controls a keyboard or gamepad works, by object name: fire (held), torpedo, settings.
struct KeyControls {
  const char* fire;
  const char* torpedo;
  const char* settings;
};
KeyControls KeyboardControls();

}  // namespace scenes
