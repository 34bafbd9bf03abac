// Icon: the game's icon, painted from its own images, at any size: the browser folder's
// home-screen icons and the desktop's menu icons are both this picture.
#pragma once

#include <optional>

#include "assets/Image.h"

namespace assets {

// The icon, `size` pixels square, opaque; nullopt if the catalogue lacks one of its pictures.
std::optional<Image> PaintIcon(int size);

}  // namespace assets
