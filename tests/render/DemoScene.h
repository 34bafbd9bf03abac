// DemoScene: a scene made only to look at the renderer and to test it: the gun station's camera
// behind the cockpit window, the sea, ships, a submarine, aircraft, a bomb and torpedoes, fire,
// smoke, splashes and bubbles, turning digit drums, a 3D label, and a canvas with text, images, a
// joystick and buttons. "render_demo" is a quiet moment; "render_busy" the busiest moment of a
// level, for the speed figures.
#pragma once

#include <glm/glm.hpp>

namespace eng {
class SceneRegistry;
class World;
}  // namespace eng

namespace render_demo {

inline constexpr const char* kDemoScene = "render_demo";
inline constexpr const char* kBusyScene = "render_busy";

// Names of the demo's controls and landmarks, for tests.
inline constexpr const char* kFireButton = "BtnFuego";
inline constexpr const char* kTorpedoButton = "BtnTorpedo";
inline constexpr const char* kSettingsButton = "BtnMenu";
inline constexpr const char* kJoystick = "Joystick";
inline constexpr const char* kRedPatch = "ParcheRojo";   // plain red image, 120 x 80 at (1700, 140)
inline constexpr const char* kLabel = "TextoDistancia";  // text label at the top left
inline constexpr const char* kShip = "BarcoA";

void Register(eng::SceneRegistry& scenes);
void Build(eng::World& world, bool busy);

}  // namespace render_demo
