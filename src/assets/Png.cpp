// Png: PNG output through stb_image_write.
#include "assets/Png.h"

#include <stb/stb_image_write.h>

namespace assets {

// Writes four-channel pixels through stb, refusing first any buffer whose size differs from width
// * height * 4, which stb cannot check.
bool WritePng(const std::string& path, const Image& image) {
  if (image.Empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) return false;
  return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
}

}  // namespace assets
