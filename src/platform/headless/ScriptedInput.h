// ScriptedInput: the input of a player that is no person (a script, the built-in player, a test):
// touches by finger id in screen pixels (origin bottom left), the accelerometer and the back
// button, put in between frames and handed to the engine at the next one. A touch begins at the
// next frame, stays stationary until moved or lifted, and ends at the frame after the lift. No
// finger touches off the screen: a touch put down there is refused (false), and a move stops at
// the edge. Whoever runs the frames runs them with it: HeadlessRunner, or a front end pulling a
// script's frames (host/FrameSource.h).
#pragma once

#include <glm/glm.hpp>

#include "engine/Fingers.h"
#include "engine/Frame.h"

namespace eng {
class Engine;
}  // namespace eng

namespace headless {

class ScriptedInput final : public eng::FrameInput {
 public:
  explicit ScriptedInput(eng::Engine& engine) : engine_(&engine) {}

  eng::Engine& engine() { return *engine_; }

  bool TouchDown(int id, glm::vec2 at);
  void TouchMove(int id, glm::vec2 to);
  void TouchUp(int id);
  const eng::Fingers& fingers() const { return fingers_; }
  void SetTilt(glm::vec3 acceleration);
  void PressBack();  // the back button, for one frame

  void Fill(eng::Engine& engine, double& seconds) override;
  void AfterFrame(eng::Engine& engine) override;

 private:
  bool OnScreen(glm::vec2 at) const;

  eng::Engine* engine_;
  eng::Fingers fingers_;
  bool back_ = false;
};

}  // namespace headless
