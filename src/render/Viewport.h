// Viewport: where the game's picture sits in a window. The game is laid out for a landscape phone
// (16:9); a window of any other shape shows it whole, centred, with black bars.
#pragma once

#include <glm/glm.hpp>

namespace render {

constexpr float kGameAspect = 16.0f / 9.0f;

struct Viewport {
  int x = 0;  // pixels from the framebuffer's left edge
  int y = 0;  // pixels from the framebuffer's bottom edge
  int width = 0;
  int height = 0;

  glm::vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  bool empty() const { return width <= 0 || height <= 0; }
};

// The largest rectangle of the given aspect that fits the framebuffer, centred.
Viewport Letterbox(glm::ivec2 framebuffer, float aspect = kGameAspect);

// A point of the window (window coordinates, y down, as the windowing system reports the cursor)
// in viewport pixels with the origin at the viewport's bottom left. `inside` says whether the
// point falls on the picture rather than on a bar.
glm::vec2 WindowToViewport(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 framebufferSize,
                           const Viewport& viewport, bool* inside = nullptr);

}  // namespace render
