// Headless runner: steps the engine frame by frame at a fixed frame time, with scripted input
// (touches, tilt, back button: a ScriptedInput, the one input of its shared frames, RunFrame) and
// no sound or picture. Tests build the real scene through it and drive it through frames of time;
// benchmarks play through it; a script (app::RunScript) and the built-in player
// (app::Autoplayer::Act) take it to run their frames at once. The command line's headless runs
// pull their frames from a frame source instead (app::PlayHeadless, host/FrameSource.h), as the
// window and the page do. Its frames may run through a recorder (SetFrames).
#pragma once

#include <glm/glm.hpp>

#include <functional>

#include "engine/Engine.h"
#include "engine/Fingers.h"
#include "engine/Frame.h"
#include "platform/headless/ScriptedInput.h"

namespace eng {
class Object;
}

namespace headless {

class HeadlessRunner final {
 public:
  explicit HeadlessRunner(eng::Engine& engine, double frameTime = 1.0 / 60.0);

  eng::Engine& engine() { return *engine_; }
  // The input it fills each frame with (the touches, tilt and back button set here).
  ScriptedInput& input() { return input_; }
  double frameTime() const { return frameTime_; }
  void SetFrameTime(double seconds) { frameTime_ = seconds; }

  void Frame();                       // one frame with the pending input
  void Advance(double seconds);       // frames until at least that much game time has passed
  void FramesUntil(double gameTime);  // frames until the clock reaches that time since start

  // Touches in screen pixels (origin bottom left). A touch begins at the next frame, stays
  // stationary until moved or lifted, and ends at the frame after the lift. No finger touches
  // off the screen: a touch put down there is refused (false), and a move stops at the edge.
  bool TouchDown(int id, glm::vec2 at) { return input_.TouchDown(id, at); }
  void TouchMove(int id, glm::vec2 to) { input_.TouchMove(id, to); }
  void TouchUp(int id) { input_.TouchUp(id); }
  bool Tap(glm::vec2 at);                      // down for one frame, up the next; false: off the screen
  bool TapObject(const eng::Object& control);  // tap at a control's place; false if it is not on the screen
  const eng::Fingers& fingers() const { return input_.fingers(); }

  // Runs after every frame (the render tools draw their pictures and a benchmark counts through it).
  void SetAfterFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }
  // How each frame runs, given this runner's input and frame time: through a recorder (the tests
  // and the benchmark of recordings). Empty: RunFrame with no output.
  using FrameRun = std::function<void(eng::FrameInput& input, double seconds)>;
  void SetFrames(FrameRun run) { frames_ = std::move(run); }

  void SetTilt(glm::vec3 acceleration) { input_.SetTilt(acceleration); }
  void PressBack() { input_.PressBack(); }  // the back button, for one frame

 private:
  eng::Engine* engine_;
  double frameTime_;
  ScriptedInput input_;
  eng::FrameOutput silent_;  // headless plays and draws nothing
  std::function<void()> afterFrame_;
  FrameRun frames_;
};

}  // namespace headless
