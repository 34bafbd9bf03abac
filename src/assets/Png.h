// Png: writes an Image to a PNG file (screenshots, checking generated art by eye, icons).
#pragma once

#include <string>

#include "assets/Image.h"

namespace assets {

// False if the image is empty or the file cannot be written.
[[nodiscard]] bool WritePng(const std::string& path, const Image& image);
// The same as an indexed PNG (a palette of at most 256 colours, one byte a pixel): a picture of a
// few flat colours (an icon) comes out several times smaller. An image of more colours loses the
// lowest bits of every channel, as few as it takes to fit the palette.
[[nodiscard]] bool WriteIndexedPng(const std::string& path, const Image& image);

}  // namespace assets
