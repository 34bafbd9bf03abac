#include "assets/Icon.h"

#include <algorithm>
#include <array>

#include "assets/Canvas.h"

namespace assets {

namespace {

// The page's own colours: its dark night blue and the sight's amber.
constexpr glm::vec4 kNight{0.043f, 0.086f, 0.133f, 1.0f};
constexpr glm::vec4 kSky{0.16f, 0.33f, 0.52f, 1.0f};
constexpr glm::vec4 kSea{0.075f, 0.2f, 0.33f, 1.0f};
constexpr glm::vec4 kShip{0.03f, 0.05f, 0.08f, 1.0f};
constexpr glm::vec4 kAmber{0.95f, 0.84f, 0.54f, 1.0f};

}  // namespace

Image PaintIcon(int size) {
  size = std::max(1, size);
  const float s = static_cast<float>(size);
  Canvas canvas(size, size, kNight);
  // Everything is laid out on a unit square; the edge stays about a pixel wide at every size.
  const auto at = [s](float x, float y) { return glm::vec2(x, y) * s; };
  const float edge = 1.0f;
  const float horizon = 0.58f;
  canvas.Fill([&](glm::vec2 p) { return sdf::Box(p, at(0.5f, horizon * 0.5f), at(0.5f, horizon * 0.5f)); }, kSky, edge);
  canvas.Fill(
      [&](glm::vec2 p) { return sdf::Box(p, at(0.5f, (1.0f + horizon) * 0.5f), at(0.5f, (1.0f - horizon) * 0.5f)); },
      kSea, edge);
  // A ship on the horizon: hull, deck house, funnel.
  const std::array<glm::vec2, 4> hull = {at(0.27f, horizon - 0.055f), at(0.75f, horizon - 0.055f),
                                         at(0.70f, horizon + 0.012f), at(0.31f, horizon + 0.012f)};
  canvas.Fill(
      [&](glm::vec2 p) {
        float d = sdf::Polygon(p, hull);
        d = sdf::Union(d, sdf::Box(p, at(0.47f, horizon - 0.085f), at(0.11f, 0.035f)));
        d = sdf::Union(d, sdf::Box(p, at(0.52f, horizon - 0.14f), at(0.03f, 0.04f)));
        return d;
      },
      kShip, edge);
  // The sight: a ring and four ticks pointing at its centre, with a dot.
  const glm::vec2 c = at(0.5f, 0.5f);
  const float ring = 0.3f * s, thick = std::max(0.6f, 0.028f * s);
  canvas.Fill(
      [&](glm::vec2 p) {
        float d = sdf::Ring(p, c, ring, thick);
        const float inner = 0.12f * s, outer = 0.4f * s;
        d = sdf::Union(d, sdf::Segment(p, c + glm::vec2(inner, 0), c + glm::vec2(outer, 0), thick));
        d = sdf::Union(d, sdf::Segment(p, c - glm::vec2(inner, 0), c - glm::vec2(outer, 0), thick));
        d = sdf::Union(d, sdf::Segment(p, c + glm::vec2(0, inner), c + glm::vec2(0, outer), thick));
        d = sdf::Union(d, sdf::Segment(p, c - glm::vec2(0, inner), c - glm::vec2(0, outer), thick));
        return sdf::Union(d, sdf::Circle(p, c, thick * 1.4f));
      },
      kAmber, edge);
  return canvas.ToImage();
}

}  // namespace assets
