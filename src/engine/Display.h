// Display: what the front end lets the game ask of the screen the game is shown on. A run without
// a window offers nothing; the desktop window can go fullscreen, and so can a browser page. The
// game asks only through this, never of a window or a page by name.
#pragma once

namespace eng {

class Display {
 public:
  virtual ~Display() = default;
  virtual bool CanFullscreen() const { return false; }  // the screen can fill the whole monitor
  virtual bool fullscreen() const { return false; }
  virtual void SetFullscreen(bool /*on*/) {}
};

}  // namespace eng
