// Fingers: the touches a driver holds down, turned into each frame's touches with their phases.
// A finger put down begins at the next frame, is stationary until it moves to another point, and
// ends at the frame after it is lifted (a lift in the frame it began ends it one frame later, so
// every touch is seen beginning); a finger the system takes away (a browser's cancelled touch) ends
// the same way with the phase Cancelled, so a control it held lets go without a click. Shared by
// the headless, desktop and browser drivers.
#pragma once

#include <glm/glm.hpp>

#include <map>

#include "engine/Input.h"

namespace eng {

class Fingers {
 public:
  void Down(int id, glm::vec2 at);
  void Move(int id, glm::vec2 to);  // ignored once the finger is lifted
  void Up(int id);
  void Cancel(int id);  // ends as cancelled rather than lifted
  bool down(int id) const { return fingers_.count(id) != 0; }

  void Feed(Input& input) const;  // the frame's touches, replacing the last frame's
  void AfterFrame();              // phases move on; ended fingers go

 private:
  struct Finger {
    glm::vec2 at{0.0f};
    bool began = true;
    bool moved = false;
    bool lifted = false;
    bool cancelled = false;
  };
  std::map<int, Finger> fingers_;
};

}  // namespace eng
