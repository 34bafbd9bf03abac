#include "assets/Icon.h"

#include <algorithm>
#include <cstdint>

#include <glm/glm.hpp>

#include "assets/ImageCatalogue.h"
#include "content/ImageNames.h"

namespace assets {

namespace {

namespace in = content::image_names;

// A picture of the catalogue sampled at a point of [0, 1]², bilinear, straight alpha.
glm::vec4 Sample(const Image& image, glm::vec2 uv) {
  const glm::vec2 p = uv * glm::vec2(image.width, image.height) - 0.5f;
  const glm::ivec2 a = glm::ivec2(glm::floor(p));
  const glm::vec2 f = p - glm::floor(p);
  const auto at = [&](int x, int y) {
    x = std::clamp(x, 0, image.width - 1);
    y = std::clamp(y, 0, image.height - 1);
    return glm::vec4(image.Pixel(x, y)) / 255.0f;
  };
  return glm::mix(glm::mix(at(a.x, a.y), at(a.x + 1, a.y), f.x), glm::mix(at(a.x, a.y + 1), at(a.x + 1, a.y + 1), f.x),
                  f.y);
}

// The icon: the game's sky over its sea, a ship on the horizon, and the gun's sight over it.
std::optional<Image> Paint(int size) {
  const std::optional<Image> sea = BuildImage(in::kSeaWaves);
  const std::optional<Image> sky = BuildImage(in::kSky);
  const std::optional<Image> ship = BuildImage(in::kIconShip);
  const std::optional<Image> sight = BuildImage(in::kSight);
  if (!sea || !sky || !ship || !sight) return std::nullopt;
  Image icon;
  icon.width = icon.height = size;
  icon.pixels.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const float horizon = 0.56f;
  glm::vec4 seaColour(0.0f);
  for (int y = 0; y < sea->height; ++y) {
    for (int x = 0; x < sea->width; ++x) seaColour += glm::vec4(sea->Pixel(x, y)) / 255.0f;
  }
  seaColour /= static_cast<float>(sea->width * sea->height);
  const auto over = [](glm::vec4 under, glm::vec4 top) {
    return glm::vec4(glm::mix(glm::vec3(under), glm::vec3(top), top.a), 1.0f);
  };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::vec2 uv = (glm::vec2(x, y) + 0.5f) / static_cast<float>(size);
      glm::vec4 c;
      if (uv.y < horizon) {
        c = Sample(*sky, {0.5f, 0.35f + 0.65f * uv.y / horizon});
      } else {
        // The sea's own colour, darker toward the viewer: smooth, so that the icon stays small.
        const float depth = (uv.y - horizon) / (1.0f - horizon);
        c = seaColour * glm::vec4(glm::vec3(1.0f - 0.45f * depth), 1.0f);
      }
      const glm::vec2 shipUv = (uv - glm::vec2(0.22f, horizon - 0.3f)) / 0.56f;
      if (shipUv.x >= 0 && shipUv.y >= 0 && shipUv.x <= 1 && shipUv.y <= 1) {
        glm::vec4 s = Sample(*ship, shipUv);
        s = glm::vec4(glm::vec3(0.12f, 0.14f, 0.18f), s.a);  // a dark shape against the sky
        c = over(c, s);
      }
      const glm::vec2 sightUv = (uv - 0.5f) / 0.86f + 0.5f;
      if (sightUv.x >= 0 && sightUv.y >= 0 && sightUv.x <= 1 && sightUv.y <= 1) {
        glm::vec4 s = Sample(*sight, sightUv);
        s = glm::vec4(glm::vec3(1.0f, 0.78f, 0.25f) * glm::vec3(s), s.a);
        c = over(c, s);
      }
      const glm::u8vec4 out(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
      std::uint8_t* p = &icon.pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      p[0] = out.r;
      p[1] = out.g;
      p[2] = out.b;
      p[3] = 255;
    }
  }
  return icon;
}

// The mean of each k x k block of a picture k times the size: a small icon keeps the sight's thin
// lines, which sampling at its own size would miss.
Image Reduce(const Image& big, int k) {
  Image small;
  small.width = big.width / k;
  small.height = big.height / k;
  small.pixels.resize(static_cast<size_t>(small.width) * static_cast<size_t>(small.height) * 4);
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      glm::vec4 sum(0.0f);
      for (int j = 0; j < k; ++j) {
        for (int i = 0; i < k; ++i) sum += glm::vec4(big.Pixel(x * k + i, y * k + j));
      }
      const glm::u8vec4 mean(sum / static_cast<float>(k * k) + 0.5f);
      std::uint8_t* p =
          &small.pixels[(static_cast<size_t>(y) * static_cast<size_t>(small.width) + static_cast<size_t>(x)) * 4];
      p[0] = mean.r;
      p[1] = mean.g;
      p[2] = mean.b;
      p[3] = mean.a;
    }
  }
  return small;
}

}  // namespace

std::optional<Image> PaintIcon(int size) {
  constexpr int kFinest = 128;  // from this size on the picture is painted at its own size
  if (size >= kFinest) return Paint(size);
  const int k = (kFinest + size - 1) / size;
  const std::optional<Image> big = Paint(size * k);
  if (!big) return std::nullopt;
  return Reduce(*big, k);
}

}  // namespace assets
