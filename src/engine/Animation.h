// Animation controllers: enabled or not, holding boolean flags. What a flag shows (a panel
// sliding in, a light blinking, the view shaking) is a small clip the scene attaches to it: while
// the flag has the clip's value, the clip's pose function is applied with the clip's local time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace eng {

struct AnimationClip {
  std::string flag;
  bool when = true;       // plays while the flag has this value
  float duration = 1.0f;  // seconds
  bool loop = false;
  std::function<void(Object& target, float t)> pose;  // t in [0, duration]
};

class Animator final : public Component {
 public:
  void OnFrame() override;

  void SetFlag(const std::string& name, bool value);
  bool flag(const std::string& name) const;
  void AddClip(AnimationClip clip);
  const std::vector<AnimationClip>& clips() const { return clips_; }

 private:
  struct Flag {
    std::string name;
    bool value;
  };
  std::vector<Flag> flags_;
  std::vector<AnimationClip> clips_;
  std::vector<float> clipTime_;
  std::vector<int> clipFlag_;  // where each clip's flag is in flags_, -1 while it is not set yet
};

}  // namespace eng
