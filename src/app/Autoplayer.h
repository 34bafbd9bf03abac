// A built-in player for headless runs. It plays through the same controls a person uses (taps at
// controls' places on the screen, the joystick knob, the fire and torpedo buttons, taps on bombs
// and enemy torpedoes) and reads only what a player could see: where things are and what the
// screens show.
#pragma once

#include <glm/glm.hpp>

#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace eng {
class Joystick;
class Object;
class World;
}  // namespace eng
namespace headless {
class HeadlessRunner;
}

namespace app {

class Autoplayer {
 public:
  // Decides and acts once; takes at least one frame of game time.
  void Act(headless::HeadlessRunner& runner);

 private:
  void OnTitle(headless::HeadlessRunner& r);
  void OnStart(headless::HeadlessRunner& r);
  void OnGameOver(headless::HeadlessRunner& r);
  void OnNextLevel(headless::HeadlessRunner& r);
  void OnPlay(headless::HeadlessRunner& r);
  void LetGo(headless::HeadlessRunner& r);
  bool TapControl(headless::HeadlessRunner& r, const eng::Object* control);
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
  eng::Ref<eng::Joystick> stick_;
};

}  // namespace app
