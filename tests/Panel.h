// The smallest screens a finger presses something on: a canvas over the whole reference screen and
// controls on it, each placed from the screen's centre.
#pragma once

#include <glm/glm.hpp>

#include "engine/Ui.h"
#include "engine/World.h"

namespace panel {

inline eng::Object& Canvas(eng::World& w) {
  eng::Object& canvas = w.Create("Canvas");
  canvas.Add<eng::Canvas>();
  canvas.Add<eng::RectBox>(eng::kReferenceSize);
  return canvas;
}

// A 200 x 100 button.
inline eng::UiButton& Button(eng::World& w, eng::Object& canvas, const char* name, glm::vec2 at = glm::vec2(0.0f)) {
  eng::Object& b = w.Create(name, &canvas);
  b.Add<eng::RectBox>(glm::vec2(200, 100)).SetAnchoredPosition(at);
  b.Add<eng::UiImage>();
  return b.Add<eng::UiButton>();
}

// A 300 x 300 joystick.
inline eng::Joystick& Stick(eng::World& w, eng::Object& canvas, glm::vec2 at) {
  eng::Object& s = w.Create("Stick", &canvas);
  s.Add<eng::RectBox>(glm::vec2(300, 300)).SetAnchoredPosition(at);
  s.Add<eng::UiImage>();
  return s.Add<eng::Joystick>();
}

}  // namespace panel
