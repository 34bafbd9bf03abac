/*
 * Gathers touches and the back button between frames. Fill hands them to the engine, then
 * AfterFrame moves the fingers on and drops the back press. Tilt bypasses this and goes straight
 * into the engine's input.
 */
#include "platform/headless/ScriptedInput.h"

#include "engine/Engine.h"

namespace headless {

void ScriptedInput::Fill(eng::Engine& engine, double& /*seconds*/) {
  fingers_.Feed(engine.input());
  engine.input().SetBack(back_);
}

void ScriptedInput::AfterFrame(eng::Engine& /*engine*/) {
  fingers_.AfterFrame();
  back_ = false;
}

bool ScriptedInput::OnScreen(glm::vec2 at) const {
  const glm::vec2 screen = engine_->input().screenSize();
  // The edges count as inside, so a position clamped by TouchMove would pass here too.
  return at.x >= 0.0f && at.y >= 0.0f && at.x <= screen.x && at.y <= screen.y;
}

bool ScriptedInput::TouchDown(int id, glm::vec2 at) {
  if (!OnScreen(at)) return false;
  fingers_.Down(id, at);
  return true;
}
void ScriptedInput::TouchMove(int id, glm::vec2 to) {
  fingers_.Move(id, glm::clamp(to, glm::vec2(0.0f), engine_->input().screenSize()));
}
void ScriptedInput::TouchUp(int id) {
  fingers_.Up(id);
}

void ScriptedInput::SetTilt(glm::vec3 a) {
  engine_->input().SetAccelerometer(a);
}
void ScriptedInput::PressBack() {
  back_ = true;
}

}  // namespace headless
