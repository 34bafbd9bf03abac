// TextLayout: places the glyphs of a text label in its own plane (x right, y up, units of the
// label): lines broken at '\n' and, when a box width is given, wrapped between words to fit it;
// each line aligned left, centre or right in the box; the block centred on y = 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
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

// Layouts kept from frame to frame, one per label: laying a text out (line breaks, glyph lookups,
// kerning) costs far more than drawing it, and most labels show the same text frame after frame.
// A label's layout is made again when its font, text, size, alignment or box width differs from
// the last call; labels not laid out between two sweeps are forgotten.
class TextLayoutCache {
 public:
  // `label` names the label (any address that stays its own while it is drawn).
  const std::vector<PlacedGlyph>& Layout(const void* label, const assets::Font& font, std::string_view text, float size,
                                         eng::TextAlign align, float boxWidth);
  void Sweep();  // once a frame, after drawing

  size_t size() const { return entries_.size(); }
  uint64_t layoutsMade() const { return made_; }  // not counting reuses

 private:
  struct Entry {
    const assets::Font* font = nullptr;
    std::string text;
    float size = 0.0f;
    eng::TextAlign align = eng::TextAlign::Center;
    float boxWidth = 0.0f;
    std::vector<PlacedGlyph> glyphs;
    bool used = false;
  };
  std::unordered_map<const void*, Entry> entries_;
  uint64_t made_ = 0;
};

}  // namespace render
