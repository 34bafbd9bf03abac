/*
 * Steps the engine one frame at a time with scripted input. Advance, FramesUntil and the taps all
 * go through Frame, so a recorder and the after-frame hook see their frames too.
 */
#include "platform/headless/HeadlessRunner.h"

#include "engine/Object.h"
#include "engine/Ui.h"

namespace headless {

HeadlessRunner::HeadlessRunner(eng::Engine& engine, double frameTime)
    : engine_(&engine), frameTime_(frameTime), input_(engine) {}

void HeadlessRunner::Frame() {
  if (frames_) {
    frames_(input_, frameTime_);
  } else {
    eng::RunFrame(*engine_, input_, silent_, frameTime_);
  }
  if (afterFrame_) afterFrame_();
}

void HeadlessRunner::Advance(double seconds) {
  FramesUntil(engine_->clock().sinceStart() + seconds);
}

void HeadlessRunner::FramesUntil(double gameTime) {
  const eng::Micros target = eng::ToMicros(gameTime);
  while (engine_->clock().now < target && !engine_->quitRequested()) Frame();
}

bool HeadlessRunner::Tap(glm::vec2 at) {
  // Skips ids already down, so a tap does not disturb a finger the caller is holding.
  int id = 100;
  while (input_.fingers().down(id)) ++id;
  if (!input_.TouchDown(id, at)) return false;  // off the screen
  // This frame lets the engine see the touch begin before it is lifted.
  Frame();
  input_.TouchUp(id);
  Frame();
  return true;
}

bool HeadlessRunner::TapObject(const eng::Object& control) {
  glm::vec2 at;
  return eng::ScreenPointOf(control, engine_->input().screenSize(), at) && Tap(at);
}

}  // namespace headless
