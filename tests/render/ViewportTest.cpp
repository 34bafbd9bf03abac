/*
 * Checks the largest centred 16:9 picture that fits a framebuffer, and the mapping of a window
 * point into that picture. Window points count down from the top left, picture pixels up from the
 * bottom left. The mapping takes the viewport that Letterbox returned for the same framebuffer.
 */
#include "render/Viewport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct LetterboxCase {
  const char* name;
  glm::ivec2 framebuffer;
  render::Viewport expected;
};

std::ostream& operator<<(std::ostream& os, const LetterboxCase& c) {
  return os << c.framebuffer.x << " x " << c.framebuffer.y << " framebuffer";
}

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, KeepsTheGameAspectCentredInAnyWindow) {
  const LetterboxCase& c = GetParam();
  const render::Viewport v = render::Letterbox(c.framebuffer);
  EXPECT_EQ(v.x, c.expected.x);
  EXPECT_EQ(v.y, c.expected.y);
  EXPECT_EQ(v.width, c.expected.width);
  EXPECT_EQ(v.height, c.expected.height);
}

// For 1920 x 800 the height limits: 800 * 16 / 9 gives 1422 whole pixels, and (1920 - 1422) / 2 =
// 249 is each side bar. For 1280 x 1024 the width limits, leaving (1024 - 720) / 2 = 152. A side
// of 0 gives an empty viewport.
INSTANTIATE_TEST_SUITE_P(Windows, LetterboxTest,
                         ::testing::Values(LetterboxCase{"Exact", {1280, 720}, {0, 0, 1280, 720}},
                                           LetterboxCase{"WideBarsLeftAndRight", {1920, 800}, {249, 0, 1422, 800}},
                                           LetterboxCase{"TallBarsAboveAndBelow", {1280, 1024}, {0, 152, 1280, 720}},
                                           LetterboxCase{"Minimised", {0, 600}, {0, 0, 0, 0}}),
                         [](const ::testing::TestParamInfo<LetterboxCase>& info) { return info.param.name; });

TEST(WindowToViewportTest, FlipsYAndTakesOffTheBarsAndTheDensity) {
  // A window of 800 x 600 points on a framebuffer twice as dense: 1600 x 1200 pixels, picture
  // 1600 x 900 with bars of 150 above and below.
  const render::Viewport v = render::Letterbox({1600, 1200});
  // Fatal, because the expected coordinates below all rest on this bar height.
  ASSERT_EQ(v.y, 150);
  bool inside = false;
  // 76 points down is 152 pixels: two pixel rows under the picture's top edge (row 900).
  const glm::vec2 topLeft = render::WindowToViewport({0.0f, 76.0f}, {800, 600}, {1600, 1200}, v, &inside);
  EXPECT_TRUE(inside);
  EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
  // Flipped, 1200 - 152 = 1048 from the framebuffer's foot; less the lower bar of 150 that is 898.
  EXPECT_FLOAT_EQ(topLeft.y, 898.0f);
  const glm::vec2 middle = render::WindowToViewport({400.0f, 300.0f}, {800, 600}, {1600, 1200}, v, &inside);
  EXPECT_TRUE(inside);
  EXPECT_FLOAT_EQ(middle.x, 800.0f);
  EXPECT_FLOAT_EQ(middle.y, 450.0f);
  // 20 points are 40 pixels, well within the 150 of the top bar; only the flag is checked.
  render::WindowToViewport({400.0f, 20.0f}, {800, 600}, {1600, 1200}, v, &inside);
  EXPECT_FALSE(inside) << "a point on the top bar is off the picture";
}

}  // namespace
