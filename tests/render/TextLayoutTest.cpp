/*
 * Checks line breaking, glyph placement and the reuse of finished layouts, with a real font loaded
 * afresh for each test. Placement is judged by the outer edges of the placed glyphs, in
 * coordinates centred on the text box with y pointing up. The cache tests count the layouts made
 * to tell reuse from new work, and compare cached glyphs with a direct layout of the same inputs.
 * Entries belong to a label's address and last only while the label keeps being asked for between
 * sweeps.
 */
#include "render/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test measures with a font that
  // did not load.
  void SetUp() override { ASSERT_TRUE(font.Load(assets::kDefaultFontPath, 64.0f)) << "DejaVu Sans: " << font.Error(); }
  // The extremes start beyond any real coordinate; with no glyphs they come back as they are, 1e9
  // or -1e9.
  static float Left(const std::vector<render::PlacedGlyph>& g) {
    float x = 1e9f;
    for (const auto& q : g) x = std::min(x, q.x0);
    return x;
  }
  static float Right(const std::vector<render::PlacedGlyph>& g) {
    float x = -1e9f;
    for (const auto& q : g) x = std::max(x, q.x1);
    return x;
  }
  // With y up, y0 is a glyph's top edge and y1 its bottom edge, hence the maximum of one here and
  // the minimum of the other in Bottom.
  static float Top(const std::vector<render::PlacedGlyph>& g) {
    float y = -1e9f;
    for (const auto& q : g) y = std::max(y, q.y0);
    return y;
  }
  static float Bottom(const std::vector<render::PlacedGlyph>& g) {
    float y = 1e9f;
    for (const auto& q : g) y = std::min(y, q.y1);
    return y;
  }
  assets::Font font;
};

TEST_F(TextLayoutTest, WrapsBetweenWordsToFitTheBox) {
  const std::string text = "Acepto los terminos de privacidad del juego";
  const auto lines = render::BreakLines(font, text, 36.0f, 300.0f);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (const auto& l : lines) {
    // Measure answers at the loaded size of 64, so widths are scaled to 36: a line may measure up
    // to 300 * 64 / 36 = 533.3.
    EXPECT_LE(font.Measure(l).x * 36.0f / 64.0f, 300.0f) << l;
    // The space at a break belongs to neither line, so one is put back between lines to rebuild
    // the text.
    joined += (joined.empty() ? "" : " ") + l;
  }
  EXPECT_EQ(joined, text) << "wrapping loses or adds no word";
  EXPECT_EQ(render::BreakLines(font, text, 36.0f, 0.0f).size(), 1u) << "no box: one line";
  // Explicit newlines break even without a box, and a trailing one leaves an empty last line.
  EXPECT_EQ(render::BreakLines(font, "a\nb\n", 36.0f, 0.0f), (std::vector<std::string>{"a", "b", ""}));
}

TEST_F(TextLayoutTest, AlignsEachLineInTheBoxAndCentresTheBlock) {
  std::vector<render::PlacedGlyph> left, center, right;
  render::LayoutText(font, "0035", 40.0f, eng::TextAlign::Left, 400.0f, left);
  render::LayoutText(font, "0035", 40.0f, eng::TextAlign::Center, 400.0f, center);
  render::LayoutText(font, "0035", 40.0f, eng::TextAlign::Right, 400.0f, right);
  ASSERT_EQ(left.size(), 4u);
  // The box is centred on x = 0, so 400 wide runs from -200 to 200. The tolerance leaves room for
  // the blank margin a glyph has beside its ink.
  EXPECT_NEAR(Left(left), -200.0f, 4.0f);
  EXPECT_NEAR(Right(right), 200.0f, 4.0f);
  EXPECT_NEAR(Left(center), -Right(center), 4.0f);
  // Vertically the digits sit about the middle, within the line height.
  EXPECT_GT(Top(center), 0.0f);
  EXPECT_LT(Bottom(center), 0.0f);
  EXPECT_LE(Top(center) - Bottom(center), 40.0f);
}

TEST_F(TextLayoutTest, ScalesWithTheSizeAsked) {
  std::vector<render::PlacedGlyph> small, big;
  render::LayoutText(font, "Nivel", 20.0f, eng::TextAlign::Center, 0.0f, small);
  render::LayoutText(font, "Nivel", 80.0f, eng::TextAlign::Center, 0.0f, big);
  // The ratio of widths must follow the ratio of sizes, 80 / 20 = 4, whatever the font.
  EXPECT_NEAR((Right(big) - Left(big)) / (Right(small) - Left(small)), 4.0f, 0.05f);
}

// Exact float comparison is meant: the same inputs through the same arithmetic must give the same
// bits. The size check comes first because std::equal reads as many elements of b as a has.
bool SameGlyphs(const std::vector<render::PlacedGlyph>& a, const std::vector<render::PlacedGlyph>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& p, const auto& q) {
           return p.x0 == q.x0 && p.y0 == q.y0 && p.x1 == q.x1 && p.y1 == q.y1 && p.u0 == q.u0 && p.v1 == q.v1;
         });
}

// A label laid out once is reused until one of its inputs changes; then the new layout is exactly
// what laying it out afresh gives.
struct CacheChange {
  const char* name;
  std::string text;
  float size;
  eng::TextAlign align;
  float boxWidth;
};
void PrintTo(const CacheChange& c, std::ostream* os) {
  *os << c.name;
}
// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the fixture's.
class TextLayoutCacheChange : public TextLayoutTest, public ::testing::WithParamInterface<CacheChange> {};

TEST_P(TextLayoutCacheChange, LaysOutAgainOnlyWhenAnInputChanges) {
  render::TextLayoutCache cache;
  // Only the address matters, as the label's key; the value is not used.
  const int label = 0;
  const auto& first = cache.Layout(&label, font, "Nivel 3", 40.0f, eng::TextAlign::Left, 300.0f);
  (void)cache.Layout(&label, font, "Nivel 3", 40.0f, eng::TextAlign::Left, 300.0f);
  EXPECT_EQ(cache.layoutsMade(), 1u) << "the same inputs reuse the layout";
  EXPECT_FALSE(first.empty());

  const CacheChange& c = GetParam();
  const auto& changed = cache.Layout(&label, font, c.text, c.size, c.align, c.boxWidth);
  // One layout for the first request and one for the change; the repeat in between added none.
  EXPECT_EQ(cache.layoutsMade(), 2u);
  std::vector<render::PlacedGlyph> fresh;
  render::LayoutText(font, c.text, c.size, c.align, c.boxWidth, fresh);
  EXPECT_TRUE(SameGlyphs(changed, fresh));
}

// Each row alters a single input of the base request ("Nivel 3", 40, Left, 300), so an input left
// out of the cache's comparison fails its own row. The text of the same length shows that
// comparing lengths is not enough.
INSTANTIATE_TEST_SUITE_P(
    Inputs, TextLayoutCacheChange,
    ::testing::Values(CacheChange{"Text", "Nivel 4", 40.0f, eng::TextAlign::Left, 300.0f},
                      CacheChange{"TextOfSameLength", "Nivel 8", 40.0f, eng::TextAlign::Left, 300.0f},
                      CacheChange{"TextEmptied", "", 40.0f, eng::TextAlign::Left, 300.0f},
                      CacheChange{"Size", "Nivel 3", 41.0f, eng::TextAlign::Left, 300.0f},
                      CacheChange{"Alignment", "Nivel 3", 40.0f, eng::TextAlign::Right, 300.0f},
                      CacheChange{"BoxWidth", "Nivel 3", 40.0f, eng::TextAlign::Left, 100.0f}),
    [](const ::testing::TestParamInfo<CacheChange>& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, CacheKeepsLabelsApartAndForgetsThoseNoLongerDrawn) {
  render::TextLayoutCache cache;
  // Both hold 0, so nothing but their addresses keeps the two labels apart.
  const int score = 0, clock = 0;
  (void)cache.Layout(&score, font, "0035", 40.0f, eng::TextAlign::Center, 0.0f);
  const auto& clockGlyphs = cache.Layout(&clock, font, "1:05", 40.0f, eng::TextAlign::Center, 0.0f);
  std::vector<render::PlacedGlyph> fresh;
  render::LayoutText(font, "1:05", 40.0f, eng::TextAlign::Center, 0.0f, fresh);
  EXPECT_TRUE(SameGlyphs(clockGlyphs, fresh)) << "one label's layout is not another's";
  EXPECT_EQ(cache.size(), 2u);

  // Both labels were asked for before this sweep; it starts the interval in which only the clock
  // is drawn.
  cache.Sweep();
  (void)cache.Layout(&clock, font, "1:05", 40.0f, eng::TextAlign::Center, 0.0f);
  cache.Sweep();
  EXPECT_EQ(cache.size(), 1u) << "the score was not drawn between the sweeps";
  (void)cache.Layout(&score, font, "0035", 40.0f, eng::TextAlign::Center, 0.0f);
  // Score, clock and score again make 3. The clock's second request added none, so its entry
  // outlived the first sweep.
  EXPECT_EQ(cache.layoutsMade(), 3u) << "a forgotten label is laid out again";

  // A different font object (a reload) never reuses a layout made with the old one.
  assets::Font other;
  ASSERT_TRUE(other.Load(assets::kDefaultFontPath, 32.0f));
  (void)cache.Layout(&score, other, "0035", 40.0f, eng::TextAlign::Center, 0.0f);
  EXPECT_EQ(cache.layoutsMade(), 4u);
}

}  // namespace
