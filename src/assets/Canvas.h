// Canvas: the float RGBA drawing surface the texture makers paint on. Shapes are described by
// signed distances (in pixels, negative inside), so their edges come out anti-aliased at any size.
// Coordinates are pixels with y down; a pixel's centre is at (x + 0.5, y + 0.5).
#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "assets/Image.h"

namespace assets {

class Font;

namespace sdf {

inline float Circle(glm::vec2 p, glm::vec2 c, float r) {
  return glm::length(p - c) - r;
}
inline float Ring(glm::vec2 p, glm::vec2 c, float r, float halfThickness) {
  return std::abs(glm::length(p - c) - r) - halfThickness;
}
inline float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half) {
  const glm::vec2 d = glm::abs(p - c) - half;
  return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}
inline float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius) {
  return Box(p, c, half - glm::vec2(radius)) - radius;
}
// Capsule around the segment a-b.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// Any simple polygon, points in order.
float Polygon(glm::vec2 p, std::span<const glm::vec2> points);
// Corners of a star with `points` tips between radii inner and outer, one tip straight up; measure
// it with Polygon.
std::vector<glm::vec2> StarPoints(glm::vec2 c, float outer, float inner, int points);
// Ellipse (approximate distance, good near the edge).
float Ellipse(glm::vec2 p, glm::vec2 c, glm::vec2 radii);

inline float Union(float a, float b) {
  return std::min(a, b);
}
inline float Intersect(float a, float b) {
  return std::max(a, b);
}
inline float Subtract(float a, float b) {
  return std::max(a, -b);
}
// p turned by `radians` about c (clockwise on screen for positive angles, as y is down).
glm::vec2 Rotate(glm::vec2 p, glm::vec2 c, float radians);

}  // namespace sdf

struct Rect {
  float x0, y0, x1, y1;
};

class Canvas {
 public:
  Canvas(int width, int height, glm::vec4 clear = glm::vec4(0.0f));

  int Width() const { return width_; }
  int Height() const { return height_; }
  glm::vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  glm::vec2 Center() const { return Size() * 0.5f; }

  // Paints `shade` (a colour, or a function of the pixel centre returning one, straight alpha) over
  // the pixels where `dist` (a function of the pixel centre) is negative. `edge` is the width of the
  // soft edge in pixels: 1 for a crisp anti-aliased edge, more for a glow. `area` limits the work.
  template <class Dist, class Shade>
  void Fill(const Dist& dist, const Shade& shade, float edge = 1.0f) {
    Fill(dist, shade, edge, Rect{0.0f, 0.0f, Size().x, Size().y});
  }
  template <class Dist, class Shade>
  void Fill(const Dist& dist, const Shade& shade, float edge, Rect area);

  // Capsule from a to b, painting only the pixels near it.
  void Line(glm::vec2 a, glm::vec2 b, float radius, glm::vec4 color);

  // Sets every pixel from a function of the pixel centre (straight alpha, no blending).
  template <class F>
  void Generate(const F& color);

  // Blends a straight-alpha colour over one pixel with the given coverage.
  void Blend(int x, int y, glm::vec4 color, float coverage);
  glm::vec4 Get(int x, int y) const;  // straight alpha

  Image ToImage() const;

 private:
  int width_;
  int height_;
  std::vector<glm::vec4> pixels_;  // premultiplied alpha
};

// Draws UTF-8 text with a loaded font; `topLeft` is the top-left corner of the first line.
void PaintText(Canvas& canvas, const Font& font, std::string_view text, glm::vec2 topLeft, glm::vec4 color);

template <class Dist, class Shade>
void Canvas::Fill(const Dist& dist, const Shade& shade, float edge, Rect area) {
  const int x0 = std::max(0, static_cast<int>(std::floor(area.x0)));
  const int y0 = std::max(0, static_cast<int>(std::floor(area.y0)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(area.x1)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(area.y1)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float coverage = std::clamp(0.5f - dist(p) / edge, 0.0f, 1.0f);
      if (coverage <= 0.0f) continue;
      if constexpr (std::is_invocable_v<Shade, glm::vec2>) {
        Blend(x, y, shade(p), coverage);
      } else {
        Blend(x, y, shade, coverage);
      }
    }
  }
}

template <class F>
void Canvas::Generate(const F& color) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const glm::vec4 c = color(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
          glm::vec4(glm::vec3(c) * c.a, c.a);
    }
  }
}

}  // namespace assets
