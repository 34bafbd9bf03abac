// Font: a TrueType face baked into a glyph atlas for the game's texts: printable ASCII plus the
// Spanish letters and marks (á é í ó ú ñ ü ¿ ¡ and capitals). Text is UTF-8; layout works in pixels
// with y down, ready for a renderer to draw one textured quad per glyph.
//
// The loader expects a trusted font file (a system font); it rejects files that are missing, empty,
// not TrueType or whose tables run past the end, and says why in Error().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "assets/Image.h"

namespace assets {

// Where Debian's fonts-dejavu-core puts DejaVu Sans: the desktop front end reads the game's font
// from here. Nothing below the front ends opens it; they hand the bytes in.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The characters baked, the only ones the game draws: printable ASCII, and the extras.
inline constexpr char32_t kFirstAscii = U' ';
inline constexpr char32_t kLastAscii = U'~';
inline constexpr std::u32string_view kExtraCharacters = U"áéíóúñÁÉÍÓÚÑ¿¡üÜ";

// One glyph on screen: corners in pixels (y down) and the matching corners in the atlas.
struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct Glyph {
  char32_t codepoint = 0;
  int index = 0;      // glyph index in the font file, for kerning
  float advance = 0;  // pen advance in pixels
  GlyphQuad quad;     // relative to the pen on the baseline
};

// A font file's bytes as a front end found them, named for messages; or why there are none.
struct FontFile {
  std::vector<std::uint8_t> bytes;
  std::string origin;  // a path, or whatever the front end calls where they came from
  std::string error;   // set when the front end could not read them
};
// Reads a file whole ("cannot open font file PATH" when it cannot).
FontFile ReadFontFile(const std::string& path);

class Font {
 public:
  // Reads a TrueType file and bakes the atlas at `pixelHeight` (ascent to descent, in pixels).
  // `margin` > 0 keeps that many clear atlas texels round every glyph, inside its quad, and twice
  // as many between two glyphs: a renderer that samples the atlas's mipmap levels down to texels
  // of `margin` atlas texels (and no further than half a texel past each quad, see SampleInset)
  // then never reads a neighbour's ink, and draws each glyph's soft edge whole. 0 packs the glyphs
  // a texel apart, for sampling at full size only (lettering painted into images).
  [[nodiscard]] bool Load(const std::string& path, float pixelHeight, int margin = 0);
  // The same from bytes a front end read; a failure names the file's origin.
  [[nodiscard]] bool Load(FontFile file, float pixelHeight, int margin = 0);
  [[nodiscard]] bool LoadFromMemory(std::vector<std::uint8_t> data, float pixelHeight, int margin = 0);

  bool IsLoaded() const { return face_ != nullptr; }
  const std::string& Error() const { return error_; }  // why the last load failed

  float PixelHeight() const { return pixelHeight_; }
  float Ascent() const { return ascent_; }    // baseline below the top of a line
  float Descent() const { return descent_; }  // negative: below the baseline
  float LineHeight() const { return lineHeight_; }

  // White RGBA image whose alpha is the glyph coverage.
  const Image& Atlas() const { return atlas_; }
  int Margin() const { return margin_; }
  // How far inside its quad's atlas corners a glyph may be sampled (half a texel of the coarsest
  // level the margin allows for), in atlas coordinates: sampling kept there reads the glyph alone.
  glm::vec2 SampleInset() const { return inset_; }
  // Frees the atlas image once a renderer holds its own copy; layout and measuring go on working.
  void ReleaseAtlas() { atlas_ = Image{}; }
  // The baked glyph for a character, or nullptr.
  const Glyph* FindGlyph(char32_t codepoint) const;

  // Width of the widest line and height of all lines; characters without a glyph count as '?'.
  glm::vec2 Measure(std::string_view utf8) const;
  // One quad per visible glyph; (x, y) is the top-left corner of the first line, '\n' starts a line.
  std::vector<GlyphQuad> Layout(std::string_view utf8, float x, float y) const;

 private:
  struct Face;  // the parsed file, shared by copies of the font

  bool Fail(std::string reason);
  const Glyph* GlyphOrFallback(char32_t codepoint) const;
  float Kerning(const Glyph& left, const Glyph& right) const;

  std::shared_ptr<const Face> face_;
  std::string error_;
  float pixelHeight_ = 0;
  float scale_ = 0;
  float ascent_ = 0;
  float descent_ = 0;
  float lineHeight_ = 0;
  int margin_ = 0;
  glm::vec2 inset_{0.0f};
  Image atlas_;
  std::vector<Glyph> glyphs_;  // sorted by codepoint
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace assets
