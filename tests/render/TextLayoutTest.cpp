#include "render/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(font.Load(assets::kDefaultFontPath, 64.0f)) << "DejaVu Sans: " << font.Error(); }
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
    EXPECT_LE(font.Measure(l).x * 36.0f / 64.0f, 300.0f) << l;
    joined += (joined.empty() ? "" : " ") + l;
  }
  EXPECT_EQ(joined, text) << "wrapping loses or adds no word";
  EXPECT_EQ(render::BreakLines(font, text, 36.0f, 0.0f).size(), 1u) << "no box: one line";
  EXPECT_EQ(render::BreakLines(font, "a\nb\n", 36.0f, 0.0f), (std::vector<std::string>{"a", "b", ""}));
}

TEST_F(TextLayoutTest, AlignsEachLineInTheBoxAndCentresTheBlock) {
  std::vector<render::PlacedGlyph> left, center, right;
  render::LayoutText(font, "0035", 40.0f, eng::TextAlign::Left, 400.0f, left);
  render::LayoutText(font, "0035", 40.0f, eng::TextAlign::Center, 400.0f, center);
  render::LayoutText(font, "0035", 40.0f, eng::TextAlign::Right, 400.0f, right);
  ASSERT_EQ(left.size(), 4u);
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
  EXPECT_NEAR((Right(big) - Left(big)) / (Right(small) - Left(small)), 4.0f, 0.05f);
}

}  // namespace
