// Canvas: distance helpers, blending and conversion to an Image.
#include "assets/Canvas.h"

#include <numbers>

#include "assets/Font.h"

namespace assets {

namespace sdf {

// Projects p on the line a-b, clamps the foot to the segment and measures from there. With a
// (0,0), b (10,0), radius 2 and p (13,4), h is 1.3 clamped to 1, the distance to b is 5 and the
// result 3. When a equals b, h is 0 and the shape is a circle.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
  const glm::vec2 pa = p - a;
  const glm::vec2 ba = b - a;
  const float len2 = glm::dot(ba, ba);
  const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * h) - radius;
}

// Keeps the smallest squared distance to an edge and flips the sign for each edge that p's
// horizontal line crosses on one side; an odd number of flips means inside, so negative. Needs at
// least one point, and neighbouring points must differ, since each edge is divided by its squared
// length.
float Polygon(glm::vec2 p, std::span<const glm::vec2> v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const glm::vec2 e = v[j] - v[i];
    const glm::vec2 w = p - v[i];
    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // One end counts with >= and the other with <, so a corner at exactly p's height is not
    // counted for both of its edges.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Walks the circle in half steps, even corners on `outer` and odd ones on `inner`. Five tips give
// ten corners 36 degrees apart; the first is at (c.x, c.y - outer).
std::vector<glm::vec2> StarPoints(glm::vec2 c, float outer, float inner, int points) {
  std::vector<glm::vec2> v;
  const int n = points * 2;
  for (int i = 0; i < n; ++i) {
    const float a = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
    const float r = (i % 2 == 0) ? outer : inner;
    v.emplace_back(c.x + r * std::sin(a), c.y - r * std::cos(a));
  }
  return v;
}

// Scales the ellipse to a unit circle and divides the excess by the slope to get back to pixels.
// With radii (10,5) and p 12 to the right of c, k is 1.2, the slope 0.1 and the result 2. Both
// radii must be non-zero.
float Ellipse(glm::vec2 p, glm::vec2 c, glm::vec2 radii) {
  const glm::vec2 q = (p - c) / radii;
  const float k = glm::length(q);
  // At the centre the slope would divide by zero; the nearest edge is the shorter radius away.
  if (k <= 0.0f) return -std::min(radii.x, radii.y);
  const glm::vec2 grad = q / (radii * k);
  return (k - 1.0f) / glm::length(grad);
}

glm::vec2 Rotate(glm::vec2 p, glm::vec2 c, float radians) {
  const float cs = std::cos(radians), sn = std::sin(radians);
  const glm::vec2 d = p - c;
  return c + glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
}

}  // namespace sdf

// `clear` arrives with straight alpha and is multiplied here, because the pixels are stored
// premultiplied.
Canvas::Canvas(int width, int height, glm::vec4 clear)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
              glm::vec4(glm::vec3(clear) * clear.a, clear.a)) {}

// Pixels off the canvas are skipped, so shapes may hang over its edge. White at coverage 0.5 over
// opaque black gives a = 0.5 and leaves (0.5, 0.5, 0.5, 1).
void Canvas::Blend(int x, int y, glm::vec4 color, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
  glm::vec4& dst =
      pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  dst = glm::vec4(glm::vec3(color) * a, a) + dst * (1.0f - a);
}

void Canvas::Line(glm::vec2 a, glm::vec2 b, float radius, glm::vec4 color) {
  // The soft edge reaches half a pixel past the radius, so a margin of 2 cuts nothing off.
  const float pad = radius + 2.0f;
  const Rect area{std::min(a.x, b.x) - pad, std::min(a.y, b.y) - pad, std::max(a.x, b.x) + pad,
                  std::max(a.y, b.y) + pad};
  Fill([=](glm::vec2 p) { return sdf::Segment(p, a, b, radius); }, color, 1.0f, area);
}

// Undoes the premultiplying. Unlike Blend it does not test the range, so x and y must lie on the
// canvas.
glm::vec4 Canvas::Get(int x, int y) const {
  const glm::vec4& p =
      pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  return p.a > 0.0f ? glm::vec4(glm::vec3(p) / p.a, p.a) : glm::vec4(0.0f);
}

Image Canvas::ToImage() const {
  Image image;
  image.width = width_;
  image.height = height_;
  image.pixels.resize(pixels_.size() * 4);
  // Clamps first, so the result fits a byte, then rounds to the nearest: 0.5 becomes 128.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const glm::vec4& p = pixels_[i];
    // A fully transparent pixel has no colour to recover and becomes black instead of dividing by
    // zero.
    const glm::vec3 straight = p.a > 0.0f ? glm::vec3(p) / p.a : glm::vec3(0.0f);
    image.pixels[i * 4 + 0] = byte(straight.r);
    image.pixels[i * 4 + 1] = byte(straight.g);
    image.pixels[i * 4 + 2] = byte(straight.b);
    image.pixels[i * 4 + 3] = byte(p.a);
  }
  return image;
}

// Maps each pixel centre inside a glyph's quad back to the atlas and blends `color` by the
// coverage found there. Only the atlas's alpha is read.
void PaintText(Canvas& canvas, const Font& font, std::string_view text, glm::vec2 topLeft, glm::vec4 color) {
  const Image& atlas = font.Atlas();
  auto alphaAt = [&](float u, float v) {
    // Bilinear sample of the atlas coverage.
    const float x = u * static_cast<float>(atlas.width) - 0.5f;
    // Texel centres lie at half positions, so 0.5 is taken off before splitting into a whole texel
    // and a fraction.
    const float y = v * static_cast<float>(atlas.height) - 0.5f;
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    auto at = [&](int px, int py) {
      px = std::clamp(px, 0, atlas.width - 1);
      py = std::clamp(py, 0, atlas.height - 1);
      return static_cast<float>(atlas.Pixel(px, py).a) / 255.0f;
    };
    const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
    const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
  };
  for (const GlyphQuad& q : font.Layout(text, topLeft.x, topLeft.y)) {
    // The quad is rounded outwards to whole pixels and cut to the canvas, so text may start or end
    // outside it.
    const int x0 = std::max(0, static_cast<int>(std::floor(q.x0)));
    const int x1 = std::min(canvas.Width(), static_cast<int>(std::ceil(q.x1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(q.y0)));
    const int y1 = std::min(canvas.Height(), static_cast<int>(std::ceil(q.y1)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        const float tu = (px - q.x0) / (q.x1 - q.x0), tv = (py - q.y0) / (q.y1 - q.y0);
        // Rounding outwards takes in pixels whose centres miss the quad; sampling there could pick
        // up a neighbouring glyph.
        if (tu < 0.0f || tu > 1.0f || tv < 0.0f || tv > 1.0f) continue;
        const float a = alphaAt(q.u0 + (q.u1 - q.u0) * tu, q.v0 + (q.v1 - q.v0) * tv);
        if (a > 0.0f) canvas.Blend(x, y, color, a);
      }
    }
  }
}

}  // namespace assets
