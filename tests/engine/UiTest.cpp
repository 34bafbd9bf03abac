#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/Ui.h"

namespace {

class UiTest : public EngineFixture {
 protected:
  eng::Object& MakeCanvas(const char* name, int order) {
    auto& c = world().Create(name);
    c.Add<eng::Canvas>().order = order;
    c.Add<eng::RectBox>(eng::kReferenceSize);
    return c;
  }
  // The position is relative to the parent, which may be a canvas or an object under one. The box
  // is centred there and reaches 100 units to each side and 50 up and down. The handler keeps the
  // raw pointer, so the counter must outlive the clicks.
  eng::Object& MakeButton(eng::Object& canvas, const char* name, glm::vec2 at, int* clicks) {
    auto& b = world().Create(name, &canvas);
    b.Add<eng::RectBox>(glm::vec2(200, 100));
    b.Add<eng::UiImage>();
    b.SetLocalPosition({at.x, at.y, 0});
    b.Add<eng::UiButton>().clicked.push_back([clicks] { ++*clicks; });
    return b;
  }
  // Moves the origin from the canvas centre to the lower left corner, so {0, 0} becomes (960,
  // 540). It doesn't scale, so it fits only a screen of the reference size.
  glm::vec2 Screen(glm::vec2 canvasLocal) { return canvasLocal + eng::kReferenceSize * 0.5f; }
};

// The lower button spans x from -100 to 100 and the upper one from -50 to 150, so 0 lies in both
// and -90 only in the lower one.
TEST_F(UiTest, TapReachesTheTopmostControlOnly) {
  int under = 0, over = 0;
  auto& low = MakeCanvas("low", 0);
  auto& high = MakeCanvas("high", 5);
  MakeButton(low, "play", {0, 0}, &under);
  auto& top = MakeButton(high, "menu", {50, 0}, &over);
  runner.Tap(Screen({0, 0}));  // both rectangles cover this point
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  runner.Tap(Screen({-90, 0}));  // only the lower button here
  EXPECT_EQ(under, 1);
  high.Get<eng::Canvas>()->enabled = false;
  runner.Tap(Screen({0, 0}));
  EXPECT_EQ(under, 2);
  high.Get<eng::Canvas>()->enabled = true;
  top.Get<eng::UiImage>()->raycastTarget = false;
  runner.Tap(Screen({0, 0}));
  EXPECT_EQ(under, 3);
}

TEST_F(UiTest, LockedOrHiddenButtonsDoNotReactButStillTakeTheTouch) {
  int clicks = 0, below = 0;
  auto& c = MakeCanvas("c", 0);
  MakeButton(c, "under", {0, 0}, &below);
  auto& b = MakeButton(c, "b", {0, 0}, &clicks);
  // The later button lies in front, and being locked it still blocks the one behind; made inactive
  // further down, it lets the touch through.
  b.Get<eng::UiButton>()->interactable = false;
  runner.Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(below, 0);
  b.SetActive(false);
  runner.Tap(Screen({0, 0}));
  EXPECT_EQ(below, 1);
}

TEST_F(UiTest, HoldButtonsGetSeparatePressAndRelease) {
  int clicks = 0;
  std::vector<std::string> events;
  auto& c = MakeCanvas("c", 0);
  auto& fire = MakeButton(c, "fire", {0, 0}, &clicks);
  auto* btn = fire.Get<eng::UiButton>();
  btn->pressed.push_back([&] { events.push_back("down"); });
  btn->released.push_back([&] { events.push_back("up"); });
  runner.TouchDown(1, Screen({0, 0}));
  runner.Advance(0.5);
  EXPECT_EQ(events, std::vector<std::string>{"down"});
  EXPECT_TRUE(btn->held());
  runner.TouchMove(1, Screen({600, 0}));  // slides off before lifting: released, not clicked
  // This frame shows the button the finger at x = 600, well past its edge at 100, before the lift.
  runner.Frame();
  runner.TouchUp(1);
  runner.Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(clicks, 0);
}

// Every screen's buttons go through this: a finger that comes down on one button, slides onto
// another control and lifts there clicks neither. The first lets go without a click, the second
// gets nothing at all, as the finger never came down on it.
TEST_F(UiTest, AButtonSlidOntoAnotherControlAndReleasedThereIsNotClicked) {
  int playClicks = 0, exitClicks = 0;
  std::vector<std::string> events;
  auto& c = MakeCanvas("c", 0);
  auto& play = MakeButton(c, "play", {0, 0}, &playClicks);
  auto& exit = MakeButton(c, "exit", {400, 0}, &exitClicks);
  for (auto [button, name] : {std::pair{&play, "play"}, std::pair{&exit, "exit"}}) {
    auto* b = button->Get<eng::UiButton>();
    b->pressed.push_back([&events, name = std::string(name)] { events.push_back(name + " down"); });
    b->released.push_back([&events, name = std::string(name)] { events.push_back(name + " up"); });
  }
  runner.TouchDown(1, Screen({0, 0}));
  runner.Frame();
  runner.TouchMove(1, Screen({400, 0}));  // onto the other button
  runner.Frame();
  runner.TouchUp(1);
  runner.Frame();
  EXPECT_EQ(playClicks, 0);
  EXPECT_EQ(exitClicks, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"play down", "play up"}));
  // Slid back onto its own button before lifting, it is clicked.
  runner.TouchDown(2, Screen({0, 0}));
  runner.Frame();
  runner.TouchMove(2, Screen({400, 0}));
  runner.Frame();
  runner.TouchMove(2, Screen({20, 10}));
  runner.Frame();
  runner.TouchUp(2);
  runner.Frame();
  EXPECT_EQ(playClicks, 1);
  EXPECT_EQ(exitClicks, 0);
}

// The value is the finger's offset divided by the range and held to length 1: 50 / 100 gives 0.5,
// while 400 / 100 is cut to 1 and the knob stops at 100. Lifting the finger puts both back to
// zero.
TEST_F(UiTest, JoystickKnobIsClampedToItsRangeAndSpringsBack) {
  auto& c = MakeCanvas("c", 0);
  auto& base = world().Create("stick", &c);
  base.Add<eng::RectBox>(glm::vec2(300, 300));
  base.Add<eng::UiImage>();
  base.SetLocalPosition({-600, -300, 0});
  auto& knob = world().Create("knob", &base);
  knob.Add<eng::RectBox>(glm::vec2(100, 100));
  auto& j = base.Add<eng::Joystick>();
  j.knob = &knob;
  j.range = 100;
  runner.TouchDown(1, Screen({-600, -300}));
  runner.Frame();
  runner.TouchMove(1, Screen({-600 + 50, -300}));
  runner.Frame();
  EXPECT_NEAR(j.value.x, 0.5f, 1e-5f);
  runner.TouchMove(1, Screen({-600, -300 + 400}));  // far outside: full deflection
  runner.Frame();
  EXPECT_NEAR(j.value.y, 1.0f, 1e-5f);
  EXPECT_NEAR(knob.localPosition().y, 100.0f, 1e-3f);
  runner.TouchUp(1);
  runner.Frame();
  EXPECT_EQ(j.value, glm::vec2(0));
  EXPECT_EQ(knob.localPosition(), glm::vec3(0));
}

// Where a finger touches a control, the one answer drivers, scripts and the built-in player use:
// only controls shown on the screen have a place.
TEST_F(UiTest, AControlHasAPlaceOnlyWhileAFingerCanReachIt) {
  struct Case {
    const char* name;
    std::function<void(eng::Object& canvas, eng::Object& panel, eng::Object& button)> change;
    bool reachable;
  };
  const Case cases[] = {
      {"shown", [](eng::Object&, eng::Object&, eng::Object&) {}, true},
      {"button inactive", [](eng::Object&, eng::Object&, eng::Object& b) { b.SetActive(false); }, false},
      {"panel inactive", [](eng::Object&, eng::Object& p, eng::Object&) { p.SetActive(false); }, false},
      {"canvas disabled", [](eng::Object& c, eng::Object&, eng::Object&) { c.Get<eng::Canvas>()->enabled = false; },
       false},
      {"canvas inside it disabled",
       [](eng::Object&, eng::Object& p, eng::Object&) { p.Add<eng::Canvas>().enabled = false; }, false},
      {"parked above the screen",
       [](eng::Object&, eng::Object& p, eng::Object&) {
         // The button now spans y from 850 to 950, above the screen's top edge at 540.
         p.SetLocalPosition({0, 900, 0});
       },
       false},
      {"half off the right edge",
       [](eng::Object&, eng::Object& p, eng::Object&) {
         // The button spans x from 800 to 1000 across the edge at 960, but its centre at 900 is
         // still on the screen.
         p.SetLocalPosition({900, 0, 0});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops what the last case built, so no change carries over.
    engine.LoadScene("empty");
    int clicks = 0;
    auto& canvas = MakeCanvas("c", 0);
    auto& panel = world().Create("panel", &canvas);
    panel.Add<eng::RectBox>(glm::vec2(600, 400));
    auto& button = MakeButton(panel, "b", {0, 0}, &clicks);
    c.change(canvas, panel, button);
    glm::vec2 at(-1.0f);
    const glm::vec2 screen(1280, 720);
    ASSERT_EQ(eng::ScreenPointOf(button, screen, at), c.reachable);
    if (!c.reachable) continue;
    const glm::vec3 p = panel.localPosition();
    // The button sits at its panel's centre, so only the panel's shift counts. For x = 900 the
    // place is (900 + 960) * 2/3 = 1240, and y is 540 * 2/3 = 360.
    EXPECT_EQ(at, (glm::vec2(p) + eng::kReferenceSize * 0.5f) * (screen / eng::kReferenceSize));
  }
  glm::vec2 at;
  EXPECT_FALSE(eng::ScreenPointOf(world().Create("sin rectangulo", world().Find("c")), {1280, 720}, at));
}

// A finger touches the glass only: nothing begins off the screen, a slide stops at its edge, and a
// control hidden under a disabled canvas takes no touch.
TEST_F(UiTest, TouchesOffTheScreenOrOnHiddenCanvasesReachNothing) {
  int parked = 0, hidden = 0;
  auto& c = MakeCanvas("c", 0);
  MakeButton(c, "parked", {0, 900}, &parked);  // its rectangle lies above the screen
  auto& inner = world().Create("inner", &c);
  inner.Add<eng::Canvas>().enabled = false;
  MakeButton(inner, "hidden", {0, 0}, &hidden);
  EXPECT_FALSE(runner.Tap(Screen({0, 900})));
  EXPECT_FALSE(runner.TouchDown(1, {-1.0f, 500.0f}));
  // Even a touch a driver hands in there is taken by nothing.
  runner.Frame();
  // Added straight to the input, this touch skips the runner's own screen check, so Route has to
  // turn it down.
  engine.input().AddTouch({7, Screen({0, 900}), eng::TouchPhase::Began});
  world().ui().Route(engine.input());
  EXPECT_FALSE(world().ui().TookTouch(7));
  runner.Tap(Screen({0, 0}));
  EXPECT_EQ(parked + hidden, 0);
  inner.Get<eng::Canvas>()->enabled = true;
  runner.Tap(Screen({0, 0}));
  EXPECT_EQ(hidden, 1);
}

// Anchor (1, 1) lies at (960, 540) from the canvas centre, so the anchored (-60, -40) becomes the
// local (900, 500). CanvasRect counts from the lower left corner and gives (1860, 1040).
TEST_F(UiTest, AnchoredPositionIsMeasuredFromTheAnchor) {
  auto& c = MakeCanvas("c", 0);
  auto& label = world().Create("label", &c);
  auto& r = label.Add<eng::RectBox>(glm::vec2(100, 50));
  r.anchor = {1.0f, 1.0f};  // top right corner of the canvas
  r.SetAnchoredPosition({-60, -40});
  EXPECT_EQ(label.localPosition(), glm::vec3(960 - 60, 540 - 40, 0));
  EXPECT_EQ(r.anchoredPosition(), glm::vec2(-60, -40));
  glm::vec2 center, size;
  ASSERT_TRUE(r.CanvasRect(center, size));
  EXPECT_EQ(center, glm::vec2(1920 - 60, 1080 - 40));
}

}  // namespace

namespace {

// The area scales by 120 and the knob undoes it, so one local unit of the knob is the full range.
// The drag (60, 500) is about 504 long and is cut to 120, which in the area's units is about
// (0.119, 0.993).
TEST_F(UiTest, KnobUnderAScaledParentMovesInUnitsOfFullDeflection) {
  auto& c = MakeCanvas("c", 0);
  auto& base = world().Create("stick", &c);
  base.Add<eng::RectBox>(glm::vec2(300, 300));
  base.Add<eng::UiImage>();
  auto& area = world().Create("area", &base);
  area.SetLocalScale({120, 120, 1});
  auto& knob = world().Create("knob", &area);
  knob.SetLocalScale({1.0f / 120, 1.0f / 120, 1});
  knob.Add<eng::RectBox>(glm::vec2(100, 100));
  auto& j = base.Add<eng::Joystick>();
  j.knob = &knob;
  j.range = 120;
  runner.TouchDown(1, Screen({0, 0}));
  runner.Frame();
  runner.TouchMove(1, Screen({60, 500}));
  runner.Frame();
  const glm::vec2 expected = glm::normalize(glm::vec2(60, 500));
  EXPECT_NEAR(knob.localPosition().x, expected.x, 1e-4f);
  EXPECT_NEAR(knob.localPosition().y, expected.y, 1e-4f);
  glm::vec2 center, size;
  ASSERT_TRUE(knob.Get<eng::RectBox>()->CanvasRect(center, size));
  EXPECT_NEAR(size.x, 100.0f, 1e-3f);  // the knob keeps its own size
}

}  // namespace

// ---- the least a player reads and touches ----

namespace {

struct TextCase {
  const char* name;
  glm::vec2 screen;
  float pixelsPerPoint;
  float fontSize;
  float scale;  // reference pixels one of the label's units spans
  float shown;  // the line it is drawn at, in its own units
};
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

class ShownSizeTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ShownSizeTest, ATextIsDrawnAtLeastTwelvePointsTallAndABiggerOneAsItIs) {
  const TextCase& c = GetParam();
  eng::Input in;
  in.SetScreenSize(c.screen);
  in.SetPixelsPerPoint(c.pixelsPerPoint);
  eng::UiText text;
  text.fontSize = c.fontSize;
  EXPECT_FLOAT_EQ(text.ShownSize(c.scale, eng::SizesOf(in)), c.shown);
}

// A 640x360 phone at 2 pixels a CSS pixel draws 1280x720: a point is 3 reference pixels, the least
// line 36. A 1280x720 window counts its pixels as points: the least line 18.
INSTANTIATE_TEST_SUITE_P(Sizes, ShownSizeTest,
                         ::testing::Values(TextCase{"BigEnoughOnAPhone", {1280, 720}, 2, 40, 1, 40},
                                           TextCase{"SmallOnAPhone", {1280, 720}, 2, 20, 1, 36},
                                           TextCase{"AWindowLeavesTheUsualSizes", {1280, 720}, 1, 20, 1, 20},
                                           TextCase{"TinyInAWindow", {1280, 720}, 1, 15, 1, 18},
                                           TextCase{"UnderAScaledParent", {1280, 720}, 1, 18, 0.9f, 20},
                                           TextCase{"ALargeScreenAtItsReference", {1920, 1080}, 1, 8, 1, 12},
                                           TextCase{"CollapsedIsLeftAlone", {1280, 720}, 2, 20, 0, 20},
                                           TextCase{"NoPointSizeReadsAsOne", {1280, 720}, 0, 15, 1, 18}),
                         [](const ::testing::TestParamInfo<TextCase>& i) { return std::string(i.param.name); });

// The fixture's 1920x1080 screen at 3 pixels a point: the least touch area is 132 reference
// pixels each way.
class TouchAreaTest : public UiTest {
 protected:
  void SetUp() override { engine.input().SetPixelsPerPoint(3.0f); }
  eng::Object& Small(eng::Object& canvas, const char* name, glm::vec2 at, int* clicks, glm::vec2 size = {60, 60}) {
    eng::Object& b = MakeButton(canvas, name, at, clicks);
    b.Get<eng::RectBox>()->size = size;
    return b;
  }
  eng::TouchArea AreaOf(const eng::Object& control) {
    std::vector<eng::TouchArea> areas;
    world().ui().TouchAreas(areas);
    for (const eng::TouchArea& a : areas)
      if (a.control == &control) return a;
    ADD_FAILURE() << control.name() << " has no touch area";
    return {};
  }
};

TEST_F(TouchAreaTest, AFingerReachesASmallControlAroundItsPictureAndThePictureKeepsItsSize) {
  int clicks = 0;
  auto& c = MakeCanvas("c", 0);
  auto& b = Small(c, "small", {0, 0}, &clicks);
  runner.Tap(Screen({50, 0}));  // off its picture, inside 66 of its centre
  EXPECT_EQ(clicks, 1);
  runner.Tap(Screen({0, -60}));
  EXPECT_EQ(clicks, 2);
  runner.Tap(Screen({70, 0}));
  EXPECT_EQ(clicks, 2);
  const eng::TouchArea a = AreaOf(b);
  EXPECT_EQ(a.hi - a.lo, glm::vec2(132, 132));
  EXPECT_EQ(a.pictureHi - a.pictureLo, glm::vec2(60, 60));
  EXPECT_EQ(b.Get<eng::RectBox>()->size, glm::vec2(60, 60));
  // Where a point is one pixel, 44 pixels is enough: the picture is the area.
  engine.input().SetPixelsPerPoint(1.0f);
  runner.Tap(Screen({50, 0}));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(AreaOf(b).hi - AreaOf(b).lo, glm::vec2(60, 60));
}

TEST_F(TouchAreaTest, TwoAreasThatWouldMeetEachKeepTheirSideOfTheGapBetweenThePictures) {
  int left = 0, right = 0;
  auto& c = MakeCanvas("c", 0);
  auto& a = Small(c, "left", {0, 0}, &left);
  auto& b = Small(c, "right", {100, 0}, &right);  // pictures 40 apart: the gap's middle at x 50
  runner.Tap(Screen({48, 0}));
  runner.Tap(Screen({52, 0}));
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
  EXPECT_FLOAT_EQ(AreaOf(a).hi.x, Screen({50, 0}).x);
  EXPECT_FLOAT_EQ(AreaOf(b).lo.x, Screen({50, 0}).x);
  EXPECT_EQ(AreaOf(a).hi.y - AreaOf(a).lo.y, 132.0f) << "up and down, the whole least extent";
  // Either side of the pair, the full margin.
  runner.Tap(Screen({-60, 0}));
  runner.Tap(Screen({160, 0}));
  EXPECT_EQ(left, 2);
  EXPECT_EQ(right, 2);
}

TEST_F(TouchAreaTest, WhatIsDrawnOverAnAreaKeepsItsTouchesAndWhatLiesUnderItGivesThemUp) {
  int clicks = 0;
  auto& low = MakeCanvas("low", 0);
  auto& panel = world().Create("panel", &low);
  panel.Add<eng::RectBox>(glm::vec2(800, 400));
  panel.Add<eng::UiImage>();  // takes touches, drawn before the button on it
  Small(panel, "small", {0, 0}, &clicks);
  runner.Tap(Screen({-50, 0}));
  EXPECT_EQ(clicks, 1) << "the panel under the button's area";
  auto& high = MakeCanvas("high", 5);
  auto& card = world().Create("card", &high);
  card.Add<eng::RectBox>(glm::vec2(100, 100));
  card.Add<eng::UiImage>();
  card.SetLocalPosition({90, 0, 0});  // over the button's area to its right, not over its picture
  runner.Tap(Screen({50, 0}));
  EXPECT_EQ(clicks, 1) << "the card drawn over the area took the touch";
  runner.Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(TouchAreaTest, AnArrangementIsMadeAtTheStartAndAgainWhenTheLeastTextChanges) {
  std::vector<float> made;
  auto& c = MakeCanvas("c", 0);
  c.Add<eng::Arrange>().arrange = [&made](float minText) { made.push_back(minText); };
  runner.Frame();
  runner.Frame();
  EXPECT_EQ(made, std::vector<float>{36.0f});
  engine.input().SetPixelsPerPoint(1.0f);
  runner.Frame();
  runner.Frame();
  EXPECT_EQ(made, (std::vector<float>{36.0f, 12.0f}));
  engine.input().SetScreenSize({1280, 720});
  runner.Frame();
  EXPECT_EQ(made, (std::vector<float>{36.0f, 12.0f, 18.0f}));
}

}  // namespace
