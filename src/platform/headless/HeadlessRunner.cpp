#include "platform/headless/HeadlessRunner.h"

#include "engine/Object.h"
#include "engine/Ui.h"

namespace headless {

using eng::TouchPhase;

HeadlessRunner::HeadlessRunner(eng::Engine& engine, double frameTime) : engine_(&engine), frameTime_(frameTime) {}

void HeadlessRunner::FeedInput() {
  eng::Input& in = engine_->input();
  in.ClearTouches();
  for (auto& [id, f] : fingers_) {
    TouchPhase phase = TouchPhase::Stationary;
    if (f.began) {
      phase = TouchPhase::Began;
    } else if (f.lifted) {
      phase = TouchPhase::Ended;
    } else if (f.moved) {
      phase = TouchPhase::Moved;
    }
    in.AddTouch({id, f.at, phase});
  }
  in.SetBack(back_);
}

void HeadlessRunner::AfterFrame() {
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    Finger& f = it->second;
    const bool wasBegin = f.began;
    f.began = false;
    f.moved = false;
    // A lift asked for while the touch was beginning ends on the following frame.
    if (f.lifted && !wasBegin) {
      it = fingers_.erase(it);
    } else {
      ++it;
    }
  }
  back_ = false;
}

void HeadlessRunner::Frame() {
  FeedInput();
  engine_->Step(frameTime_);
  AfterFrame();
  if (afterFrame_) afterFrame_();
}

void HeadlessRunner::Advance(double seconds) { FramesUntil(engine_->clock().sinceStart() + seconds); }

void HeadlessRunner::FramesUntil(double gameTime) {
  const eng::Micros target = eng::ToMicros(gameTime);
  while (engine_->clock().now < target && !engine_->quitRequested()) Frame();
}

void HeadlessRunner::TouchDown(int id, glm::vec2 at) { fingers_[id] = Finger{at}; }

void HeadlessRunner::TouchMove(int id, glm::vec2 to) {
  auto it = fingers_.find(id);
  if (it == fingers_.end()) return;
  it->second.at = to;
  it->second.moved = true;
}

void HeadlessRunner::TouchUp(int id) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) it->second.lifted = true;
}

void HeadlessRunner::Tap(glm::vec2 at) {
  int id = 100;
  while (fingers_.count(id)) ++id;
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

void HeadlessRunner::SetTilt(glm::vec3 a) { engine_->input().SetAccelerometer(a); }
void HeadlessRunner::PressBack() { back_ = true; }

}  // namespace headless
