#include "platform/headless/HeadlessRunner.h"

#include "engine/Object.h"
#include "engine/Ui.h"

namespace headless {

HeadlessRunner::HeadlessRunner(eng::Engine& engine, double frameTime) : engine_(&engine), frameTime_(frameTime) {}

void HeadlessRunner::Frame() {
  fingers_.Feed(engine_->input());
  engine_->input().SetBack(back_);
  engine_->Step(frameTime_);
  fingers_.AfterFrame();
  back_ = false;
  if (afterFrame_) afterFrame_();
}

void HeadlessRunner::Advance(double seconds) {
  FramesUntil(engine_->clock().sinceStart() + seconds);
}

void HeadlessRunner::FramesUntil(double gameTime) {
  const eng::Micros target = eng::ToMicros(gameTime);
  while (engine_->clock().now < target && !engine_->quitRequested()) Frame();
}

void HeadlessRunner::TouchDown(int id, glm::vec2 at) {
  fingers_.Down(id, at);
}
void HeadlessRunner::TouchMove(int id, glm::vec2 to) {
  fingers_.Move(id, to);
}
void HeadlessRunner::TouchUp(int id) {
  fingers_.Up(id);
}

void HeadlessRunner::Tap(glm::vec2 at) {
  int id = 100;
  while (fingers_.down(id)) ++id;
  TouchDown(id, at);
  Frame();
  TouchUp(id);
  Frame();
}

bool HeadlessRunner::ScreenPointOf(const eng::Object& control, glm::vec2 screen, glm::vec2& out) {
  const auto* rect = control.Get<eng::RectBox>();
  glm::vec2 c, e;
  if (!rect || !rect->CanvasRect(c, e)) return false;
  out = c * (screen / eng::kReferenceSize);
  return true;
}

bool HeadlessRunner::TapObject(const eng::Object& control) {
  glm::vec2 at;
  if (!ScreenPointOf(control, engine_->input().screenSize(), at)) return false;
  Tap(at);
  return true;
}

void HeadlessRunner::SetTilt(glm::vec3 a) {
  engine_->input().SetAccelerometer(a);
}
void HeadlessRunner::PressBack() {
  back_ = true;
}

}  // namespace headless
