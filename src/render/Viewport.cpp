/*
 * Fits a picture of fixed aspect into a framebuffer, then maps window points into that rectangle,
 * which must have been made for the same framebuffer size.
 */
#include "render/Viewport.h"

#include <cmath>

namespace render {

Viewport Letterbox(glm::ivec2 fb, float aspect) {
  Viewport v;
  if (fb.x <= 0 || fb.y <= 0 || aspect <= 0.0f) return v;
  const float w = static_cast<float>(fb.x);
  const float h = static_cast<float>(fb.y);
  // For 2000 x 900 at 16:9, 2.22 exceeds 1.78: height stays 900, width becomes 1600 and x is 200.
  if (w / h > aspect) {
    v.height = fb.y;
    v.width = static_cast<int>(std::lround(h * aspect));
  } else {
    v.width = fb.x;
    v.height = static_cast<int>(std::lround(w / aspect));
  }
  v.x = (fb.x - v.width) / 2;
  v.y = (fb.y - v.height) / 2;
  return v;
}

glm::vec2 WindowToViewport(glm::vec2 p, glm::ivec2 windowSize, glm::ivec2 fbSize, const Viewport& v, bool* inside) {
  // The framebuffer can be denser than the window's coordinates (high-density screens).
  const glm::vec2 scale =
      (windowSize.x > 0 && windowSize.y > 0) ? glm::vec2(fbSize) / glm::vec2(windowSize) : glm::vec2(1.0f);
  const glm::vec2 fb = p * scale;
  // Flipping y needs the full framebuffer height; the bottom bar comes off afterwards.
  const glm::vec2 out(fb.x - static_cast<float>(v.x), (static_cast<float>(fbSize.y) - fb.y) - static_cast<float>(v.y));
  if (inside) *inside = out.x >= 0.0f && out.y >= 0.0f && out.x < v.size().x && out.y < v.size().y;
  return out;
}

}  // namespace render
