// Input gathered for the frame: touches with phases, the accelerometer, the back button and the
// screen size. A driver fills it at the start of each frame; the UI system routes touches to
// controls, and the game reads the rest.
#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int id = 0;
  glm::vec2 position{0.0f};  // pixels, origin at the bottom left
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  const std::vector<Touch>& touches() const { return touches_; }
  glm::vec3 accelerometer() const { return accelerometer_; }
  bool backPressed() const { return back_; }  // during this frame
  glm::vec2 screenSize() const { return screen_; }
  // How many screen pixels make one point, the unit a player's eye and finger are measured in: a
  // CSS pixel in a browser (its device pixel ratio), a pixel of a desktop window.
  float pixelsPerPoint() const { return pixelsPerPoint_; }

  // Driver side.
  void SetTouches(const std::vector<Touch>& touches) { touches_ = touches; }
  void ClearTouches() { touches_.clear(); }
  void AddTouch(const Touch& t) { touches_.push_back(t); }
  void SetAccelerometer(glm::vec3 a) { accelerometer_ = a; }
  void SetBack(bool pressed) { back_ = pressed; }
  void SetScreenSize(glm::vec2 size) { screen_ = size; }
  void SetPixelsPerPoint(float pixels) { pixelsPerPoint_ = pixels > 0.0f ? pixels : 1.0f; }

 private:
  std::vector<Touch> touches_;
  glm::vec3 accelerometer_{0.0f, 0.0f, -1.0f};  // lying flat, screen up
  bool back_ = false;
  glm::vec2 screen_{1920.0f, 1080.0f};
  float pixelsPerPoint_ = 1.0f;
};

}  // namespace eng
