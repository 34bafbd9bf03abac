// Png: writes an Image to a PNG file (screenshots, checking generated art by eye).
#pragma once

#include <string>

#include "assets/Image.h"

namespace assets {

// False if the image is empty or the file cannot be written.
[[nodiscard]] bool WritePng(const std::string& path, const Image& image);

}  // namespace assets
