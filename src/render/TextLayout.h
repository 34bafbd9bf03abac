// TextLayout: places the glyphs of a text label in its own plane (x right, y up, units of the
// label): lines broken at '\n' and, when a box width is given, wrapped between words to fit it;
// each line aligned left, centre or right in the box; the block centred on y = 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assets/Font.h"
#include "engine/Ui.h"

namespace render {

struct PlacedGlyph {
  float x0, y0, x1, y1;  // corners, y up (y0 the top edge)
  float u0, v0, u1, v1;
};

// `size` is the height of a line of text (ascent to descent) in the label's units; `boxWidth` 0
// means no wrapping and alignment about x = 0.
void LayoutText(const assets::Font& font, std::string_view text, float size, eng::TextAlign align, float boxWidth,
                std::vector<PlacedGlyph>& out);

// The lines the text breaks into for a box width (0: only at '\n').
std::vector<std::string> BreakLines(const assets::Font& font, std::string_view text, float size, float boxWidth);

}  // namespace render
