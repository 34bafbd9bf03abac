// Tests of font loading and text layout: bad files fail with a reason, Spanish letters are baked,
// layout follows the pen and the lines.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/Font.h"

namespace {

using assets::Font;
using assets::GlyphQuad;

// The unnamed stream closes at the end of its statement, so the file is complete when the path is
// returned. The caller removes the file.
std::filesystem::path TempFile(const std::string& name, const std::vector<char>& bytes) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / ("artillero_font_test_" + name);
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Two bakes of one face lay a text out at the same pens: each quad of `padded` is the same glyph's
// quad of `plain` grown by the margin.
void FontMarginsLayoutMatches(const Font& plain, const Font& padded) {
  const std::vector<GlyphQuad> a = plain.Layout("Joystick Cañón ¿TORPEDO?", 3, 5);
  const std::vector<GlyphQuad> b = padded.Layout("Joystick Cañón ¿TORPEDO?", 3, 5);
  ASSERT_EQ(a.size(), b.size());
  const float grown = static_cast<float>(padded.Margin()) / 2.0f;  // atlas texels are half a pixel
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(b[i].x0, a[i].x0 - grown, 1e-3f);
    EXPECT_NEAR(b[i].y1, a[i].y1 + grown, 1e-3f);
  }
}

class FontTest : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests below can use font_
  // without checking it.
  void SetUp() override { ASSERT_TRUE(font_.Load(assets::kDefaultFontPath, 32.0f)) << font_.Error(); }
  Font font_;
};

TEST(FontLoading, MissingFileFailsWithItsPath) {
  Font font;
  EXPECT_FALSE(font.Load("/nonexistent/fonts/none.ttf", 32.0f));
  EXPECT_FALSE(font.IsLoaded());
  EXPECT_NE(font.Error().find("/nonexistent/fonts/none.ttf"), std::string::npos) << font.Error();
  // A font that failed to load can still be asked for layout and size: it gives no quads and no
  // width.
  EXPECT_TRUE(font.Layout("Hola", 0, 0).empty());
  EXPECT_EQ(font.Measure("Hola").x, 0.0f);
}

TEST(FontLoading, DamagedFilesFailCleanly) {
  std::ifstream file(assets::kDefaultFontPath, std::ios::binary);
  std::vector<char> truncated(std::istreambuf_iterator<char>(file), {});
  // Without this check a shorter file would be padded with zeros by the resize below, and would no
  // longer be a cut-off font.
  ASSERT_GT(truncated.size(), 2000u) << "fonts-dejavu-core: " << assets::kDefaultFontPath;
  truncated.resize(2000);  // table directory intact, tables cut off
  // The text case includes the literal's closing NUL, as std::end of a character array points past
  // it.
  const std::vector<std::pair<std::string, std::vector<char>>> cases = {
      {"empty", {}},
      {"text",
       std::vector<char>(std::begin("not a font at all, just words"), std::end("not a font at all, just words"))},
      {"header_only", {0, 1, 0, 0, 0x7f, 0x7f, 0, 0, 0, 0, 0, 0}},
      {"truncated", truncated},
  };
  for (const auto& [name, bytes] : cases) {
    Font font;
    const auto path = TempFile(name, bytes);
    EXPECT_FALSE(font.Load(path.string(), 32.0f)) << name;
    EXPECT_FALSE(font.Error().empty()) << name;
    std::filesystem::remove(path);
  }
}

// A front end hands in the bytes it read (a browser from its data file): they bake as the file
// does, and a failure names where they came from.
TEST(FontLoading, BytesAFrontEndReadLoadAsTheFileDoes) {
  // Reading and baking are separate steps: the first gives bytes, an origin and an error, the
  // second takes all three.
  assets::FontFile file = assets::ReadFontFile(assets::kDefaultFontPath);
  ASSERT_TRUE(file.error.empty()) << file.error;
  Font fromBytes, fromPath;
  ASSERT_TRUE(fromBytes.Load(file, 32.0f)) << fromBytes.Error();
  ASSERT_TRUE(fromPath.Load(assets::kDefaultFontPath, 32.0f));
  // Equal pixels across the whole atlas show that both ways of loading bake the same letters at
  // the same places.
  EXPECT_EQ(fromBytes.Atlas().pixels, fromPath.Atlas().pixels);

  // Cutting the bytes makes the load fail, and the new origin must then lead the message. The font
  // had loaded before, so this also shows that a later failure is reported on a used object.
  file.bytes.resize(100);
  file.origin = "game.data:font";
  EXPECT_FALSE(fromBytes.Load(file, 32.0f));
  EXPECT_EQ(fromBytes.Error().rfind("game.data:font: ", 0), 0u) << fromBytes.Error();
  const assets::FontFile missing = assets::ReadFontFile("/nonexistent/none.ttf");
  EXPECT_TRUE(missing.bytes.empty());
  // A failed read can be handed straight to Load, which fails and passes on the reader's own
  // message.
  EXPECT_FALSE(fromBytes.Load(missing, 32.0f));
  EXPECT_EQ(fromBytes.Error(), "cannot open font file /nonexistent/none.ttf");
}

TEST(FontLoading, RejectsAbsurdSizes) {
  Font font;
  EXPECT_FALSE(font.Load(assets::kDefaultFontPath, 0.0f));
  EXPECT_FALSE(font.Load(assets::kDefaultFontPath, 10000.0f));
  EXPECT_FALSE(font.Error().empty());
}

TEST_F(FontTest, BakesAsciiAndTheSpanishLetters) {
  // These are the 95 printable ASCII characters, the space included.
  for (char32_t c = 32; c <= 126; ++c) EXPECT_NE(font_.FindGlyph(c), nullptr) << static_cast<int>(c);
  for (char32_t c : assets::kExtraCharacters) EXPECT_NE(font_.FindGlyph(c), nullptr) << static_cast<int>(c);
  EXPECT_EQ(font_.FindGlyph(U'\u4E00'), nullptr);
  // The atlas really holds the letters: coverage inside the quad of 'ñ'.
  const assets::Glyph* enye = font_.FindGlyph(U'ñ');
  const assets::Image& atlas = font_.Atlas();
  int covered = 0;
  // The quad's u and v are fractions of the atlas, so multiplying by its width and height gives
  // pixels. A glyph entry alone would not prove that ink was drawn; this counts pixels more than
  // half covered.
  for (int y = static_cast<int>(enye->quad.v0 * atlas.height); y < static_cast<int>(enye->quad.v1 * atlas.height);
       ++y) {
    for (int x = static_cast<int>(enye->quad.u0 * atlas.width); x < static_cast<int>(enye->quad.u1 * atlas.width);
         ++x) {
      covered += atlas.Pixel(x, y).a > 128 ? 1 : 0;
    }
  }
  EXPECT_GT(covered, 20);
}

TEST_F(FontTest, WidthGrowsWithTheText) {
  float previous = 0.0f;
  // The fourth text adds only a space, so the width has to come from the pen's advance and not
  // from the ink.
  for (const char* text : {"A", "AB", "ABC", "ABC ", "ABC ñ"}) {
    const float width = font_.Measure(text).x;
    EXPECT_GT(width, previous) << text;
    previous = width;
  }
  EXPECT_EQ(font_.Measure("").x, 0.0f);
}

TEST_F(FontTest, LayoutGivesOneQuadPerVisibleGlyph) {
  // Counted in characters, not bytes: these five take seven bytes in UTF-8.
  EXPECT_EQ(font_.Layout("¿Año?", 0, 0).size(), 5u);
  EXPECT_EQ(font_.Layout("a b\tc", 0, 0).size(), 3u);  // spaces and tabs move the pen only
  const std::vector<GlyphQuad> quads = font_.Layout("Disparos", 0, 0);
  for (std::size_t i = 1; i < quads.size(); ++i) EXPECT_GT(quads[i].x1, quads[i - 1].x1);
  // The ink of the last letter may reach past the measured width, by two pixels at most.
  EXPECT_LE(quads.back().x1, font_.Measure("Disparos").x + 2.0f);
}

TEST_F(FontTest, LayoutStartsAtTheGivenCorner) {
  const std::vector<GlyphQuad> origin = font_.Layout("Hola", 0, 0);
  const std::vector<GlyphQuad> moved = font_.Layout("Hola", 100, 50);
  ASSERT_EQ(origin.size(), moved.size());
  for (std::size_t i = 0; i < origin.size(); ++i) {
    EXPECT_FLOAT_EQ(moved[i].x0, origin[i].x0 + 100);
    EXPECT_FLOAT_EQ(moved[i].y1, origin[i].y1 + 50);
    // Moving the text shifts where the quads are drawn, but not the part of the atlas they show.
    EXPECT_FLOAT_EQ(moved[i].u0, origin[i].u0);
  }
  // Capitals stand on the baseline below the top of the line, inside the line box.
  EXPECT_GE(origin[0].y0, -1.0f);
  // With y growing downward and the text starting at 0, the bottom of the H lies one ascent below
  // the top.
  EXPECT_NEAR(origin[0].y1, font_.Ascent(), 2.0f);
}

TEST_F(FontTest, NewLineStartsABelowLine) {
  const glm::vec2 one = font_.Measure("Nivel");
  const glm::vec2 two = font_.Measure("Nivel\nRecord");
  EXPECT_NEAR(two.y - one.y, font_.LineHeight(), 1e-3f);
  // The widest line sets the width, here the second one.
  EXPECT_NEAR(two.x, font_.Measure("Record").x, 1e-3f);
  const std::vector<GlyphQuad> quads = font_.Layout("N\nR", 10, 0);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_NEAR(quads[1].y0 - quads[0].y0, font_.LineHeight(), 1.0f);
  // The new line goes back to the given x of 10, not to 0. N and R have slightly different space
  // at their left, hence the tolerance.
  EXPECT_NEAR(quads[1].x0, quads[0].x0, 2.0f);
}

TEST_F(FontTest, UnknownCharactersShowAsQuestionMarks) {
  const std::vector<GlyphQuad> unknown = font_.Layout("\u4E00", 0, 0);
  const std::vector<GlyphQuad> question = font_.Layout("?", 0, 0);
  ASSERT_EQ(unknown.size(), 1u);
  // The same place in the atlas means the same glyph is drawn.
  EXPECT_FLOAT_EQ(unknown[0].u0, question[0].u0);
}

TEST_F(FontTest, CopiesOutliveTheOriginal) {
  Font copy;
  {
    Font original;
    ASSERT_TRUE(original.Load(assets::kDefaultFontPath, 20.0f));
    // The original is destroyed at the end of this block, so the copy has to keep the font's data
    // alive itself; a bare pointer into the original would dangle when the text is measured.
    copy = original;
  }
  EXPECT_GT(copy.Measure("AVATAR").x, 0.0f);  // kerning reads the font file
  EXPECT_EQ(copy.Layout("AVATAR", 0, 0).size(), 6u);
}

// A font baked for sampling through mipmaps keeps `margin` clear texels round every glyph inside
// its quad, and no two quads share a texel: whatever level a renderer reads inside one glyph's
// quad, it reads that glyph alone. The layout is the same as without a margin; only the quads grow.
TEST(FontMargins, EveryGlyphHasAClearBorderOfItsOwnAndTheLayoutStays) {
  constexpr int kMargin = 8;
  Font plain, padded;
  ASSERT_TRUE(plain.Load(assets::kDefaultFontPath, 64.0f)) << plain.Error();
  ASSERT_TRUE(padded.Load(assets::kDefaultFontPath, 64.0f, kMargin)) << padded.Error();
  EXPECT_EQ(padded.Margin(), kMargin);
  const assets::Image& atlas = padded.Atlas();
  EXPECT_FLOAT_EQ(padded.SampleInset().x, kMargin * 0.5f / static_cast<float>(atlas.width));
  struct Box {
    int x0, y0, x1, y1;
  };
  std::vector<Box> boxes;
  for (char32_t c = assets::kFirstAscii; c <= assets::kLastAscii; ++c) {
    const assets::Glyph* with = padded.FindGlyph(c);
    const assets::Glyph* without = plain.FindGlyph(c);
    ASSERT_TRUE(with && without);
    EXPECT_FLOAT_EQ(with->advance, without->advance);
    const GlyphQuad& q = with->quad;
    if (q.x1 <= q.x0) continue;  // a space
    EXPECT_NEAR(q.x1 - q.x0, without->quad.x1 - without->quad.x0 + kMargin, 1e-3f) << static_cast<char>(c);
    const Box b{static_cast<int>(std::lround(q.u0 * static_cast<float>(atlas.width))),
                static_cast<int>(std::lround(q.v0 * static_cast<float>(atlas.height))),
                static_cast<int>(std::lround(q.u1 * static_cast<float>(atlas.width))),
                static_cast<int>(std::lround(q.v1 * static_cast<float>(atlas.height)))};
    ASSERT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= atlas.width && b.y1 <= atlas.height) << static_cast<char>(c);
    int ink = 0;
    for (int y = b.y0; y < b.y1; ++y) {
      for (int x = b.x0; x < b.x1; ++x) {
        const bool border = x < b.x0 + kMargin || x >= b.x1 - kMargin || y < b.y0 + kMargin || y >= b.y1 - kMargin;
        const int alpha = atlas.Pixel(x, y).a;
        if (border) {
          EXPECT_EQ(alpha, 0) << static_cast<char>(c) << " at " << x << ", " << y;
        }
        ink += alpha > 0;
      }
    }
    EXPECT_GT(ink, 0) << static_cast<char>(c);
    for (const Box& o : boxes) {
      const bool apart = b.x1 <= o.x0 || o.x1 <= b.x0 || b.y1 <= o.y0 || o.y1 <= b.y0;
      EXPECT_TRUE(apart) << static_cast<char>(c) << " shares texels with another glyph";
    }
    boxes.push_back(b);
  }
  FontMarginsLayoutMatches(plain, padded);
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  // Each byte that cannot be decoded gives one replacement character, so the overlong pair gives
  // two and the surrogate three, while the valid four-byte sequence gives a single character. The
  // literal with \xFF is split because the b after it would be read as another hex digit.
  const Case cases[] = {
      {"Año", U"Año"},
      {"¿¡ü!", U"¿¡ü!"},
      {"a\xFF"
       "b",
       U"a\uFFFDb"},
      {"\xC3", U"\uFFFD"},                      // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"\xF0\x9F\x9A\xA2", U"\U0001F6A2"},
  };
  for (const Case& c : cases) EXPECT_EQ(assets::DecodeUtf8(c.text), c.expected) << c.text;
}

}  // namespace
