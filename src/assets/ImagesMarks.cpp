// ImagesMarks: cracks in the cockpit glass, bullet holes, record badges and the small white icons.
#include <array>
#include <numbers>
#include <vector>

#include "assets/ImagePainters.h"
#include "assets/Noise.h"

namespace assets::painters {

namespace {

// Paints small images by filling signed-distance shapes onto a Canvas from back to front; each
// image function then returns the canvas through ToImage. Crack is built in passes: CrackBranch
// walks outward drawing with CrackLine and reports where it meets the ring radii, and Crack then
// links those points into a web. Random variation comes from a local Lcg with a fixed seed, so
// adding, removing or reordering draws changes everything painted after them. The icons instead
// merge their parts with std::min into one distance and fill it once in white, so overlapping
// parts leave no inner edges.
constexpr float kPi = std::numbers::pi_v<float>;
const glm::vec4 kIconInk{1.0f, 1.0f, 1.0f, 1.0f};

// A straight crack line: a faint dark shadow under a bright hairline; only its bounding box is painted.
void CrackLine(Canvas& canvas, glm::vec2 a, glm::vec2 b, float width, float alpha) {
  // The margin has to hold half the stroke, the shadow offset and the soft edge, or the fill is
  // clipped. At width 2.2 it is 5.2 pixels, while the stroke reaches 1.1 from its line and the
  // shadow moves by at most 0.9.
  const float pad = width + 3.0f;
  const Rect area{std::min(a.x, b.x) - pad, std::min(a.y, b.y) - pad, std::max(a.x, b.x) + pad,
                  std::max(a.y, b.y) + pad};
  const glm::vec2 shift(0.8f, 0.9f);
  // Sampling at p - shift moves the shape by +shift, so the shadow falls to the right and below.
  // It must be filled before the hairline to stay under it.
  canvas.Fill([=](glm::vec2 p) { return sdf::Segment(p - shift, a, b, width * 0.5f); },
              glm::vec4(0, 0, 0, 0.25f * alpha), 1.0f, area);
  canvas.Fill([=](glm::vec2 p) { return sdf::Segment(p, a, b, width * 0.5f); }, glm::vec4(0.94f, 0.97f, 1.0f, alpha),
              1.0f, area);
}

// A crack wandering outward from `from` along `angle`; may fork. Records the point it reaches at
// each of the ring radii so the rings of the web can join neighbouring cracks.
void CrackBranch(Canvas& canvas, Lcg& rng, glm::vec2 center, glm::vec2 from, float angle, float length, float width,
                 int depth, const std::vector<float>& rings, std::vector<glm::vec2>* ringPoints) {
  const int steps = 7;
  const float step = length / steps;
  glm::vec2 p = from;
  std::size_t nextRing = 0;
  for (int i = 0; i < steps; ++i) {
    // The turn is added to the running angle, so the drift accumulates and the crack wanders
    // instead of trembling around one heading.
    angle += rng.Signed() * 0.28f;
    const glm::vec2 q = p + step * glm::vec2(std::cos(angle), std::sin(angle));
    // The width tapers from full on the first step to 0.4 of it on the last, where i is 6: 2.2
    // becomes 0.88.
    const float w = width * (1.0f - 0.7f * static_cast<float>(i) / steps);
    CrackLine(canvas, p, q, w, 0.85f);
    if (ringPoints != nullptr) {
      // A while loop, because one long step can pass several radii at once. The stored point is
      // the end of the step, at or just beyond the radius, and nextRing only moves forward, so the
      // first crossing counts. This needs rings in ascending order and ringPoints at least as long
      // as rings.
      while (nextRing < rings.size() && glm::length(q - center) >= rings[nextRing]) {
        (*ringPoints)[nextRing++] = q;
      }
    }
    // With depth at 0 the test stops before drawing a random number, so changing the depth also
    // shifts the random sequence that follows.
    if (depth > 0 && rng.Unit() < 0.22f) {
      const float fork = angle + (rng.Unit() < 0.5f ? -1.0f : 1.0f) * rng.Range(0.4f, 0.8f);
      // Forks pass nullptr so that only the main cracks supply web points. The smaller depth ends
      // the recursion.
      CrackBranch(canvas, rng, center, q, fork, length * rng.Range(0.25f, 0.45f), w * 0.8f, depth - 1, rings, nullptr);
    }
    p = q;
  }
}

// Medal colours: base metal and its dark edge.
struct MedalMetal {
  glm::vec3 base;
  glm::vec3 dark;
};

}  // namespace

// Severity must be 0 to 3, as it indexes the impact table unchecked. It also scales the rest:
// severity 2 gives 12 main cracks, 3 rings and a fork depth of 2.
Image Crack(int severity) {
  constexpr int kSize = 256;
  Canvas canvas(kSize, kSize);
  Lcg rng(1000u + static_cast<std::uint32_t>(severity) * 7u);
  constexpr std::array<glm::vec2, 4> kImpacts{{{0.45f, 0.42f}, {0.58f, 0.55f}, {0.38f, 0.58f}, {0.55f, 0.40f}}};
  const glm::vec2 center = kImpacts[static_cast<std::size_t>(severity)] * static_cast<float>(kSize);
  const int cracks = 6 + 3 * severity;
  std::vector<float> rings;
  // Ring k lies near 16 + 20k, so the first radii are about 36 and 56. A jitter of 3 cannot close
  // a gap of 20, which keeps the list ascending as CrackBranch requires.
  for (int k = 1; k <= 1 + severity; ++k)
    rings.push_back(16.0f + 20.0f * static_cast<float>(k) + rng.Range(-3.0f, 3.0f));
  // The -1 entries mean that a crack never got as far as that ring; the web loop tests x for this.
  std::vector<std::vector<glm::vec2>> reached(static_cast<std::size_t>(cracks),
                                              std::vector<glm::vec2>(rings.size(), glm::vec2(-1.0f)));
  for (int i = 0; i < cracks; ++i) {
    // Each crack starts within 0.3 of a slot from its even position, so neighbours begin at least
    // 0.4 of a slot apart and keep their order. With 6 cracks a slot is 60 degrees and the jitter
    // 18. The web relies on this when it takes crack i + 1 as the neighbour.
    const float angle = 2.0f * kPi * (static_cast<float>(i) + rng.Range(-0.3f, 0.3f)) / static_cast<float>(cracks);
    const float length = rng.Range(55.0f, 85.0f) + 12.0f * static_cast<float>(severity);
    CrackBranch(canvas, rng, center, center, angle, length, 2.2f, 1 + severity / 2, rings,
                &reached[static_cast<std::size_t>(i)]);
  }
  // The web: short bent links between neighbouring cracks at each ring.
  for (std::size_t k = 0; k < rings.size(); ++k) {
    for (int i = 0; i < cracks; ++i) {
      const glm::vec2 a = reached[static_cast<std::size_t>(i)][k];
      // The modulo joins the last crack to the first, so the ring can close.
      const glm::vec2 b = reached[static_cast<std::size_t>((i + 1) % cracks)][k];
      // Draws above 0.75 leave a link out, which keeps the web broken. The number is drawn only
      // when both points exist.
      if (a.x < 0.0f || b.x < 0.0f || rng.Unit() > 0.75f) continue;
      // a + b - 2 * center is twice the vector from the impact to the midpoint, so the bend runs
      // along the radius. A Signed value of 1 moves the midpoint outward by 8 percent of its
      // distance: 4 pixels at 50.
      const glm::vec2 mid = (a + b) * 0.5f + (a + b - 2.0f * center) * 0.04f * rng.Signed();
      CrackLine(canvas, a, mid, 1.1f, 0.7f);
      CrackLine(canvas, mid, b, 1.1f, 0.7f);
    }
  }
  // Crushed glass at the point of impact.
  const float crush = 5.0f + 2.0f * static_cast<float>(severity);
  canvas.Fill([=](glm::vec2 p) { return sdf::Circle(p, center, crush); }, glm::vec4(0.95f, 0.97f, 1.0f, 0.55f), 3.0f);
  for (int i = 0; i < 8 + 4 * severity; ++i) {
    const float a = rng.Range(0.0f, 2.0f * kPi);
    const glm::vec2 at = center + rng.Range(crush, crush * 2.5f) * glm::vec2(std::cos(a), std::sin(a));
    // Turning by 1.3 radians, about 74 degrees, from the outward direction lays the splinters
    // nearly across the radius instead of extending the cracks.
    CrackLine(canvas, at, at + rng.Range(2.0f, 5.0f) * glm::vec2(std::cos(a + 1.3f), std::sin(a + 1.3f)), 1.0f, 0.7f);
  }
  return canvas.ToImage();
}

// Layers run from back to front: scorch, scratches, torn rim, then the dark hole, each covering
// the inner part of what came before.
Image BulletHole() {
  constexpr int kSize = 64;
  Canvas canvas(kSize, kSize);
  const glm::vec2 c = canvas.Center();
  Lcg rng(4242u);
  canvas.Fill([=](glm::vec2 p) { return sdf::Circle(p, c, 17.0f); }, glm::vec4(0, 0, 0, 0.3f), 10.0f);  // scorch
  for (int i = 0; i < 7; ++i) {
    const float a = 2.0f * kPi * (static_cast<float>(i) + rng.Range(-0.3f, 0.3f)) / 7.0f;
    const glm::vec2 dir(std::cos(a), std::sin(a));
    // Scratches start at radius 12, beneath the rim's points at 13 to 16, so where they meet a
    // point the later rim fill hides their inner ends.
    const glm::vec2 from = c + dir * 12.0f, to = c + dir * rng.Range(21.0f, 28.0f);
    canvas.Line(from, to, 0.6f, glm::vec4(0.85f, 0.86f, 0.88f, 0.7f));
  }
  // Torn rim: an irregular star of bent metal.
  std::vector<glm::vec2> rim;
  for (int i = 0; i < 14; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 14.0f;
    // Even corners reach out and odd ones fall back. The two ranges do not overlap, so the 14
    // corners always form 7 distinct points.
    const float r = (i % 2 == 0) ? rng.Range(13.0f, 16.0f) : rng.Range(9.5f, 11.0f);
    rim.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  canvas.Fill([&](glm::vec2 p) { return sdf::Polygon(p, rim); },
              Metal(c, 16.0f, glm::vec3(0.55f, 0.56f, 0.58f), 0.6f, false));
  // The hole's radius of 7.5 is below the smallest rim corner at 9.5, so at least 2 pixels of
  // metal remain around it.
  canvas.Fill([=](glm::vec2 p) { return sdf::Circle(p, c, 7.5f); }, glm::vec4(0.02f, 0.02f, 0.02f, 1.0f));
  return canvas.ToImage();
}

// Kind must be 0 to 4. It picks the ribbon colours, and the metal up to gold; kind 3 switches to
// the star medal and kind 4 adds the wreath.
Image Badge(int kind) {
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize);
  constexpr std::array<MedalMetal, 3> kMetals{{
      {{0.78f, 0.50f, 0.25f}, {0.40f, 0.22f, 0.08f}},  // bronze
      {{0.80f, 0.82f, 0.86f}, {0.38f, 0.40f, 0.44f}},  // silver
      {{0.98f, 0.78f, 0.25f}, {0.55f, 0.36f, 0.05f}},  // gold
  }};
  // Kinds 2, 3 and 4 all share gold. The clamp works only at the top, so a negative kind would
  // still index outside the table.
  const MedalMetal metal = kMetals[static_cast<std::size_t>(std::min(kind, 2))];
  constexpr std::array<std::pair<glm::vec3, glm::vec3>, 5> kRibbons{{
      {{0.15f, 0.30f, 0.70f}, {0.80f, 0.15f, 0.12f}},
      {{0.10f, 0.45f, 0.25f}, {0.95f, 0.95f, 0.95f}},
      {{0.75f, 0.10f, 0.10f}, {0.98f, 0.80f, 0.20f}},
      {{0.10f, 0.15f, 0.40f}, {0.98f, 0.80f, 0.20f}},
      {{0.55f, 0.05f, 0.10f}, {0.95f, 0.95f, 0.95f}},
  }};
  const auto [ribbonA, ribbonB] = kRibbons[static_cast<std::size_t>(kind)];
  const glm::vec2 c{64.0f, 78.0f};
  // Ribbon: two tails that cross behind the medal, each with a stripe.
  const std::array<glm::vec2, 4> left{{{30, 2}, {54, 2}, {74, 70}, {54, 76}}};
  const std::array<glm::vec2, 4> right{{{74, 2}, {98, 2}, {74, 76}, {54, 70}}};
  const std::array<glm::vec2, 4> leftStripe{{{39, 2}, {45, 2}, {64, 72}, {60, 73}}};
  const std::array<glm::vec2, 4> rightStripe{{{83, 2}, {89, 2}, {68, 73}, {64, 72}}};
  // The left tail goes first and is darkened to 0.85, so the right tail reads as lying over it
  // where they cross.
  canvas.Fill([&](glm::vec2 p) { return sdf::Polygon(p, left); }, Rgba(ribbonA * 0.85f));
  canvas.Fill([&](glm::vec2 p) { return sdf::Polygon(p, leftStripe); }, Rgba(ribbonB * 0.85f));
  canvas.Fill([&](glm::vec2 p) { return sdf::Polygon(p, right); }, Rgba(ribbonA));
  canvas.Fill([&](glm::vec2 p) { return sdf::Polygon(p, rightStripe); }, Rgba(ribbonB));
  // Painted after the ribbon and before the metal, so that the shadow falls on the ribbon and the
  // medal covers its middle.
  DiscShadow(canvas, c, 40.0f);
  if (kind == 3) {
    // Eight-pointed star medal with a red enamel centre.
    const auto rays = sdf::StarPoints(c, 44.0f, 28.0f, 8);
    const auto small = sdf::StarPoints(c, 13.0f, 5.5f, 5);
    canvas.Fill([&](glm::vec2 p) { return sdf::Polygon(p, rays); }, Metal(c, 44.0f, metal.base, 0.5f));
    canvas.Fill([=](glm::vec2 p) { return sdf::Circle(p, c, 20.0f); },
                Dome(c, 20.0f, {0.95f, 0.35f, 0.3f}, {0.45f, 0.03f, 0.03f}));
    canvas.Fill([&](glm::vec2 p) { return sdf::Polygon(p, small); }, Rgba(metal.base));
  } else {
    canvas.Fill([=](glm::vec2 p) { return sdf::Circle(p, c, 40.0f); }, Metal(c, 40.0f, metal.base, 0.5f));
    canvas.Fill([=](glm::vec2 p) { return sdf::Circle(p, c, 32.0f); }, Metal(c, 32.0f, metal.base, 0.5f, false));
    canvas.Fill([=](glm::vec2 p) { return sdf::Ring(p, c, 32.0f, 1.0f); }, Rgba(metal.dark, 0.8f));
    if (kind == 4) {
      // Laurel wreath round the rim.
      for (int i = 0; i < 16; ++i) {
        // Dividing by 15 puts leaves at both ends of the sweep, from 0.65 pi to 2.35 pi. That
        // leaves a gap of 54 degrees centred on +y, the bottom of the medal.
        const float a = kPi * (0.15f + 1.7f * static_cast<float>(i) / 15.0f) + kPi * 0.5f;
        const glm::vec2 at = c + 26.0f * glm::vec2(std::cos(a), std::sin(a));
        // Each leaf is one ellipse sampled in a frame turned about its own centre. The 8 pixel box
        // holds the 6 pixel long radius at whatever angle, with 2 to spare for the edge.
        canvas.Fill(
            [=](glm::vec2 p) {
              return sdf::Ellipse(sdf::Rotate(p, at, -a), at, {3.0f, 6.0f});
            },
            Rgba(metal.dark * 1.2f), 1.0f, Rect{at.x - 8.0f, at.y - 8.0f, at.x + 8.0f, at.y + 8.0f});
      }
    }
    // Leaves are centred at radius 26 and reach in no further than 20, so the wreathed star
    // shrinks to 17 to stay clear of them.
    const float star = kind == 4 ? 17.0f : 22.0f;
    const auto points = sdf::StarPoints(c, star, star * 0.42f, 5);
    // The negative offset on p moves this dark copy right and down by 1 and 1.5, where it shows as
    // a shadow beside the star filled next.
    canvas.Fill([&](glm::vec2 p) { return sdf::Polygon(p + glm::vec2(-1.0f, -1.5f), points); }, Rgba(metal.dark));
    canvas.Fill([&](glm::vec2 p) { return sdf::Polygon(p, points); }, Metal(c, star, metal.base * 1.05f, 0.6f));
  }
  // Comes last so that the gloss lies over the star and rim alike.
  Highlight(canvas, c, 40.0f, 0.35f);
  return canvas.ToImage();
}

Image IconShip() {
  Canvas canvas(64, 64);
  const std::array<glm::vec2, 4> hull{{{4, 38}, {60, 36}, {53, 48}, {11, 48}}};
  canvas.Fill(
      [&](glm::vec2 p) {
        float d = sdf::Polygon(p, hull);
        d = std::min(d, sdf::Box(p, {30, 33}, {12, 4}));             // deckhouse
        d = std::min(d, sdf::Box(p, {38, 26}, {5, 4}));              // bridge
        d = std::min(d, sdf::Box(p, {26, 24}, {3, 6}));              // funnel
        d = std::min(d, sdf::Segment(p, {44, 12}, {44, 30}, 1.2f));  // mast
        d = std::min(d, sdf::Segment(p, {50, 33}, {57, 31}, 1.3f));  // forward gun
        d = std::min(d, sdf::Box(p, {49, 34}, {3, 2.5f}));
        return d;
      },
      kIconInk);
  return canvas.ToImage();
}

// Seen from above with the nose up: the propeller bar is at y 6 and the tailplane at y 50 to 56.
Image IconAircraft() {
  Canvas canvas(64, 64);
  const std::array<glm::vec2, 4> wing{{{3, 27}, {61, 27}, {58, 35}, {6, 35}}};
  const std::array<glm::vec2, 4> tail{{{20, 50}, {44, 50}, {42, 56}, {22, 56}}};
  canvas.Fill(
      [&](glm::vec2 p) {
        float d = sdf::Segment(p, {32, 10}, {32, 56}, 4.5f);
        d = std::min({d, sdf::Polygon(p, wing), sdf::Polygon(p, tail)});
        return std::min(d, sdf::Segment(p, {22, 6}, {42, 6}, 1.5f));  // propeller
      },
      kIconInk);
  return canvas.ToImage();
}

Image IconSubmarine() {
  Canvas canvas(64, 64);
  const std::array<glm::vec2, 3> fin{{{5, 32}, {12, 38}, {5, 46}}};
  canvas.Fill(
      [&](glm::vec2 p) {
        float d = sdf::Ellipse(p, {33, 40}, {27, 7});
        d = std::min(d, sdf::RoundBox(p, {33, 31}, {6, 5}, 2.0f));   // conning tower
        d = std::min(d, sdf::Segment(p, {36, 14}, {36, 28}, 1.2f));  // periscope
        // Shares its start with the top of the periscope tube, which forms the bent head.
        d = std::min(d, sdf::Segment(p, {36, 14}, {40, 14}, 1.2f));
        return std::min(d, sdf::Polygon(p, fin));
      },
      kIconInk);
  return canvas.ToImage();
}

Image IconTorpedo() {
  Canvas canvas(64, 64);
  // The fins mirror each other about the body axis at y 32: 22 pairs with 42, and 29 with 35.
  // Change both together.
  const std::array<glm::vec2, 3> upper{{{14, 32}, {6, 22}, {18, 29}}};
  const std::array<glm::vec2, 3> lower{{{14, 32}, {6, 42}, {18, 35}}};
  canvas.Fill(
      [&](glm::vec2 p) {
        const float body = sdf::Segment(p, {16, 32}, {52, 32}, 6.0f);
        const float prop = sdf::Segment(p, {6, 26}, {6, 38}, 1.5f);
        return std::min({body, sdf::Polygon(p, upper), sdf::Polygon(p, lower), prop});
      },
      kIconInk);
  return canvas.ToImage();
}

Image IconClock() {
  Canvas canvas(64, 64);
  const glm::vec2 c{32, 34};
  canvas.Fill(
      [=](glm::vec2 p) {
        float d = sdf::Ring(p, c, 24.0f, 3.0f);
        d = std::min(d, sdf::Segment(p, c, c + glm::vec2(0, -16), 2.2f));
        // This hand is about 12 long and points near four, against 16 for the one at twelve.
        d = std::min(d, sdf::Segment(p, c, c + glm::vec2(11, 5), 2.0f));
        d = std::min(d, sdf::Box(p, {32, 6}, {5, 3}));  // crown
        for (int i = 0; i < 12; ++i) {
          const float a = kPi * static_cast<float>(i) / 6.0f;
          // Using sin for x and -cos for y starts at the top and runs clockwise: i = 3 gives an
          // offset of (17, 0), three o'clock.
          d = std::min(d, sdf::Circle(p, c + 17.0f * glm::vec2(std::sin(a), -std::cos(a)), 1.3f));
        }
        return d;
      },
      kIconInk);
  return canvas.ToImage();
}

Image IconBullets() {
  Canvas canvas(64, 64);
  canvas.Fill(
      [](glm::vec2 p) {
        // Starts far outside, so the first min takes the first shape's distance.
        float d = 1e9f;
        for (float x : {16.0f, 32.0f, 48.0f}) {
          d = std::min(d, sdf::RoundBox(p, {x, 42}, {5.5f, 14}, 1.5f));  // case
          d = std::min(d, sdf::Ellipse(p, {x, 26}, {4.5f, 11}));         // bullet
          // The max with a negated distance cuts the groove out. It must follow both min calls, or
          // the case and bullet would fill it again. A groove reaches at most 7 from its x and the
          // rounds stand 16 apart, so the neighbours are untouched.
          d = std::max(d, -sdf::Box(p, {x, 29}, {7, 0.8f}));             // groove between them
        }
        return d;
      },
      kIconInk);
  return canvas.ToImage();
}

}  // namespace assets::painters
