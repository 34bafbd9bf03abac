// InputMapper: turns the mouse, keyboard and gamepad into the phone's input: touches with ids
// and phases, the accelerometer and the back button, plus presses of the game's controls through
// touches at their centres. It knows no windowing system: the app feeds it viewport points and a
// summary of the keys and sticks, so it runs in tests as it runs in the window, and the browser
// build plays with the mouse and keyboard through it exactly as the window does. The gamepad's
// stick works the joystick knob directly and it springs back; the aim keys move it and leave it
// where they stop (a tap one small step, a hold faster and faster by how long it is held, whatever
// the frame rate; C centres it).
#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/Fingers.h"
#include "platform/common/Controls.h"

namespace eng {
class Engine;
class Object;
}  // namespace eng

namespace frontend {

class InputMapper {
 public:
  // Touch ids: the mouse, the gamepad's pointer, then the stand-in fingers of the controls.
  static constexpr int kMouse = 0;
  static constexpr int kPointer = 1;
  static constexpr int kKnobFinger = 10;
  static constexpr int kFireFinger = 11;
  static constexpr int kTorpedoFinger = 12;
  static constexpr int kSettingsFinger = 13;

  explicit InputMapper(Controls controls = {}) : controls_(std::move(controls)) {}

  // A pointer (the mouse or the gamepad's pointer), in viewport pixels, origin bottom left.
  void PointerDown(int id, glm::vec2 at);
  void PointerMove(int id, glm::vec2 to);
  void PointerUp(int id);
  void PointerCancel(int id);  // taken away by the system: ends as cancelled

  // Once a frame, before the engine's step: fills engine.input() for a viewport of `screen` pixels.
  void Fill(eng::Engine& engine, const HeldControls& held, glm::vec2 screen);
  // After the step: touches move on to their next phase, the back press ends.
  void AfterFrame(eng::Engine& engine);

  // The accelerometer reading that a tilt stand-in of (x, y) in [-1, 1] gives.
  static glm::vec3 TiltToAcceleration(glm::vec2 tilt);

  bool down(int id) const { return fingers_.down(id); }
  glm::vec2 keyAim() const { return keyAim_; }

 private:
  void MoveKeyAim(const HeldControls& held, float seconds);
  void DriveKnob(eng::Engine& engine, glm::vec2 knob, glm::vec2 screen);
  void Hold(eng::Engine& engine, int id, const std::string& name, bool held, glm::vec2 screen);
  bool Tap(eng::Engine& engine, int id, const std::string& name, glm::vec2 screen);

  Controls controls_;
  eng::Fingers fingers_;
  bool fireHeld_ = false;
  glm::vec2 keyAim_{0.0f};   // where the aim keys have put the knob
  glm::vec2 lastAim_{0.0f};  // the aim keys held in the last frame
  glm::vec2 keyHeld_{0.0f};  // seconds each axis's key has been held since its press
};

}  // namespace frontend
