// LandscapeRequest: when the page asks the browser for the full screen and the landscape lock.
// Browsers grant both only from a tap; the page asks at the first tap on the first scene that works
// no control, because the change of size that follows must not move a control from under the
// finger that is working it. It asks once: a player who leaves the full screen stays out of it.
#pragma once

#include <glm/glm.hpp>

#include <string>

namespace eng {
class Engine;
}

namespace web {

class LandscapeRequest {
 public:
  explicit LandscapeRequest(std::string scene) : scene_(std::move(scene)) {}

  // A finger that went down at `at` (screen pixels, origin bottom left) has lifted: true when the
  // page should ask now.
  bool Tap(eng::Engine& engine, glm::vec2 at);
  bool asked() const { return asked_; }

 private:
  std::string scene_;
  bool asked_ = false;
};

}  // namespace web
