// Font: TrueType loading with stb_truetype, atlas packing and text layout.
#include "assets/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include <stb/stb_truetype.h>

namespace assets {

namespace {

// 0x7E - 0x20 + 1 = 95 characters, both ends included.
constexpr int kAsciiCount = static_cast<int>(kLastAscii - kFirstAscii) + 1;
constexpr int kMaxAtlasSize = 4096;
constexpr int kMaxMargin = 64;
// Glyphs are rendered at twice the resolution each way: large texts stay sharp.
constexpr int kOversample = 2;
constexpr char32_t kFallback = U'?';
// Not among the baked characters, so Measure and Layout treat it like any other missing one and
// use '?'.
constexpr char32_t kReplacement = 0xFFFD;

// Big-endian, as font files store their numbers. There is no bounds check: the caller must know
// that at + 3 lies inside the buffer.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) | (std::uint32_t{d[at + 2]} << 8) |
         std::uint32_t{d[at + 3]};
}

std::uint16_t ReadU16(const std::vector<std::uint8_t>& d, std::size_t at) {
  return static_cast<std::uint16_t>((d[at] << 8) | d[at + 1]);
}

// Checks the table directory so that stb_truetype never reads past the end of the buffer.
bool CheckTables(const std::vector<std::uint8_t>& data, std::string& reason) {
  // The header fields read below lie in these first 12 bytes, so this test has to come before
  // them.
  if (data.size() < 12) {
    reason = "file too small to be a font";
    return false;
  }
  const std::uint32_t tag = ReadU32(data, 0);
  if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) {
    reason = "not a TrueType font";
    return false;
  }
  const std::size_t tables = ReadU16(data, 4);
  // Each directory record takes 16 bytes after the 12-byte header: 10 tables need 172 bytes.
  // Passing this test keeps the reads in the loop below inside the buffer.
  if (tables == 0 || 12 + tables * 16 > data.size()) {
    reason = "table directory truncated";
    return false;
  }
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t record = 12 + i * 16;
    // Held in 64 bits so that the sum cannot wrap: 0xFFFFFFF0 + 0x20 would be 0x10 in 32 bits and
    // pass the test below.
    const std::uint64_t offset = ReadU32(data, record + 8);
    const std::uint64_t length = ReadU32(data, record + 12);
    if (offset + length > data.size()) {
      reason = "font table runs past the end of the file";
      return false;
    }
  }
  return true;
}

// Every character baked into an atlas as small as holds them: ASCII, then the extras the font
// actually has, with their places in it.
struct Packed {
  std::vector<unsigned char> coverage;  // size x size
  int size = 0;
  std::vector<int> extras;  // the extra characters' code points, in kExtraCharacters' order
  // ascii[i] belongs to kFirstAscii + i and extra[i] to extras[i]; GlyphsOf relies on this
  // pairing.
  std::vector<stbtt_packedchar> ascii, extra;
};

// Packs the characters, growing the atlas until every glyph fits; why not, when it cannot. With a margin, the glyphs
// lie two margins apart and as far from the atlas's edges (the packer pads each glyph on its left and top, and the
// atlas on its right and bottom).
const char* Pack(const stbtt_fontinfo& info, const unsigned char* data, float pixelHeight, int margin, Packed& out) {
  // Appends, so `out` must come in empty. Extras the font lacks are left out here and later fall
  // back to '?', while the ASCII run is packed whole.
  for (char32_t c : kExtraCharacters) {
    if (stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0) out.extras.push_back(static_cast<int>(c));
  }
  // Both vectors get their final size before the ranges take raw pointers into them; a later
  // resize could leave the packer writing to freed memory.
  out.ascii.resize(kAsciiCount);
  out.extra.resize(out.extras.size());
  stbtt_pack_range ranges[2] = {};
  ranges[0].font_size = pixelHeight;
  ranges[0].first_unicode_codepoint_in_range = static_cast<int>(kFirstAscii);
  ranges[0].num_chars = kAsciiCount;
  ranges[0].chardata_for_range = out.ascii.data();
  ranges[1].font_size = pixelHeight;
  ranges[1].array_of_unicode_codepoints = out.extras.data();
  ranges[1].num_chars = static_cast<int>(out.extras.size());
  ranges[1].chardata_for_range = out.extra.data();
  const int rangeCount = out.extras.empty() ? 1 : 2;

  // A margin of 4 gives 8 texels of padding, 4 for each of two neighbours; without a margin one
  // texel keeps them apart.
  const int padding = margin > 0 ? 2 * margin : 1;
  for (int size = 128; size <= kMaxAtlasSize; size *= 2) {
    // Every attempt starts on a cleared bitmap, since the size changes and a failed attempt may
    // have drawn some glyphs already.
    out.coverage.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, out.coverage.data(), size, size, 0, padding, nullptr)) return "out of memory";
    // Has to follow stbtt_PackBegin, which resets the oversampling to 1, and precede the packing
    // that uses it.
    stbtt_PackSetOversampling(&context, kOversample, kOversample);
    const bool packed = stbtt_PackFontRanges(&context, data, 0, ranges, rangeCount) != 0;
    stbtt_PackEnd(&context);
    if (packed) {
      out.size = size;
      return nullptr;
    }
  }
  return "glyphs do not fit in the largest atlas";
}

// The glyphs of the packed characters, in code point order, each quad holding its glyph's margin.
std::vector<Glyph> GlyphsOf(const stbtt_fontinfo& info, const Packed& packed, int margin) {
  const int size = packed.size;
  const float texel = 1.0f / static_cast<float>(size);
  // The margin, in the atlas and in pixels of the layout (an atlas texel is 1 / kOversample of one).
  const float marginUv = static_cast<float>(margin) * texel;
  // A margin of 8 texels is 4 layout pixels. The quad grows by the same margin on screen and in
  // the atlas, so the glyph keeps its size and place.
  const float marginPixels = static_cast<float>(margin) / static_cast<float>(kOversample);
  std::vector<Glyph> glyphs;
  auto add = [&](const std::vector<stbtt_packedchar>& chars, int i, char32_t codepoint) {
    // The pen starts at the origin for each glyph, so the quad comes out relative to the pen on
    // the baseline and x ends up as the glyph's advance.
    float x = 0.0f, y = 0.0f;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(chars.data(), size, size, i, &x, &y, &q, 0);
    Glyph g;
    g.codepoint = codepoint;
    g.index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    g.advance = x;
    // Blank characters (space) get no quad: they only move the pen.
    if (!stbtt_IsGlyphEmpty(&info, g.index)) {
      g.quad = {q.x0 - marginPixels, q.y0 - marginPixels, q.x1 + marginPixels, q.y1 + marginPixels,
                q.s0 - marginUv,     q.t0 - marginUv,     q.s1 + marginUv,     q.t1 + marginUv};
    }
    glyphs.push_back(g);
  };
  for (int i = 0; i < kAsciiCount; ++i) add(packed.ascii, i, kFirstAscii + static_cast<char32_t>(i));
  for (std::size_t i = 0; i < packed.extras.size(); ++i) {
    add(packed.extra, static_cast<int>(i), static_cast<char32_t>(packed.extras[i]));
  }
  // In code point order for the look-ups: the ASCII run already is, the few extras go into their
  // places one by one (an insertion; a general sort's code weighed 10 KB of the browser's download).
  for (std::size_t i = kAsciiCount; i < glyphs.size(); ++i) {
    // Copied because the shift overwrites its slot. With all the extras present, Á (U+00C1) comes
    // after á é í ñ ó ú, moves those six up one place and stops behind '~'.
    const Glyph g = glyphs[i];
    std::size_t at = i;
    for (; at > 0 && glyphs[at - 1].codepoint > g.codepoint; --at) glyphs[at] = glyphs[at - 1];
    glyphs[at] = g;
  }
  return glyphs;
}

}  // namespace

// The stbtt_fontinfo points into `data`, so the two live and die together and the bytes must not
// change after stbtt_InitFont.
struct Font::Face {
  std::vector<std::uint8_t> data;
  stbtt_fontinfo info{};
};

// The lead byte gives the length and the top bits, and each continuation byte adds six more: C3 A9
// gives 3, then (3 << 6) | 0x29 = 0xE9, é.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      cp = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      cp = lead & 0x0F;
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      cp = lead & 0x07;
      extra = 3;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The whole sequence must fit before its continuation bytes are read: a lone C3 at the end of
    // the text fails here.
    bool ok = i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) {
        ok = false;
      } else {
        cp = (cp << 6) | (c & 0x3F);
      }
    }
    // Smallest code point allowed for each count of continuation bytes. It refuses overlong forms:
    // C0 80 decodes to 0, below 0x80.
    const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      // Only the lead byte is skipped, so the bytes after it are decoded afresh: C3 41 gives
      // U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Returns false so that callers can fail in one statement. Only the message changes: a font loaded
// earlier stays usable after a failed reload.
bool Font::Fail(std::string reason) {
  error_ = std::move(reason);
  return false;
}

FontFile ReadFontFile(const std::string& path) {
  FontFile out;
  out.origin = path;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    out.error = "cannot open font file " + path;
    return out;
  }
  std::uint8_t chunk[16384];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.bytes.insert(out.bytes.end(), chunk, chunk + n);
  // fread returns 0 at the end of the file and on an error alike. After an error the partial bytes
  // are dropped; an empty file is no error here and is refused later by CheckTables.
  if (std::ferror(file)) {
    out.bytes.clear();
    out.error = "cannot read font file " + path;
  }
  std::fclose(file);
  return out;
}

bool Font::Load(const std::string& path, float pixelHeight, int margin) {
  return Load(ReadFontFile(path), pixelHeight, margin);
}

bool Font::Load(FontFile file, float pixelHeight, int margin) {
  // Passed on without the origin, since ReadFontFile's messages already contain the path; the
  // failures below get it as a prefix.
  if (!file.error.empty()) return Fail(file.error);
  if (!LoadFromMemory(std::move(file.bytes), pixelHeight, margin)) {
    error_ = file.origin + ": " + error_;
    return false;
  }
  return true;
}

// Everything that can be refused is checked or built in locals first, and the members are assigned
// only once nothing can fail any more.
bool Font::LoadFromMemory(std::vector<std::uint8_t> data, float pixelHeight, int margin) {
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!(pixelHeight >= 4.0f && pixelHeight <= 256.0f)) return Fail("pixel height out of range (4..256)");
  if (margin < 0 || margin > kMaxMargin) return Fail("glyph margin out of range (0..64)");
  std::string reason;
  if (!CheckTables(data, reason)) return Fail(reason);

  auto face = std::make_shared<Face>();
  // The bytes move into the Face before parsing, because the parsed info keeps pointing at them
  // for kerning.
  face->data = std::move(data);
  if (!stbtt_InitFont(&face->info, face->data.data(), 0)) return Fail("font tables missing or damaged");

  Packed packed;
  if (const char* why = Pack(face->info, face->data.data(), pixelHeight, margin, packed)) return Fail(why);
  const int size = packed.size;

  Image atlas;
  atlas.width = atlas.height = size;
  atlas.pixels.assign(packed.coverage.size() * 4, 255);
  // Only alpha is written, the colour stays white: the coverage of texel 5 goes to byte 23.
  for (std::size_t i = 0; i < packed.coverage.size(); ++i) atlas.pixels[i * 4 + 3] = packed.coverage[i];

  const float texel = 1.0f / static_cast<float>(size);
  std::vector<Glyph> glyphs = GlyphsOf(face->info, packed, margin);

  int ascent = 0, descent = 0, gap = 0;
  // These come in font units with descent negative. For 1900, -500 and 0 at 24 pixels, the scale
  // is 24 / 2400 = 0.01, so ascent is 19, descent -5 and the line height 24.
  stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
  scale_ = stbtt_ScaleForPixelHeight(&face->info, pixelHeight);
  pixelHeight_ = pixelHeight;
  ascent_ = static_cast<float>(ascent) * scale_;
  descent_ = static_cast<float>(descent) * scale_;
  lineHeight_ = static_cast<float>(ascent - descent + gap) * scale_;
  margin_ = margin;
  // Half the margin in atlas coordinates: a margin of 8 in a 512 atlas gives 4 / 512.
  inset_ = glm::vec2(static_cast<float>(margin) * 0.5f * texel);
  atlas_ = std::move(atlas);
  glyphs_ = std::move(glyphs);
  face_ = std::move(face);
  error_.clear();
  return true;
}

const Glyph* Font::FindGlyph(char32_t codepoint) const {
  // The binary search depends on the code point order GlyphsOf leaves. The pointer returned is
  // into glyphs_, so a later successful load invalidates it.
  auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                             [](const Glyph& g, char32_t c) { return g.codepoint < c; });
  return (it != glyphs_.end() && it->codepoint == codepoint) ? &*it : nullptr;
}

const Glyph* Font::GlyphOrFallback(char32_t codepoint) const {
  // Tab is not baked and would show as '?'; it advances like one space instead.
  if (codepoint == U'\t') codepoint = U' ';
  const Glyph* g = FindGlyph(codepoint);
  return g != nullptr ? g : FindGlyph(kFallback);
}

// Takes font glyph indices, not code points, and needs a loaded face: Measure and Layout return
// early without one.
float Font::Kerning(const Glyph& left, const Glyph& right) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, left.index, right.index)) * scale_;
}

// Walks the pen just as Layout does; a change to advances, kerning or fallback in one must be made
// in the other, or measured and drawn widths drift apart.
glm::vec2 Font::Measure(std::string_view utf8) const {
  if (!IsLoaded()) return {0.0f, 0.0f};
  float widest = 0.0f, pen = 0.0f;
  int lines = 1;
  const Glyph* previous = nullptr;
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c == U'\n') {
      widest = std::max(widest, pen);
      pen = 0.0f;
      // No kerning across a line break.
      previous = nullptr;
      ++lines;
      continue;
    }
    const Glyph* g = GlyphOrFallback(c);
    if (g == nullptr) continue;
    if (previous != nullptr) pen += Kerning(*previous, *g);
    pen += g->advance;
    previous = g;
  }
  // The last line has no '\n' to close it, so its width is counted here.
  widest = std::max(widest, pen);
  // The gap counts only between lines: three lines of height 26 with 24 from ascent to descent
  // measure 2 * 26 + 24 = 76. Empty text has width 0 and the height of one line.
  return {widest, static_cast<float>(lines - 1) * lineHeight_ + (ascent_ - descent_)};
}

std::vector<GlyphQuad> Font::Layout(std::string_view utf8, float x, float y) const {
  std::vector<GlyphQuad> quads;
  if (!IsLoaded()) return quads;
  // y is the top of the line while quads hang on the baseline: y = 10 with an ascent of 19 puts it
  // at 29, and a quad top of -15 lands at 14.
  float penX = x, baseline = y + ascent_;
  const Glyph* previous = nullptr;
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c == U'\n') {
      penX = x;
      baseline += lineHeight_;
      previous = nullptr;
      continue;
    }
    const Glyph* g = GlyphOrFallback(c);
    if (g == nullptr) continue;
    if (previous != nullptr) penX += Kerning(*previous, *g);
    // Blank glyphs kept their all-zero quad and are not drawn, but they still move the pen and
    // take part in kerning.
    if (g->quad.x1 > g->quad.x0 && g->quad.y1 > g->quad.y0) {
      GlyphQuad q = g->quad;
      q.x0 += penX;
      q.x1 += penX;
      q.y0 += baseline;
      q.y1 += baseline;
      quads.push_back(q);
    }
    penX += g->advance;
    previous = g;
  }
  return quads;
}

}  // namespace assets
