#include "platform/web/Motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

namespace {

using web::AccelerometerOf;
using web::kStandardGravity;
using web::MotionReading;

constexpr double g = kStandardGravity;
const double kTilt = std::sin(20.0 * 3.14159265358979 / 180.0);  // a 20 degree lean, in g
const double kLevel = std::cos(20.0 * 3.14159265358979 / 180.0);

struct Case {
  const char* name;
  MotionReading reading;  // as the browser reports it: m/s², device axes, the reaction to gravity
  int screenAngle;
  glm::vec3 expected;  // the engine's accelerometer: gravity's pull in g, in the picture's axes
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << c.name;
}

class MotionCase : public ::testing::TestWithParam<Case> {};

TEST_P(MotionCase, ReadsGravitysPullInUnitsOfGAlongThePicturesAxes) {
  const Case& c = GetParam();
  const std::optional<glm::vec3> a = AccelerometerOf(c.reading, c.screenAngle);
  ASSERT_TRUE(a.has_value());
  EXPECT_NEAR(a->x, c.expected.x, 1e-5f);
  EXPECT_NEAR(a->y, c.expected.y, 1e-5f);
  EXPECT_NEAR(a->z, c.expected.z, 1e-5f);
}

// In landscape with the top of the phone to the left (90) the picture's right is the device's
// bottom; with it to the right (270, or -90 as some browsers say) the device's top.
INSTANTIATE_TEST_SUITE_P(
    Readings, MotionCase,
    ::testing::Values(Case{"FlatOnATableScreenUp", {0.0, 0.0, g}, 0, {0, 0, -1}},
                      Case{"FlatOnATableInLandscape", {0.0, 0.0, g}, 90, {0, 0, -1}},
                      Case{"FaceDown", {0.0, 0.0, -g}, 0, {0, 0, 1}},
                      Case{"UprightInPortrait", {0.0, g, 0.0}, 0, {0, -1, 0}},
                      Case{"UprightInLandscapeTopToTheLeft", {g, 0.0, 0.0}, 90, {0, -1, 0}},
                      Case{"UprightInLandscapeTopToTheRight", {-g, 0.0, 0.0}, 270, {0, -1, 0}},
                      Case{"UprightInLandscapeTopToTheRightSaidAsMinus90", {-g, 0.0, 0.0}, -90, {0, -1, 0}},
                      Case{"UpsideDownPortrait", {0.0, -g, 0.0}, 180, {0, -1, 0}},
                      Case{"PortraitRightEdgeDipped", {-kTilt * g, 0.0, kLevel* g}, 0, {kTilt, 0, -kLevel}},
                      Case{"LandscapeLeftRightEdgeDipped", {0.0, kTilt* g, kLevel* g}, 90, {kTilt, 0, -kLevel}},
                      Case{"LandscapeRightRightEdgeDipped", {0.0, -kTilt* g, kLevel* g}, 270, {kTilt, 0, -kLevel}},
                      Case{"LandscapeLeftTopEdgeRaised", {kTilt * g, 0.0, kLevel* g}, 90, {0, -kTilt, -kLevel}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(Motion, EmptyOrImpossibleReadingsAreIgnored) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const MotionReading kEmpty[] = {
      {},                        // no acceleration in the event at all
      {std::nullopt, 1.0, 9.0},  // one axis missing
      {0.0, 0.0, 0.0},           // a sensor reporting before it wakes (or the browser's empty fields)
      {nan, 0.0, g},             // not a number
      {0.0, std::numeric_limits<double>::infinity(), g},
  };
  for (const MotionReading& r : kEmpty) EXPECT_FALSE(AccelerometerOf(r, 0).has_value());
}

}  // namespace
