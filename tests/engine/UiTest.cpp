#include <gtest/gtest.h>

#include <functional>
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
  eng::Object& MakeButton(eng::Object& canvas, const char* name, glm::vec2 at, int* clicks) {
    auto& b = world().Create(name, &canvas);
    b.Add<eng::RectBox>(glm::vec2(200, 100));
    b.Add<eng::UiImage>();
    b.SetLocalPosition({at.x, at.y, 0});
    b.Add<eng::UiButton>().clicked.push_back([clicks] { ++*clicks; });
    return b;
  }
  glm::vec2 Screen(glm::vec2 canvasLocal) { return canvasLocal + eng::kReferenceSize * 0.5f; }
};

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
         p.SetLocalPosition({0, 900, 0});
       },
       false},
      {"half off the right edge",
       [](eng::Object&, eng::Object& p, eng::Object&) {
         p.SetLocalPosition({900, 0, 0});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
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
  engine.input().AddTouch({7, Screen({0, 900}), eng::TouchPhase::Began});
  world().ui().Route(engine.input());
  EXPECT_FALSE(world().ui().TookTouch(7));
  runner.Tap(Screen({0, 0}));
  EXPECT_EQ(parked + hidden, 0);
  inner.Get<eng::Canvas>()->enabled = true;
  runner.Tap(Screen({0, 0}));
  EXPECT_EQ(hidden, 1);
}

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
