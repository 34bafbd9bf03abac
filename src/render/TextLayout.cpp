/*
 * Breaks text into lines and places a textured quad for each glyph, in a space whose y grows
 * upwards and whose origin is the vertical middle of the block. LayoutText takes its lines from
 * BreakLines and aligns each by its measured width. TextLayoutCache keeps the quads per label
 * address and lays them out again only when an input changes. Sweep belongs after a round of
 * Layout calls, since it drops labels not asked for since the previous Sweep.
 */
#include "render/TextLayout.h"

#include <utility>

namespace render {

namespace {

float Width(const assets::Font& font, std::string_view line, float scale) {
  return font.Measure(line).x * scale;
}

}  // namespace

std::vector<std::string> BreakLines(const assets::Font& font, std::string_view text, float size, float boxWidth) {
  std::vector<std::string> lines;
  // With no pixel height every width becomes 0, so only newlines break the text.
  const float scale = font.PixelHeight() > 0 ? size / font.PixelHeight() : 0.0f;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    if (boxWidth <= 0.0f || Width(font, paragraph, scale) <= boxWidth) {
      lines.emplace_back(paragraph);
    } else {
      std::string line;
      size_t at = 0;
      // The end itself is included, so a trailing space yields a last empty word and is kept; the
      // next step then passes the end and stops the loop.
      while (at <= paragraph.size()) {
        size_t space = paragraph.find(' ', at);
        if (space == std::string_view::npos) space = paragraph.size();
        const std::string_view word = paragraph.substr(at, space - at);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // A word wider than the box is never split: it gets a line of its own and overflows.
        if (!line.empty() && Width(font, candidate, scale) > boxWidth) {
          lines.push_back(std::move(line));
          line = std::string(word);
        } else {
          line = std::move(candidate);
        }
        at = space + 1;
      }
      lines.push_back(std::move(line));
    }
    if (end == std::string_view::npos) break;
    // A newline at the very end leaves an empty last paragraph, which still counts as a line.
    start = end + 1;
  }
  return lines;
}

void LayoutText(const assets::Font& font, std::string_view text, float size, eng::TextAlign align, float boxWidth,
                std::vector<PlacedGlyph>& out) {
  if (!font.IsLoaded() || text.empty() || size <= 0.0f) return;
  const float scale = size / font.PixelHeight();
  const std::vector<std::string> lines = BreakLines(font, text, size, boxWidth);
  const float lineHeight = font.LineHeight() * scale;
  // The block's height counts the last line from its top to its descent, not a full line gap.
  const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + size;
  // Two lines of size 20 with a line height of 24 make a block of 44, so their tops lie at 22 and
  // -2.
  float top = blockHeight * 0.5f;
  for (const std::string& line : lines) {
    const float width = Width(font, line, scale);
    float left = -width * 0.5f;
    if (align == eng::TextAlign::Left) left = boxWidth > 0 ? -boxWidth * 0.5f : 0.0f;
    if (align == eng::TextAlign::Right) left = (boxWidth > 0 ? boxWidth * 0.5f : 0.0f) - width;
    for (const assets::GlyphQuad& q : font.Layout(line, 0.0f, 0.0f)) {
      out.push_back(
          {left + q.x0 * scale, top - q.y0 * scale, left + q.x1 * scale, top - q.y1 * scale, q.u0, q.v0, q.u1, q.v1});
    }
    top -= lineHeight;
  }
}

const std::vector<PlacedGlyph>& TextLayoutCache::Layout(const void* label, const assets::Font& font,
                                                        std::string_view text, float size, eng::TextAlign align,
                                                        float boxWidth) {
  Entry& e = entries_[label];
  e.used = true;
  if (e.font != &font || e.text != text || e.size != size || e.align != align || e.boxWidth != boxWidth) {
    e.font = &font;
    e.text.assign(text);
    e.size = size;
    e.align = align;
    e.boxWidth = boxWidth;
    e.glyphs.clear();
    LayoutText(font, text, size, align, boxWidth, e.glyphs);
    ++made_;
  }
  // The reference shows new glyphs once this label is laid out with other inputs, and dies when
  // Sweep erases the entry.
  return e.glyphs;
}

void TextLayoutCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Reading the mark also clears it, so each entry must be asked for again to survive the next
    // call.
    if (std::exchange(it->second.used, false)) {
      ++it;
    } else {
      it = entries_.erase(it);
    }
  }
}

}  // namespace render
