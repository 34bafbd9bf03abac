/*
 * Keeps flags for each finger and turns them into one touch a frame. Down, Move, Up and Cancel set
 * the flags between frames. Feed only reads them, so AfterFrame must follow it to clear them.
 */
#include "engine/Fingers.h"

namespace eng {

void Fingers::Down(int id, glm::vec2 at) {
  fingers_[id] = Finger{at};
}

void Fingers::Move(int id, glm::vec2 to) {
  auto it = fingers_.find(id);
  if (it == fingers_.end() || it->second.lifted) return;
  if (it->second.at != to) it->second.moved = true;
  it->second.at = to;
}

void Fingers::Up(int id) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) it->second.lifted = true;
}

void Fingers::Cancel(int id) {
  auto it = fingers_.find(id);
  if (it == fingers_.end()) return;
  it->second.lifted = true;
  it->second.cancelled = true;
}

void Fingers::Feed(Input& input) const {
  input.ClearTouches();
  for (const auto& [id, f] : fingers_) {
    TouchPhase phase = TouchPhase::Stationary;
    // began outranks lifted: a finger put down and lifted before one Feed reports Began now and
    // Ended next frame.
    if (f.began) {
      phase = TouchPhase::Began;
    } else if (f.lifted) {
      phase = f.cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
    } else if (f.moved) {
      phase = TouchPhase::Moved;
    }
    input.AddTouch({id, f.at, phase});
  }
}

void Fingers::AfterFrame() {
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    Finger& f = it->second;
    const bool wasBegin = f.began;
    f.began = false;
    f.moved = false;
    // A finger that began this frame stays for one more Feed, which reports its end.
    if (f.lifted && !wasBegin) {
      it = fingers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
