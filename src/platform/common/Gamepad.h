// Gamepad: a gamepad in the standard layout turned into the game's controls, the same for the
// window (GLFW's gamepad mapping) and the browser (the "standard" mapping browsers give), which
// lay out the same buttons and sticks:
//
//   left stick          the joystick knob, springing back
//   right stick         tilt, in tilt mode
//   right trigger, A,   fire, held
//   right bumper
//   left trigger, X,    torpedo
//   left bumper
//   Start, Back         the settings during play, else the back button
//   D-pad, Y            a pointer over the picture, and its touch (menus, bombs, torpedoes)
#pragma once

#include <glm/glm.hpp>

#include <array>

#include "platform/common/InputMapper.h"

namespace frontend {

// One reading of a gamepad, in the standard layout's terms.
struct GamepadState {
  enum Button { A, B, X, Y, LeftBumper, RightBumper, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, kButtons };
  glm::vec2 leftStick{0.0f};  // each axis in [-1, 1], y down (as both mappings report it)
  glm::vec2 rightStick{0.0f};
  float leftTrigger = 0.0f;  // 0 let go, 1 pulled all the way
  float rightTrigger = 0.0f;
  std::array<bool, kButtons> buttons{};
};

class Gamepad {
 public:
  static constexpr float kDeadZone = 0.2f;      // sticks nearer the middle are at rest
  static constexpr float kTriggerPull = 0.5f;   // a trigger pulled past half works
  static constexpr double kPointerShown = 3.0;  // seconds the pointer stays after its last use

  // This frame's reading into the held controls (what the pad adds to the keys'), and the pointer's
  // moves and touch into `input`, over a picture of `screen` pixels at game time `now`.
  void Into(const GamepadState& state, HeldControls& held, InputMapper& input, glm::vec2 screen, double now);

  bool pointerShown(double now) const { return now < pointerShownUntil_; }
  glm::vec2 pointer() const { return pointer_; }  // viewport pixels, origin bottom left

 private:
  std::array<bool, GamepadState::kButtons> last_{};
  float lastLeftTrigger_ = 0.0f;
  glm::vec2 pointer_{-1.0f};
  double pointerShownUntil_ = -1.0;
  bool pointerDown_ = false;
};

}  // namespace frontend
