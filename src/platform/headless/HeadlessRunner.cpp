/*
 * Steps the engine by whole frames and feeds it scripted touches and back presses. The touch
 * methods and PressBack only record what is pending; Fill hands it to the engine's input when a
 * frame runs, and AfterFrame then moves the touches on and drops the back press. SetTilt differs:
 * it writes to the engine's input at once.
 */
#include "platform/headless/HeadlessRunner.h"

#include "engine/Object.h"
#include "engine/Ui.h"

namespace headless {

HeadlessRunner::HeadlessRunner(eng::Engine& engine, double frameTime) : engine_(&engine), frameTime_(frameTime) {}

void HeadlessRunner::Fill(eng::Engine& engine, double& /*seconds*/) {
  fingers_.Feed(engine.input());
  engine.input().SetBack(back_);
}

void HeadlessRunner::AfterFrame(eng::Engine& /*engine*/) {
  fingers_.AfterFrame();
  back_ = false;
}

void HeadlessRunner::Frame() {
  if (frames_) {
    frames_(*this, frameTime_);
  } else {
    eng::RunFrame(*engine_, *this, silent_, frameTime_);
  }
  if (afterFrame_) afterFrame_();
}

// Counts from the clock as it stands now, and only whole frames run, so the clock may end a little
// past the target.
void HeadlessRunner::Advance(double seconds) {
  FramesUntil(engine_->clock().sinceStart() + seconds);
}

void HeadlessRunner::FramesUntil(double gameTime) {
  // A requested quit also ends the loop, so the target time may not have been reached on return.
  const eng::Micros target = eng::ToMicros(gameTime);
  while (engine_->clock().now < target && !engine_->quitRequested()) Frame();
}

bool HeadlessRunner::OnScreen(glm::vec2 at) const {
  const glm::vec2 screen = engine_->input().screenSize();
  return at.x >= 0.0f && at.y >= 0.0f && at.x <= screen.x && at.y <= screen.y;
}

bool HeadlessRunner::TouchDown(int id, glm::vec2 at) {
  if (!OnScreen(at)) return false;
  fingers_.Down(id, at);
  return true;
}
void HeadlessRunner::TouchMove(int id, glm::vec2 to) {
  fingers_.Move(id, glm::clamp(to, glm::vec2(0.0f), engine_->input().screenSize()));
}
void HeadlessRunner::TouchUp(int id) {
  fingers_.Up(id);
}

bool HeadlessRunner::Tap(glm::vec2 at) {
  if (!OnScreen(at)) return false;
  // Takes the first id from 100 up that is not down, so a tap does not disturb a touch the script
  // is still holding.
  int id = 100;
  while (fingers_.down(id)) ++id;
  TouchDown(id, at);
  Frame();
  TouchUp(id);
  Frame();
  return true;
}

bool HeadlessRunner::TapObject(const eng::Object& control) {
  glm::vec2 at;
  return eng::ScreenPointOf(control, engine_->input().screenSize(), at) && Tap(at);
}

void HeadlessRunner::SetTilt(glm::vec3 a) {
  engine_->input().SetAccelerometer(a);
}
void HeadlessRunner::PressBack() {
  back_ = true;
}

}  // namespace headless
