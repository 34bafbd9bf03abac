// Icon: the game's icon, painted at any size with the image code's shapes (the browser folder's
// home-screen icons and the desktop's menu icons are both this picture): the gun's sight over a
// ship on the horizon, in a few flat colours, so that it keeps its look from 16 pixels to 512 and
// stays small as an indexed PNG. The whole
// square is painted (no see-through corners), and what matters lies inside the central circle a
// "maskable" icon is cut to.
#pragma once

#include "assets/Image.h"

namespace assets {

// The icon, `size` pixels square (at least 1), opaque.
Image PaintIcon(int size);

}  // namespace assets
