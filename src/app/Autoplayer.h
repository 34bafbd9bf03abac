// A built-in player for headless runs. It plays through the same controls a person uses (taps at
// controls' places on the screen, the joystick knob, the fire and torpedo buttons, taps on bombs
// and enemy torpedoes) and reads only what a player could see: the game's look through its door
// (game::LookAt: the state, the controls on the screen, the magazine) and where things are.
#pragma once

#include <glm/glm.hpp>

#include <utility>
#include <vector>

#include "game/Game.h"
#include "host/Task.h"

namespace eng {
class Engine;
class Object;
class World;
}  // namespace eng
namespace headless {
class HeadlessRunner;
}
namespace host {
class Player;
}

namespace app {

class Autoplayer {
 public:
  // Decides and acts once; takes at least one frame of game time.
  void Act(headless::HeadlessRunner& runner);
  // The same a frame at a time (host/FrameSource.h): each frame is awaited from `player`.
  host::Task<> Act(host::Player& player);

 private:
  host::Task<> OnTitle(host::Player& r);
  host::Task<> OnStart(host::Player& r);
  host::Task<> OnGameOver(host::Player& r);
  host::Task<> OnNextLevel(host::Player& r);
  host::Task<> OnPlay(host::Player& r);
  // Taps away a bomb or enemy torpedo in view, unless the banner lies over it; true: it took a frame.
  host::Task<bool> TapBomb(host::Player& r);
  void LetGo(host::Player& r);
  host::Task<bool> TapControl(host::Player& r, const game::Control* control);
  // Takes the game's look again: after each frame the player takes inside one decision.
  void LookAgain(eng::Engine& engine);
  eng::Object* PickTarget(eng::World& w, glm::vec3& aimPoint);

  bool holdingFire_ = false;
  bool holdingKnob_ = false;
  bool reloading_ = false;
  glm::vec2 knobAt_{0.0f};
  double lastTap_ = -10.0;
  double lastTorpedo_ = -10.0;
  // Target ids and positions at the last look, and the look being taken (both kept to reuse their
  // room: the player looks every frame).
  std::vector<std::pair<unsigned long long, glm::vec3>> lastSeen_, seen_;
  std::vector<eng::Object*> found_;
  double lastLook_ = 0.0;
  double nextLook_ = 0.0;
  game::Look look_;  // the game as it stood at the last look
};

}  // namespace app
