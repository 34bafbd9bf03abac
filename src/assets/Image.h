// Image: an RGBA8 picture in memory, the form every texture and sprite of the game takes.
// Rows are stored top row first; alpha is straight (colour not multiplied by alpha).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace assets {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

  bool Empty() const { return width <= 0 || height <= 0; }
  glm::u8vec4 Pixel(int x, int y) const {
    const std::uint8_t* p =
        &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

}  // namespace assets
