/*
 * Plays clips according to named flags: SetFlag switches and restarts them, and OnFrame advances
 * those whose flag matches and applies their pose. Clip data, times and flag positions sit in
 * parallel vectors, so an index must mean the same clip in each.
 */
#include "engine/Animation.h"

#include <cmath>

namespace eng {

void Animator::SetFlag(const std::string& name, bool value) {
  for (Flag& f : flags_) {
    if (f.name == name) {
      // Setting the same value again leaves a running clip undisturbed.
      if (f.value != value) {
        for (size_t i = 0; i < clips_.size(); ++i) {
          if (clips_[i].flag == name) clipTime_[i] = 0.0f;  // a clip starts over when its flag turns
        }
      }
      f.value = value;
      return;
    }
  }
  flags_.push_back({name, value});
  for (size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].flag != name) continue;
    clipTime_[i] = 0.0f;
    // Stored positions stay valid because flags are appended and never removed.
    clipFlag_[i] = static_cast<int>(flags_.size() - 1);
  }
}

bool Animator::flag(const std::string& name) const {
  for (const Flag& f : flags_) {
    if (f.name == name) return f.value;
  }
  return false;
}

void Animator::AddClip(AnimationClip clip) {
  int at = -1;
  for (size_t i = 0; i < flags_.size() && at < 0; ++i) {
    if (flags_[i].name == clip.flag) at = static_cast<int>(i);
  }
  clips_.push_back(std::move(clip));
  clipTime_.push_back(0.0f);
  clipFlag_.push_back(at);
}

void Animator::OnFrame() {
  const float dt = deltaTime();
  for (size_t i = 0; i < clips_.size(); ++i) {
    const AnimationClip& c = clips_[i];
    // A flag not yet set counts as false, so clips with when = false play from the start.
    const bool value = clipFlag_[i] >= 0 && flags_[static_cast<size_t>(clipFlag_[i])].value;
    if (value != c.when || !c.pose) continue;
    float& t = clipTime_[i];
    t += dt;
    float at = t;
    if (c.loop && c.duration > 0.0f) {
      // With a duration of 2, a time of 5 wraps to 1; without looping it stays at 2, holding the
      // last pose.
      at = std::fmod(t, c.duration);
    } else if (at > c.duration) {
      at = c.duration;
    }
    c.pose(object(), at);
  }
}

}  // namespace eng
