// ImagesScenery: the sea, the sky, metal plate and the soft effect sprites (smoke, fire, spray).
#include <numbers>
#include <vector>

#include "assets/ImagePainters.h"
#include "assets/Noise.h"

namespace assets::painters {

namespace {

// Computes textures and sprites pixel by pixel with Canvas::Generate, adding shape fills where
// hard detail is needed. For the sea, SeaHeights builds a repeating height table, and SeaSlope and
// SeaNormalAt derive normals from it. SeaWaves and SeaNormal each rebuild that same table, so
// shading and normal map line up without sharing state. Smoke and fire share Puff and differ in
// seed and in the function that turns falloff and noise into colour.
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr int kSeaSize = 256;

// Wave height over the unit square, periodic in u and v: integer wave numbers and tileable noise,
// so the sea texture and its normal map both repeat without a seam.
std::vector<float> SeaHeights() {
  struct Wave {
    // ku and kv count the waves across the texture and must stay whole numbers although they are
    // floats. With ku = 3 the angle grows by three full turns from u = 0 to 1, so both edges
    // match; 3.5 would show a seam.
    float ku, kv, amplitude, phase;
  };
  constexpr Wave kWaves[] = {
      {3, 1, 0.30f, 0.3f}, {-2, 4, 0.22f, 1.7f}, {5, -3, 0.14f, 4.1f}, {1, 7, 0.10f, 2.2f}, {-7, 5, 0.06f, 5.0f}};
  std::vector<float> h(static_cast<std::size_t>(kSeaSize) * kSeaSize);
  for (int y = 0; y < kSeaSize; ++y) {
    for (int x = 0; x < kSeaSize; ++x) {
      // Dividing by the size, not the size minus one, makes column 256 equal column 0, so the edge
      // column is not repeated when tiles meet.
      const float u = static_cast<float>(x) / kSeaSize, v = static_cast<float>(y) / kSeaSize;
      float sum = 0.0f;
      for (const Wave& w : kWaves) sum += w.amplitude * std::sin(kTau * (w.ku * u + w.kv * v) + w.phase);
      // Taking off 0.5 lets the noise lower the surface as well as raise it.
      sum += 0.6f * (TileFbm(u, v, 8, 4, 77u) - 0.5f);
      h[static_cast<std::size_t>(y) * kSeaSize + static_cast<std::size_t>(x)] = sum;
    }
  }
  return h;
}

float HeightAt(const std::vector<float>& h, int x, int y) {
  // The remainder of a negative int is negative in C++, hence the added size and second modulo: -1
  // becomes 255, and 256 becomes 0. Slopes at the border depend on this wrap.
  x = (x % kSeaSize + kSeaSize) % kSeaSize;
  y = (y % kSeaSize + kSeaSize) % kSeaSize;
  return h[static_cast<std::size_t>(y) * kSeaSize + static_cast<std::size_t>(x)];
}

int Pixel(glm::vec2 p) {
  // The cast drops the fraction, so 12.5 gives texel 12. It matches rounding down only for
  // coordinates that are not negative.
  return static_cast<int>(p.x);
}
int Row(glm::vec2 p) {
  return static_cast<int>(p.y);
}

// Soft round puff with a noisy edge; `shade(t, n)` turns the falloff t (1 at the centre, 0 at the
// rim) and the noise value n into a colour.
template <class Shade>
Image Puff(int size, std::uint32_t seed, const Shade& shade) {
  Canvas canvas(size, size);
  const glm::vec2 c = canvas.Center();
  // At size 128 the radius is 58.9, which leaves about 5 clear pixels on each side.
  const float radius = static_cast<float>(size) * 0.46f;
  canvas.Generate([&](glm::vec2 p) {
    const glm::vec2 uv = p / canvas.Size();
    const float n = TileFbm(uv.x, uv.y, 4, 4, seed);
    const float r = glm::length(p - c) / radius;
    // Noise changes how fast the puff fades: with n = 1 it ends at r = 0.8, while with n = 0 t is
    // still 0.2 at r = 1.
    const float t = glm::clamp(1.0f - r * (0.8f + 0.45f * n), 0.0f, 1.0f);
    // Cuts off what low noise would leave visible beyond the radius, so the sprite has no square
    // border.
    return r >= 1.0f ? glm::vec4(0.0f) : shade(t, n);
  });
  return canvas.ToImage();
}

// Slope of the wave field at a texel, in height per texture width.
glm::vec2 SeaSlope(const std::vector<float>& h, int x, int y) {
  // The two samples lie 2/256 of the texture apart, so dividing by that distance means multiplying
  // by 128. A height difference of 0.02 gives a slope of 2.56.
  return {(HeightAt(h, x + 1, y) - HeightAt(h, x - 1, y)) * kSeaSize * 0.5f,
          (HeightAt(h, x, y + 1) - HeightAt(h, x, y - 1)) * kSeaSize * 0.5f};
}

constexpr float kSeaNormalStrength = 0.03f;  // keeps the waves gentle under the sun

glm::vec3 SeaNormalAt(const std::vector<float>& h, int x, int y) {
  const glm::vec2 slope = SeaSlope(h, x, y) * kSeaNormalStrength;
  // A surface rising along x leans back towards -x, hence the minus signs. The fixed z of 1 keeps
  // the normal pointing out of the surface.
  return glm::normalize(glm::vec3(-slope.x, -slope.y, 1.0f));
}

}  // namespace

Image SeaWaves() {
  const std::vector<float> h = SeaHeights();
  const glm::vec3 deep{0.03f, 0.15f, 0.27f}, mid{0.08f, 0.30f, 0.43f}, foam{0.62f, 0.76f, 0.80f};
  const glm::vec3 sun = glm::normalize(glm::vec3(-0.4f, -0.5f, 0.75f));
  Canvas canvas(kSeaSize, kSeaSize);
  canvas.Generate([&](glm::vec2 p) {
    const int x = Pixel(p), y = Row(p);
    // Moves height 0 to 0.5, and the clamp holds extreme crests and troughs within the colour
    // ramp.
    const float t = glm::clamp(HeightAt(h, x, y) * 0.55f + 0.5f, 0.0f, 1.0f);
    glm::vec3 c = glm::mix(deep, mid, glm::smoothstep(0.15f, 0.85f, t));
    // Lit like the normal map, so the two agree; thin bright ridges of tileable noise for glints.
    c *= 0.7f + 0.45f * std::max(0.0f, glm::dot(SeaNormalAt(h, x, y), sun));
    // Peaks at 1 where the noise crosses 0.5 and falls off on both sides, which turns smooth noise
    // into thin lines.
    const float ridge = 1.0f - std::abs(TileFbm(p.x / kSeaSize, p.y / kSeaSize, 8, 2, 91u) - 0.5f) * 2.0f;
    const float r2 = ridge * ridge, r4 = r2 * r2;
    // The eighth power keeps only the line's core: a ridge of 0.9 gives 0.43, but 0.5 gives 0.004.
    // The second term adds foam on crests, from a height of about 0.55 up.
    c = glm::mix(c, foam, r4 * r4 * 0.22f + glm::smoothstep(0.80f, 0.98f, t) * 0.55f);
    return glm::vec4(glm::min(c, glm::vec3(1.0f)), 1.0f);
  });
  return canvas.ToImage();
}

Image SeaNormal() {
  const std::vector<float> h = SeaHeights();
  Canvas canvas(kSeaSize, kSeaSize);
  // Packs components from -1..1 into 0..1, so flat water is stored as (0.5, 0.5, 1).
  canvas.Generate([&](glm::vec2 p) { return glm::vec4(SeaNormalAt(h, Pixel(p), Row(p)) * 0.5f + 0.5f, 1.0f); });
  return canvas.ToImage();
}

Image Sky() {
  const glm::vec3 zenith{0.15f, 0.32f, 0.60f}, horizon{0.80f, 0.87f, 0.92f};
  Canvas canvas(64, 256);
  canvas.Generate([&](glm::vec2 p) {
    const float t = p.y / 256.0f;
    // Row 0 is the zenith. The power holds the blue longer: halfway down, the mix is only 0.29 of
    // the way to the horizon colour.
    glm::vec3 c = glm::mix(zenith, horizon, std::pow(t, 1.8f));
    c += glm::vec3(0.06f, 0.05f, 0.03f) * glm::smoothstep(0.85f, 1.0f, t);  // haze over the water
    return glm::vec4(glm::min(c, glm::vec3(1.0f)), 1.0f);
  });
  return canvas.ToImage();
}

Image Panel() {
  constexpr int kSize = 256;
  const glm::vec3 base{0.42f, 0.44f, 0.46f};
  Canvas canvas(kSize, kSize);
  canvas.Generate([&](glm::vec2 p) {
    const int row = Row(p);
    // The hash depends on the row alone, so the tint runs straight across like brushed metal.
    // Dropping 8 of 32 bits leaves 24, which a float holds exactly, and dividing by 2^24 gives 0
    // to just under 1.
    const float streak = static_cast<float>(Hash(row, 0, 5u) >> 8) / 16777216.0f - 0.5f;
    const float wave = TileNoise(p.x / kSize, static_cast<float>(row) / kSize, 8, 9u) - 0.5f;
    const float k = 1.0f + 0.05f * streak + 0.08f * wave;
    return glm::vec4(glm::clamp(base * k, 0.0f, 1.0f), 1.0f);
  });
  // Bevelled edge: light on the top and left, shadow on the bottom and right.
  const float bevel = 6.0f;
  canvas.Fill([&](glm::vec2 p) { return std::min(p.x, p.y) - bevel; }, glm::vec4(1, 1, 1, 0.22f));
  // Filled after the light edge, so the shadow lies on top in the two corners where the strips
  // overlap.
  canvas.Fill([&](glm::vec2 p) { return std::min(kSize - p.x, kSize - p.y) - bevel; }, glm::vec4(0, 0, 0, 0.3f));
  const float inset = 16.0f;
  for (glm::vec2 at : {glm::vec2(inset, inset), glm::vec2(kSize - inset, inset), glm::vec2(inset, kSize - inset),
                       glm::vec2(kSize - inset, kSize - inset)}) {
    DiscShadow(canvas, at, 5.5f);
    canvas.Fill([=](glm::vec2 q) { return sdf::Circle(q, at, 5.0f); }, Dome(at, 5.0f, base * 1.6f, base * 0.55f));
  }
  return canvas.ToImage();
}

Image White() {
  Canvas canvas(64, 64, glm::vec4(1.0f));
  return canvas.ToImage();
}

Image SmokePuff() {
  return Puff(128, 31u, [](float t, float n) {
    const glm::vec3 c = glm::vec3(0.42f + 0.25f * n);
    return glm::vec4(c, glm::smoothstep(0.0f, 0.6f, t) * 0.85f);
  });
}

Image FirePuff() {
  return Puff(128, 47u, [](float t, float n) {
    const float heat = glm::clamp(t * (0.8f + 0.5f * n), 0.0f, 1.0f);
    glm::vec3 c =
        glm::mix(glm::vec3(0.65f, 0.08f, 0.02f), glm::vec3(1.0f, 0.52f, 0.08f), glm::smoothstep(0.1f, 0.45f, heat));
    // This blend starts at a heat of 0.55, after the first ends at 0.45, which leaves a band of
    // pure orange between the red edge and the pale core.
    c = glm::mix(c, glm::vec3(1.0f, 0.95f, 0.65f), glm::smoothstep(0.55f, 0.9f, heat));
    return glm::vec4(c, glm::smoothstep(0.0f, 0.3f, t));
  });
}

Image Splash() {
  constexpr int kSize = 128;
  Canvas canvas(kSize, kSize);
  Lcg rng(2024u);
  const glm::vec4 spray{0.90f, 0.95f, 1.0f, 0.85f};
  const glm::vec2 foot{64.0f, 108.0f};
  // Jets thrown up and out from the point of impact, with drops at their tips.
  for (int i = 0; i < 11; ++i) {
    // Spreads the 11 jets evenly from -0.9 to 0.9 radians, where 0 is straight up, and then adds a
    // little jitter.
    const float angle = (static_cast<float>(i) / 10.0f - 0.5f) * 1.8f + rng.Signed() * 0.08f;
    // Outer jets are shorter: at 0.9 radians the length is cut to about 0.69.
    const float length = rng.Range(42.0f, 88.0f) * (1.0f - 0.35f * std::abs(angle));
    const glm::vec2 tip = foot + length * glm::vec2(std::sin(angle), -std::cos(angle));
    const float width = rng.Range(3.0f, 6.0f);
    canvas.Fill(
        [=](glm::vec2 p) {
          const glm::vec2 ba = tip - foot;
          // h is the nearest position along the jet, 0 at the foot and 1 at the tip. The radius
          // then shrinks with it to a quarter: 4 at the foot becomes 1 at the tip.
          const float h = glm::clamp(glm::dot(p - foot, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
          return glm::length(p - foot - ba * h) - width * (1.0f - 0.75f * h);
        },
        spray, 2.0f);
    for (int k = 0; k < 3; ++k) {
      const glm::vec2 drop = tip + glm::vec2(rng.Signed() * 8.0f, -rng.Range(2.0f, 12.0f));
      const float r = rng.Range(1.5f, 3.5f);
      canvas.Fill([=](glm::vec2 p) { return sdf::Circle(p, drop, r); }, spray, 1.5f);
    }
  }
  // Painted last to hide where the jets meet at the foot.
  canvas.Fill([&](glm::vec2 p) { return sdf::Ellipse(p, foot, {34.0f, 12.0f}); }, glm::vec4(1, 1, 1, 0.9f), 4.0f);
  return canvas.ToImage();
}

Image Spark() {
  constexpr int kSize = 64;
  Canvas canvas(kSize, kSize);
  const glm::vec2 c = canvas.Center();
  canvas.Generate([&](glm::vec2 p) {
    const glm::vec2 d = glm::abs(p - c);
    const float r = glm::length(p - c);
    const float core = std::exp(-r * r / (2.0f * 5.0f * 5.0f));
    // Each product is narrow across one axis and long along the other, and their sum makes a
    // four-pointed cross.
    const float rays = std::exp(-d.y / 1.3f) * std::exp(-d.x / 11.0f) + std::exp(-d.x / 1.3f) * std::exp(-d.y / 11.0f);
    // Reaches zero at radius 31, just inside the 32 pixel half-width, so the long rays are not cut
    // off at the border.
    const float fade = glm::clamp(1.0f - r / 31.0f, 0.0f, 1.0f);
    const float a = glm::clamp((core + 0.8f * rays) * fade, 0.0f, 1.0f);
    const glm::vec3 col = glm::mix(glm::vec3(1.0f, 0.78f, 0.35f), glm::vec3(1.0f, 1.0f, 0.92f), core);
    return glm::vec4(col, a);
  });
  return canvas.ToImage();
}

}  // namespace assets::painters
