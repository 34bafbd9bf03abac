// The render-scale governor against simulated devices: each frame takes the time a device of the
// case's speed needs for the pixels the governor's scale draws, and the governor's choices over a
// few minutes of such frames are checked: where it settles, how often it changes its mind, and that
// the pixel ceiling holds whatever the frames say.
#include "render/ScaleGovernor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using render::ScaleGovernor;

constexpr double kInterval = 1.0 / 60.0;

// A device drawing a frame: fixed work plus a cost per million pixels of the 3D view, at least one
// display interval (the display paces the frames); `at` is the game's wall time in seconds.
// With `vsync`, a frame lasts a whole number of display intervals, as a browser's animation frames
// do: a frame a little too slow shows as two intervals.
// With `uneven`, a frame lasts what `extra` says, shorter than an interval or not.
struct Device {
  double fixed = 0.004;
  double perMegapixel = 0.010;
  bool vsync = false;
  std::function<double(double at, int frame)> extra = [](double, int) { return 0.0; };
  bool uneven = false;

  double Frame(float scale, glm::ivec2 viewport, double at, int frame) const {
    const double megapixels = static_cast<double>(viewport.x) * viewport.y * scale * scale / 1e6;
    const double work = fixed + perMegapixel * megapixels + extra(at, frame);
    if (uneven) return work;
    return vsync ? std::ceil(work / kInterval - 1e-9) * kInterval : std::max(kInterval, work);
  }
};

struct Played {
  std::vector<float> scales;  // one a frame
  std::vector<double> times;  // when each frame began
  int changes = 0;

  // Changes of scale after `from` seconds.
  int ChangesAfter(double from) const {
    int n = 0;
    for (size_t i = 1; i < scales.size(); ++i) n += times[i] >= from && scales[i] != scales[i - 1];
    return n;
  }
};

Played Play(ScaleGovernor& g, const Device& d, glm::ivec2 viewport, double seconds) {
  Played run;
  g.SetViewport(viewport);
  double at = 0.0;
  for (int frame = 0; at < seconds; ++frame) {
    run.scales.push_back(g.scale());
    run.times.push_back(at);
    const double took = d.Frame(g.scale(), viewport, at, frame);
    at += took;
    g.Frame(took, kInterval);
  }
  run.changes = g.changes();
  return run;
}

constexpr glm::ivec2 kWindow{1280, 720};  // 0.92 million pixels
constexpr glm::ivec2 kPhone{1923, 1082};  // the picture on a 915 x 412 page at 2.625: 2.08 million

TEST(ScaleGovernorTest, TheCeilingHoldsThePixelsOfTheViewUnderAMillionAndAHalf) {
  EXPECT_EQ(render::CeilingScale(kWindow, ScaleGovernor::kMaxPixels), 1.0f);
  const float phone = render::CeilingScale(kPhone, ScaleGovernor::kMaxPixels);
  EXPECT_NEAR(phone * phone * kPhone.x * kPhone.y, 1.5e6, 1e3);
  EXPECT_EQ(render::CeilingScale({7680, 4320}, ScaleGovernor::kMaxPixels), ScaleGovernor::kLowest);
  EXPECT_EQ(render::CeilingScale({0, 0}, ScaleGovernor::kMaxPixels), 1.0f);

  ScaleGovernor g;
  const Played run = Play(g, Device{.fixed = 0.002, .perMegapixel = 0.0}, kPhone, 60.0);
  EXPECT_FLOAT_EQ(g.scale(), phone) << "a fast device still draws no more than the ceiling";
  EXPECT_EQ(run.changes, 0);
}

struct Settles {
  std::string name;
  float start;
  Device device;
  glm::ivec2 viewport;
  float lowest, highest;  // where it may settle, after the first 20 s
};

void PrintTo(const Settles& c, std::ostream* out) {
  *out << c.name;
}

class ScaleGovernorSettles : public ::testing::TestWithParam<Settles> {};

TEST_P(ScaleGovernorSettles, AtTheHighestScaleThatKeepsTheFramesOnTimeWithoutFlickering) {
  const Settles& c = GetParam();
  ScaleGovernor g(c.start);
  const Played run = Play(g, c.device, c.viewport, 300.0);
  // Settled: most frames after the first 20 s at a scale in the range.
  int inside = 0, after = 0;
  for (size_t i = 0; i < run.scales.size(); ++i) {
    if (run.times[i] < 20.0) continue;
    ++after;
    inside += run.scales[i] >= c.lowest - 1e-4f && run.scales[i] <= c.highest + 1e-4f;
  }
  EXPECT_GT(inside, after * 0.95) << "settled at " << g.scale();
  // Trying the step above again now and then, but backing off: at most a try (up and down) every
  // half a minute once settled.
  EXPECT_LE(run.ChangesAfter(60.0), 2 * 240 / 30 + 2) << run.changes << " changes in all";
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ScaleGovernorSettles,
    ::testing::Values(
        // Quick enough for the whole view: stays at full scale, never tries anything.
        Settles{"FastStaysFull", 1.0f, Device{.fixed = 0.003, .perMegapixel = 0.008}, kWindow, 1.0f, 1.0f},
        // 20 ms at full scale, 16 one step down: that step holds the display's rate.
        Settles{"OneStepDown", 1.0f, Device{.fixed = 0.004, .perMegapixel = 0.017}, kWindow, 0.866f, 0.866f},
        // The same in a browser, whose frames come at whole display intervals.
        Settles{"OneStepDownInABrowser", 1.0f, Device{.fixed = 0.004, .perMegapixel = 0.017, .vsync = true}, kWindow,
                0.866f, 0.866f},
        // A slow phone: far down, and no further than it must.
        Settles{"SlowPhone", 1.0f, Device{.fixed = 0.006, .perMegapixel = 0.040}, kPhone, 0.35f, 0.42f},
        Settles{"SlowPhoneInABrowser", 1.0f, Device{.fixed = 0.006, .perMegapixel = 0.040, .vsync = true}, kPhone,
                0.30f, 0.42f},
        // A browser's frames at a steady rate, each a little late or early by turns (25 ms, then
        // 8): nothing to lower.
        Settles{"UnevenFramesAtAFullRate", 1.0f,
                Device{.fixed = 0.0,
                       .perMegapixel = 0.0,
                       .extra = [](double, int frame) { return frame % 2 ? 0.0083 : 0.025; },
                       .uneven = true},
                kWindow, 1.0f, 1.0f},
        // Started at half scale (a software rasteriser's default) with room to spare: climbs to the
        // ceiling.
        Settles{"ClimbsFromHalf", 0.5f, Device{.fixed = 0.003, .perMegapixel = 0.005}, kPhone, 0.849f, 0.85f},
        // Hopeless: the lowest scale, never below it.
        Settles{"Hopeless", 1.0f, Device{.fixed = 0.030, .perMegapixel = 0.050}, kWindow, 0.25f, 0.25f}),
    [](const ::testing::TestParamInfo<Settles>& info) { return info.param.name; });

TEST(ScaleGovernorTest, StallsAndLoneLateFramesChangeNothing) {
  ScaleGovernor g;
  Device d{.fixed = 0.003, .perMegapixel = 0.0};
  // A frame of two seconds now and then (the page was hidden) and one late frame in forty (a
  // collection of garbage, a busy neighbour).
  d.extra = [](double, int frame) { return frame % 600 == 599 ? 2.0 : frame % 40 == 39 ? 0.015 : 0.0; };
  const Played run = Play(g, d, kWindow, 120.0);
  EXPECT_EQ(run.changes, 0);
  EXPECT_EQ(g.scale(), 1.0f);
}

TEST(ScaleGovernorTest, ComesBackUpWhenTheLoadGoesAndDownWhenItReturns) {
  ScaleGovernor g;
  // A heavy minute (another program takes the machine), then a light stretch, then heavy again.
  Device d{.fixed = 0.004, .perMegapixel = 0.008};
  d.extra = [](double at, int) { return (at < 60.0 || at >= 150.0) ? 0.009 : 0.0; };
  const Played run = Play(g, d, kWindow, 210.0);
  const auto scaleAt = [&](double t) {
    size_t i = 0;
    while (i + 1 < run.times.size() && run.times[i + 1] <= t) ++i;
    return run.scales[i];
  };
  EXPECT_NEAR(scaleAt(55.0), 0.75f, 1e-3f) << "down while the load lasts, as far as it must";
  EXPECT_EQ(scaleAt(145.0), 1.0f) << "back at full scale once it has gone";
  EXPECT_LT(scaleAt(205.0), 1.0f) << "down again with the load";
}

TEST(ScaleGovernorTest, AStepUpThatDoesNotHoldWaitsLongerEachTime) {
  ScaleGovernor g;
  const Device d{.fixed = 0.004, .perMegapixel = 0.021};  // holds at one step down only
  Play(g, d, kWindow, 10.0);
  const double early = g.waitBeforeUp();
  Play(g, d, kWindow, 240.0);
  EXPECT_GT(g.waitBeforeUp(), early);
  EXPECT_EQ(g.waitBeforeUp(), ScaleGovernor::kLongestWait);
}

// A step up that is too slow costs few frames: its first window is a short one.
TEST(ScaleGovernorTest, AStepUpThatIsTooSlowIsLeftWithinAFewFrames) {
  ScaleGovernor g;
  const Played run = Play(g, Device{.fixed = 0.004, .perMegapixel = 0.017}, kWindow, 240.0);
  int longest = 0, tries = 0;
  for (size_t i = 0, length = 0; i < run.scales.size(); ++i) {
    const bool tooHigh = run.times[i] > 10.0 && run.scales[i] == 1.0f;
    if (tooHigh && length == 0) ++tries;
    length = tooHigh ? length + 1 : 0;
    longest = std::max(longest, static_cast<int>(length));
  }
  EXPECT_GE(tries, 3) << "it tries again now and then";
  EXPECT_LE(longest, ScaleGovernor::kSettle + ScaleGovernor::kProbationWindow);
}

TEST(ScaleGovernorTest, ANewSizeKeepsTheScaleUnderItsCeiling) {
  ScaleGovernor g;
  g.SetViewport(kWindow);
  EXPECT_EQ(g.scale(), 1.0f);
  g.SetViewport(kPhone);  // the page turned, or the window grew
  EXPECT_LE(g.scale(), g.ceiling());
  EXPECT_NEAR(g.scale(), render::CeilingScale(kPhone, ScaleGovernor::kMaxPixels), 1e-4f);
  ScaleGovernor half(0.5f);
  half.SetViewport(kWindow);
  EXPECT_LE(half.scale(), 0.5f + 1e-4f);
  EXPECT_GT(half.scale(), 0.5f * ScaleGovernor::kStep);
}

}  // namespace
