/*
 * Checks when a new frame's key calls for drawing, given the key of the picture on screen. The
 * helpers clear a key, then add plain values, texture drifts or placed meshes in drawing order,
 * and the tests call NeedsDrawing on the new key with the shown key as its argument. Plain values
 * have no slack that these tests allow, while a drift under a quarter of a texel or a mesh shift
 * under half a pixel is let pass. Tables cover single pairs of keys; loops cover slow motion,
 * where small steps must add up.
 */
#include "render/PictureKey.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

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

// One pair of keys and the expected answer: `shown` is the picture on screen, `now` the frame
// about to be drawn. A default-constructed key, never cleared, stands for no picture yet.
struct Case {
  std::string name;
  PictureKey shown, now;
  bool draws;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case; a
// failure then prints the name instead of the bytes of both keys.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class PictureKeyTest : public ::testing::TestWithParam<Case> {};

TEST_P(PictureKeyTest, DrawsOnlyWhatWouldLookDifferent) {
  const Case& c = GetParam();
  EXPECT_EQ(c.now.NeedsDrawing(c.shown), c.draws);
}

// One texel in texture coordinates for the default 256-texel width, so 0.26f * kTexel moves an
// offset by 0.26 texels.
constexpr float kTexel = 1.0f / 256.0f;

// Offsets are compared round the repeat: 0.9999 to 0.0001 is a step of 0.0002, about 0.05 texels,
// and 0.25 to 1.25 is none. A NaN offset must draw, though comparisons with NaN are false. The
// last argument names the tests, so case names must be unique and made of letters, digits or
// underscores.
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
      // The reference moves only when a picture is drawn. Replaced every frame, it would always be
      // 0.02 texels behind and nothing would draw; kept, the drift reaches 0.26 at frame 13, then
      // again at 26, 39 and 52.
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
  // Asked both ways, since a comparison that walks only its own entries could miss one that the
  // other key has in addition.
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

// Meshes placed in a view: an upright one ten pixels a unit (200 pixels across 20 units), or one
// from a camera at the origin looking along -z, whose bounds (radius 1 round the model's origin)
// reach behind it when the mesh stands there (there 170 pixels a unit over the distance).
const glm::mat4 kFlatView = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, -100.0f, 100.0f);
const glm::mat4 kDeepView = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);

PictureKey Placed(const glm::mat4& model, const glm::mat4& view = kFlatView) {
  PictureKey k;
  k.Clear();
  k.AddPlaced(model, glm::vec3(0.0f), 1.0f, view, {200.0f, 200.0f});
  return k;
}
glm::mat4 At(glm::vec3 p) {
  return glm::translate(glm::mat4(1.0f), p);
}

class PlacedMeshTest : public ::testing::TestWithParam<Case> {};

TEST_P(PlacedMeshTest, DrawsOnceAMeshMovedHalfAPixelOnScreen) {
  const Case& c = GetParam();
  EXPECT_EQ(c.now.NeedsDrawing(c.shown), c.draws);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacedMeshTest,
    ::testing::Values(Case{"TheSamePlace", Placed(At({1, 2, 0})), Placed(At({1, 2, 0})), false},
                      Case{"MovedAFifthOfAPixel", Placed(At({1, 2, 0})), Placed(At({1.02f, 2, 0})), false},
                      Case{"MovedAFifthOfAPixelUp", Placed(At({1, 2, 0})), Placed(At({1, 1.98f, 0})), false},
                      Case{"MovedOverHalfAPixel", Placed(At({1, 2, 0})), Placed(At({1.06f, 2, 0})), true},
                      Case{"MovedAlongTheViewOnly", Placed(At({1, 2, 0})), Placed(At({1, 2, 5})), false},
                      Case{"TurnedAPixelAtItsCorners", Placed(At({1, 2, 0})),
                           Placed(glm::rotate(At({1, 2, 0}), glm::radians(5.0f), {0, 0, 1})), true},
                      Case{"TurnedTooLittleToSee", Placed(At({1, 2, 0})),
                           Placed(glm::rotate(At({1, 2, 0}), glm::radians(0.01f), {0, 0, 1})), false},
                      Case{"GrewAPixel", Placed(At({1, 2, 0})), Placed(glm::scale(At({1, 2, 0}), glm::vec3(1.1f))),
                           true},
                      Case{"FarAwayMovedAFifthOfAPixel", Placed(At({0, 0, -50}), kDeepView),
                           Placed(At({0.05f, 0, -50}), kDeepView), false},
                      Case{"NearMovedTheSameMuchMore", Placed(At({0, 0, -5}), kDeepView),
                           Placed(At({0.05f, 0, -5}), kDeepView), true},
                      Case{"ReachingBehindTheCameraMovedAtAll", Placed(At({0, 0, -0.5f}), kDeepView),
                           Placed(At({0.0001f, 0, -0.5f}), kDeepView), true},
                      Case{"ReachingBehindTheCameraUnmoved", Placed(At({0, 0, -0.5f}), kDeepView),
                           Placed(At({0, 0, -0.5f}), kDeepView), false},
                      Case{"APlaceThatIsNotANumber", Placed(At({1, 2, 0})), Placed(At({std::nanf(""), 2, 0})), true}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(PlacedMeshTest, ASlowMoveDrawsOnceItHasGoneHalfAPixelSinceThePictureShown) {
  PictureKey shown = Placed(At({0, 0, 0}));
  int drawn = 0;
  for (int frame = 1; frame <= 12; ++frame) {  // a fifth of a pixel a frame
    const PictureKey now = Placed(At({0.02f * static_cast<float>(frame), 0, 0}));
    if (now.NeedsDrawing(shown)) {
      ++drawn;
      shown = now;
    }
  }
  // Two steps make 0.4 pixels and three make 0.6, so frames 3, 6, 9 and 12 draw.
  EXPECT_EQ(drawn, 4) << "a picture every third frame";
}

TEST(PlacedMeshTest, AnotherMeshPlacedOrLeftOutDraws) {
  PictureKey one = Placed(At({1, 2, 0}));
  PictureKey two = Placed(At({1, 2, 0}));
  two.AddPlaced(At({1, 2, 0}), glm::vec3(0.0f), 1.0f, kFlatView, {200, 200});
  EXPECT_TRUE(two.NeedsDrawing(one));
  EXPECT_TRUE(one.NeedsDrawing(two));
}

}  // namespace
