#include "render/PictureKey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

using render::PictureKey;

// A picture of one textured mesh at `x`, its texture (256 texels wide) lying at `offset`.
PictureKey Picture(float x, glm::vec2 offset, glm::vec2 texels = {256.0f, 256.0f}) {
  PictureKey k;
  k.Clear();
  k.Add(glm::mat4(1.0f));
  k.Add(x);
  k.AddDrift(offset, texels);
  return k;
}

struct Case {
  std::string name;
  PictureKey shown, now;
  bool draws;
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class PictureKeyTest : public ::testing::TestWithParam<Case> {};

TEST_P(PictureKeyTest, DrawsOnlyWhatWouldLookDifferent) {
  const Case& c = GetParam();
  EXPECT_EQ(c.now.NeedsDrawing(c.shown), c.draws);
}

constexpr float kTexel = 1.0f / 256.0f;

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureKeyTest,
    ::testing::Values(
        Case{"NothingShownYet", PictureKey(), Picture(0, {0, 0}), true},
        Case{"TheSamePicture", Picture(1, {0, 0.5f}), Picture(1, {0, 0.5f}), false},
        Case{"SomethingMoved", Picture(1, {0, 0.5f}), Picture(1.001f, {0, 0.5f}), true},
        Case{"ATextureDriftedAFifthOfATexel", Picture(1, {0, 0.5f}), Picture(1, {0, 0.5f + 0.2f * kTexel}), false},
        Case{"ATextureDriftedAQuarterOfATexel", Picture(1, {0, 0.5f}), Picture(1, {0, 0.5f + 0.26f * kTexel}), true},
        Case{"ADriftBackwards", Picture(1, {0.5f, 0}), Picture(1, {0.5f - 0.3f * kTexel, 0}), true},
        Case{"ADriftAcrossTheRepeat", Picture(1, {0, 0.9999f}), Picture(1, {0, 0.0001f}), false},
        Case{"AWholeTurnAway", Picture(1, {0, 0.25f}), Picture(1, {0, 1.25f}), false},
        Case{"ATextureTwiceAsLarge", Picture(1, {0, 0.5f}), Picture(1, {0, 0.5f}, {512, 512}), true},
        Case{"AnOffsetThatIsNotANumber", Picture(1, {0, 0.5f}), Picture(1, {0, std::nanf("")}), true}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(PictureKeyDriftTest, ASlowDriftDrawsOnceItHasGoneAQuarterOfATexelSinceThePictureShown) {
  PictureKey shown = Picture(1, {0, 0});
  int drawn = 0;
  for (int frame = 1; frame <= 60; ++frame) {  // 0.02 texels a frame: the title's sea at 60 frames a second
    const PictureKey now = Picture(1, {0, 0.02f * kTexel * static_cast<float>(frame)});
    if (now.NeedsDrawing(shown)) {
      ++drawn;
      shown = now;
    }
  }
  EXPECT_EQ(drawn, 4) << "a picture every 13th frame";
}

TEST(PictureKeyDriftTest, AnotherThingDrawnOrLeftOutDraws) {
  PictureKey one = Picture(1, {0, 0});
  PictureKey two = Picture(1, {0, 0});
  two.AddDrift({0, 0}, {256, 256});
  EXPECT_TRUE(two.NeedsDrawing(one));
  EXPECT_TRUE(one.NeedsDrawing(two));
  PictureKey more = Picture(1, {0, 0});
  more.Add(2.0f);
  EXPECT_TRUE(more.NeedsDrawing(one));
}

TEST(PictureKeyDriftTest, TheOrderOfWhatIsDrawnCounts) {
  PictureKey ab, ba;
  ab.Clear();
  ab.Add(1.0f);
  ab.Add(2.0f);
  ba.Clear();
  ba.Add(2.0f);
  ba.Add(1.0f);
  EXPECT_TRUE(ab.NeedsDrawing(ba));
}

}  // namespace
