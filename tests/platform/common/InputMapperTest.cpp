/*
 * Feeds pointers, key codes and held controls to the input mapper and checks what reaches the
 * engine: touches, the back press, accelerometer readings and the joystick's value. Each frame
 * goes through Fill, the engine's step and AfterFrame, in that order. Two ways of aiming are kept
 * apart: a stick gives the knob's deflection directly and lets it spring back, while the aim keys
 * move a stored position that stays when they are released. The demo scene serves most of the
 * tests, and the last ones measure the view and the gun in the real game.
 */
#include "platform/common/InputMapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "DemoScene.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "game/Game.h"
#include "weapons/MovimientoCamara.h"

namespace {

using frontend::HeldControls;
using frontend::InputMapper;

// Used both to find a button's place and to fill the input, so that a touch at Centre lands on its
// object.
constexpr glm::vec2 kScreen{1280.0f, 720.0f};

// The demo scene on a headless engine, with its buttons counting what reaches them.
class InputMapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    render_demo::Register(engine.scenes());
    ASSERT_TRUE(engine.LoadScene(render_demo::kDemoScene));
    Count(render_demo::kFireButton, fire);
    Count(render_demo::kTorpedoButton, torpedo);
    Count(render_demo::kSettingsButton, settings);
  }
  struct Presses {
    int pressed = 0, released = 0, clicked = 0;
  };
  // The callbacks keep a reference to the counter, so it has to outlive them; the fixture's own
  // members do.
  void Count(const char* name, Presses& p) {
    eng::UiButton* b = engine.world().Find(name)->Get<eng::UiButton>();
    b->pressed.push_back([&p] { ++p.pressed; });
    b->released.push_back([&p] { ++p.released; });
    b->clicked.push_back([&p] { ++p.clicked; });
  }
  static frontend::Controls Named() {
    frontend::Controls c;
    c.fireButton = render_demo::kFireButton;
    c.torpedoButton = render_demo::kTorpedoButton;
    c.settingsButton = render_demo::kSettingsButton;
    return c;
  }
  // The touches and the back press are copied between Fill and Step, so the tests see what this
  // frame was given, whatever the step then does with the input. AfterFrame closes the frame.
  void Frame(InputMapper& in, const HeldControls& held = {}) {
    in.Fill(engine, held, kScreen);
    phases.clear();
    for (const eng::Touch& t : engine.input().touches()) phases.push_back({t.id, t.phase});
    back = engine.input().backPressed();
    engine.Step(1.0 / 60.0);
    in.AfterFrame(engine);
  }
  glm::vec2 Centre(const char* name) {
    glm::vec2 at;
    EXPECT_TRUE(eng::ScreenPointOf(*engine.world().Find(name), kScreen, at));
    return at;
  }
  eng::Joystick& Stick() { return *engine.world().Find(render_demo::kJoystick)->Get<eng::Joystick>(); }

  eng::Engine engine;
  Presses fire, torpedo, settings;
  std::vector<std::pair<int, eng::TouchPhase>> phases;
  bool back = false;
};

TEST_F(InputMapperTest, AMouseClickIsATouchThatBeginsStaysAndEnds) {
  InputMapper in;
  in.PointerDown(InputMapper::kMouse, Centre(render_demo::kTorpedoButton));
  Frame(in);
  EXPECT_EQ(phases, (decltype(phases){{0, eng::TouchPhase::Began}}));
  Frame(in);
  EXPECT_EQ(phases, (decltype(phases){{0, eng::TouchPhase::Stationary}}));
  // Three pixels are enough for a Moved phase, and the click at the end still counts.
  in.PointerMove(InputMapper::kMouse, Centre(render_demo::kTorpedoButton) + glm::vec2(3, 0));
  Frame(in);
  EXPECT_EQ(phases, (decltype(phases){{0, eng::TouchPhase::Moved}}));
  in.PointerUp(InputMapper::kMouse);
  Frame(in);
  EXPECT_EQ(phases, (decltype(phases){{0, eng::TouchPhase::Ended}}));
  Frame(in);
  EXPECT_TRUE(phases.empty());
  EXPECT_EQ(torpedo.clicked, 1);
}

// Down and up both arrive before the first Fill. The mapper has to hold the end back for a frame,
// since a touch shows one phase a frame and the button needs both to count a click.
TEST_F(InputMapperTest, AClickFasterThanAFrameStillBeginsAndThenEnds) {
  InputMapper in;
  in.PointerDown(InputMapper::kMouse, Centre(render_demo::kTorpedoButton));
  in.PointerUp(InputMapper::kMouse);
  Frame(in);
  EXPECT_EQ(phases, (decltype(phases){{0, eng::TouchPhase::Began}}));
  Frame(in);
  EXPECT_EQ(phases, (decltype(phases){{0, eng::TouchPhase::Ended}}));
  EXPECT_EQ(torpedo.clicked, 1);
}

TEST_F(InputMapperTest, TheStickDeflectsTheShownJoystickAndLetsItSpringBack) {
  InputMapper in;
  HeldControls right;
  right.knob = {1.0f, 0.0f};
  for (int i = 0; i < 3; ++i) Frame(in, right);
  EXPECT_NEAR(Stick().value.x, 1.0f, 1e-3f);
  EXPECT_NEAR(Stick().value.y, 0.0f, 1e-3f);
  // This corner has a length of about 1.41, so the joystick must shorten it; on the unit circle
  // each axis still keeps about 0.71.
  HeldControls upLeft;
  upLeft.knob = {-1.0f, 1.0f};
  Frame(in, upLeft);
  EXPECT_LT(Stick().value.x, -0.5f);
  EXPECT_GT(Stick().value.y, 0.5f);
  EXPECT_LE(glm::length(Stick().value), 1.0f + 1e-3f) << "the knob stays inside its range";
  Frame(in);
  Frame(in);
  EXPECT_EQ(Stick().value, glm::vec2(0.0f));
  EXPECT_FALSE(Stick().dragging());
}

// The mouse has the joystick first, so the mapper must not put its own knob finger down beside it.
// The mouse rests on the centre, which is why the value stays at zero.
TEST_F(InputMapperTest, TheMouseOnTheJoystickKeepsTheStickOff) {
  InputMapper in;
  in.PointerDown(InputMapper::kMouse, Centre(render_demo::kJoystick));
  Frame(in);
  HeldControls right;
  right.knob = {1.0f, 0.0f};
  Frame(in, right);
  Frame(in, right);
  EXPECT_FALSE(in.down(InputMapper::kKnobFinger));
  EXPECT_NEAR(Stick().value.x, 0.0f, 1e-3f);
}

// A held control is one long touch: ten frames give a single press, and the release comes once the
// control is let go.
TEST_F(InputMapperTest, FireHoldsTheNamedButtonForAsLongAsTheKeyIsDown) {
  InputMapper in(Named());
  HeldControls hold;
  hold.fire = true;
  for (int i = 0; i < 10; ++i) Frame(in, hold);
  EXPECT_EQ(fire.pressed, 1);
  EXPECT_EQ(fire.released, 0);
  EXPECT_TRUE(engine.world().Find(render_demo::kFireButton)->Get<eng::UiButton>()->held());
  Frame(in);
  Frame(in);
  EXPECT_EQ(fire.released, 1);
  EXPECT_FALSE(engine.world().Find(render_demo::kFireButton)->Get<eng::UiButton>()->held());
}

TEST_F(InputMapperTest, TorpedoTapsItsButtonOncePerPress) {
  InputMapper in(Named());
  HeldControls press;
  press.torpedo = true;
  // The control is set for one frame only; the mapper finishes the tap by itself in the frames
  // after it.
  Frame(in, press);
  Frame(in);
  Frame(in);
  EXPECT_EQ(torpedo.clicked, 1);
  EXPECT_EQ(torpedo.pressed, 1);
}

struct KeysCase {
  const char* name;
  std::vector<std::string_view> down;  // codes of the keys held
  glm::vec2 aim;
  bool fire;
};

// GoogleTest prints a failing parameter through this operator; without it the message would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const KeysCase& c) {
  return os << c.name;
}

class KeyTableTest : public ::testing::TestWithParam<KeysCase> {};

TEST_P(KeyTableTest, HeldKeysSetTheAimAndTheFireButton) {
  const KeysCase& c = GetParam();
  const HeldControls held = frontend::HeldByKeys(
      [&](std::string_view code) { return std::find(c.down.begin(), c.down.end(), code) != c.down.end(); });
  EXPECT_EQ(held.aim, c.aim);
  EXPECT_EQ(held.knob, glm::vec2(0.0f)) << "the keys aim; the stick has the knob";
  EXPECT_EQ(held.fire, c.fire);
}

// Keys for the same direction do not add up (KeyA with ArrowLeft gives -1, not -2), opposite ones
// cancel to 0, and a diagonal stays at {1, 1} without being shortened to length one. The last
// argument makes each name part of the test's name, so names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTableTest,
                         ::testing::Values(KeysCase{"Nothing", {}, {0, 0}, false},
                                           KeysCase{"ArrowUp", {"ArrowUp"}, {0, 1}, false},
                                           KeysCase{"WAndD", {"KeyW", "KeyD"}, {1, 1}, false},
                                           KeysCase{"LeftTwiceOver", {"KeyA", "ArrowLeft"}, {-1, 0}, false},
                                           KeysCase{"OppositesCancel", {"ArrowLeft", "KeyD"}, {0, 0}, false},
                                           KeysCase{"SpaceWhileDown", {"Space", "KeyS"}, {0, -1}, true},
                                           KeysCase{"KeysTheGameDoesNotUse", {"KeyQ", "Digit1"}, {0, 0}, false}),
                         [](const ::testing::TestParamInfo<KeysCase>& info) { return info.param.name; });

// The key table row by row, as the controls card tells the player: each key does this and no
// other key does anything. A row lost, added or changed fails here.
struct KeyRow {
  std::string_view code;
  frontend::KeyAction action;
};

std::ostream& operator<<(std::ostream& os, const KeyRow& r) {
  return os << r.code;
}

constexpr KeyRow kRows[] = {
    {"ArrowLeft", frontend::KeyAction::AimLeft},   {"KeyA", frontend::KeyAction::AimLeft},
    {"ArrowRight", frontend::KeyAction::AimRight}, {"KeyD", frontend::KeyAction::AimRight},
    {"ArrowUp", frontend::KeyAction::AimUp},       {"KeyW", frontend::KeyAction::AimUp},
    {"ArrowDown", frontend::KeyAction::AimDown},   {"KeyS", frontend::KeyAction::AimDown},
    {"KeyC", frontend::KeyAction::Centre},         {"Space", frontend::KeyAction::Fire},
    {"KeyT", frontend::KeyAction::Torpedo},        {"Enter", frontend::KeyAction::Torpedo},
    {"NumpadEnter", frontend::KeyAction::Torpedo}, {"Escape", frontend::KeyAction::Escape},
    {"F11", frontend::KeyAction::Fullscreen},      {"F9", frontend::KeyAction::Keep},
};

class KeyRowTest : public ::testing::TestWithParam<KeyRow> {};

TEST_P(KeyRowTest, TheKeyDoesWhatTheCardSays) {
  // The lookup gives an optional, so a code that is not in the table compares unequal here instead
  // of passing as some default action.
  EXPECT_EQ(frontend::ActionOfKey(GetParam().code), GetParam().action);
}

INSTANTIATE_TEST_SUITE_P(Rows, KeyRowTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<KeyRow>& info) { return std::string(info.param.code); });

// Both lists are sorted, so the order of the table does not matter, but repeats are kept: a code
// bound twice fails as well as one missing or added. The actions are compared row by row in
// KeyRowTest.
TEST(KeyTable, HoldsTheseRowsAndNoOthers) {
  std::vector<std::string_view> table, rows;
  for (const frontend::KeyBinding& k : frontend::kKeyTable) table.push_back(k.code);
  for (const KeyRow& r : kRows) rows.push_back(r.code);
  std::sort(table.begin(), table.end());
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(table, rows);
}

// That the window knows every key of the table is the window's test (tests/render/GlfwKeyTest.cpp).
TEST(KeyTable, PressesAreFoundByCode) {
  EXPECT_EQ(frontend::ActionOfKey("KeyT"), frontend::KeyAction::Torpedo);
  EXPECT_EQ(frontend::ActionOfKey("NumpadEnter"), frontend::KeyAction::Torpedo);
  EXPECT_EQ(frontend::ActionOfKey("Escape"), frontend::KeyAction::Escape);
  EXPECT_EQ(frontend::ActionOfKey("KeyC"), frontend::KeyAction::Centre);
  EXPECT_EQ(frontend::ActionOfKey("F11"), frontend::KeyAction::Fullscreen);
  EXPECT_FALSE(frontend::ActionOfKey("KeyQ").has_value());
}

struct EscapeCase {
  const char* what;
  // Whether the controls give the mapper the button's name; without it a visible button is not
  // pressed either.
  bool settingsNamed;
  bool settingsShown;
  bool expectBack;
  int expectSettingsClicks;
};

std::ostream& operator<<(std::ostream& os, const EscapeCase& c) {
  return os << (c.settingsNamed ? "settings named" : "no settings named") << (c.settingsShown ? ", shown" : ", hidden");
}

class EscapeTest : public InputMapperTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeTest, OpensTheSettingsWhenShownElseIsTheBackButtonForOneFrame) {
  const EscapeCase& c = GetParam();
  frontend::Controls controls = Named();
  if (!c.settingsNamed) controls.settingsButton.clear();
  engine.world().Find(render_demo::kSettingsButton)->SetActive(c.settingsShown);
  InputMapper in(controls);
  HeldControls esc;
  esc.escape = true;
  Frame(in, esc);
  EXPECT_EQ(back, c.expectBack) << c.what;
  Frame(in);
  EXPECT_FALSE(back) << "the back press lasts one frame";
  // The tap on the settings button takes more than one frame, so the clicks are counted after a
  // third.
  Frame(in);
  EXPECT_EQ(settings.clicked, c.expectSettingsClicks) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, EscapeTest,
                         ::testing::Values(EscapeCase{"InPlay", true, true, false, 1},
                                           EscapeCase{"SettingsHidden", true, false, true, 0},
                                           EscapeCase{"TitleSceneWithoutSettings", false, true, true, 0}),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) { return info.param.what; });

TEST_F(InputMapperTest, AControlOnAHiddenCanvasIsNotPressed) {
  // Only the canvas is switched off; the buttons on it stay active themselves. The mapper
  // therefore has to look at the canvas too before it presses a control.
  engine.world().Find("CanvasPlayGame")->Get<eng::Canvas>()->enabled = false;
  InputMapper in(Named());
  HeldControls held;
  held.escape = true;
  held.torpedo = true;
  Frame(in, held);
  EXPECT_TRUE(back) << "with the panel hidden, Escape is the back button";
  Frame(in);
  // Escape falls back to the back button, but a torpedo has nothing to fall back to and is
  // dropped.
  EXPECT_EQ(torpedo.pressed + settings.pressed, 0);
}

// The names stay set, so this also shows that a callback wins over its named button. Fire is
// called on changes only: true in the first frame, nothing in the second, false in the third.
TEST_F(InputMapperTest, CallbacksReplaceTheNamedControls) {
  frontend::Controls controls = Named();
  std::vector<bool> fireEdges;
  int torpedoes = 0;
  // Starts at a value no deflection has, so a knob callback that is never called fails the check
  // for zero below.
  glm::vec2 lastKnob(9.0f);
  controls.fire = [&](bool on) { fireEdges.push_back(on); };
  controls.torpedo = [&] { ++torpedoes; };
  controls.knob = [&](glm::vec2 v) { lastKnob = v; };
  // Returning true says the press was dealt with, so no back press follows.
  controls.escape = [] { return true; };
  InputMapper in(controls);
  HeldControls held;
  held.fire = true;
  held.torpedo = true;
  held.escape = true;
  held.knob = {0.0f, 1.0f};
  Frame(in, held);
  held.torpedo = held.escape = false;
  Frame(in, held);
  held.fire = false;
  Frame(in, held);
  Frame(in);
  EXPECT_EQ(fireEdges, (std::vector<bool>{true, false}));
  EXPECT_EQ(torpedoes, 1);
  EXPECT_EQ(lastKnob, glm::vec2(0.0f));
  EXPECT_FALSE(back);
  EXPECT_EQ(fire.pressed + torpedo.clicked + settings.clicked, 0) << "no touch went to the named controls";
  EXPECT_EQ(Stick().value, glm::vec2(0.0f));
}

// A tilt of zero and no tilt are different things: zero writes the reading of a device lying flat,
// while an empty optional leaves the accelerometer as it was.
TEST_F(InputMapperTest, TiltBecomesAnAccelerometerReadingOfAboutOneGravity) {
  InputMapper in;
  HeldControls held;
  held.tilt = glm::vec2(0.0f);
  Frame(in, held);
  EXPECT_EQ(engine.input().accelerometer(), glm::vec3(0.0f, 0.0f, -1.0f)) << "centred: lying flat";
  held.tilt = glm::vec2(1.0f, -0.5f);
  Frame(in, held);
  const glm::vec3 a = engine.input().accelerometer();
  EXPECT_GT(a.x, 0.5f) << "right tilts right";
  EXPECT_LT(a.y, 0.0f);
  EXPECT_NEAR(glm::length(a), 1.0f, 1e-4f);
  held.tilt.reset();
  Frame(in, held);
  EXPECT_EQ(engine.input().accelerometer(), a) << "no stand-in this frame: the last reading stays";
}

TEST_F(InputMapperTest, TheScreenSizeIsTheViewports) {
  InputMapper in;
  // Differs from the size used elsewhere here, so a fixed or left-over size would be noticed.
  in.Fill(engine, {}, {1422.0f, 800.0f});
  EXPECT_EQ(engine.input().screenSize(), glm::vec2(1422.0f, 800.0f));
}

// The aim keys on their own: where they put the knob (what the window then drags the shown
// joystick to), frame by frame, at any frame rate.
class KeyAimTest : public InputMapperTest {
 protected:
  // The keys `aim` held for `frames` frames of `seconds` each.
  void Hold(InputMapper& in, glm::vec2 aim, int frames, float seconds = 1.0f / 60.0f) {
    HeldControls held;
    held.aim = aim;
    // The key aim is timed by this value. Frame still steps the engine by a sixtieth of a second
    // whatever is given here, so these tests vary the mapper's frame rate and not the engine's.
    held.seconds = seconds;
    for (int i = 0; i < frames; ++i) Frame(in, held);
  }
  // Frames with no aim key down, so that the next Hold counts as a new press and starts with a
  // step of its own.
  void Let(InputMapper& in, int frames = 3) { Hold(in, {0.0f, 0.0f}, frames); }
};

// However short, a tap moves the knob one step of 0.05 (3 degrees of heading, 1.5 of elevation),
// and a press shorter than a fifth of a second is a tap.
struct TapCase {
  const char* name;
  glm::vec2 aim;
  int frames;
  float seconds;  // a frame
  // Where the knob should stand after the release, starting from the middle.
  glm::vec2 knob;
};

std::ostream& operator<<(std::ostream& os, const TapCase& c) {
  return os << c.name;
}

class KeyTapTest : public KeyAimTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(KeyTapTest, ATapIsOneSmallStep) {
  const TapCase& c = GetParam();
  InputMapper in;
  Hold(in, c.aim, c.frames, c.seconds);
  Let(in);
  EXPECT_NEAR(in.keyAim().x, c.knob.x, 1e-6f);
  EXPECT_NEAR(in.keyAim().y, c.knob.y, 1e-6f);
}

// Eleven frames at 60 a second last 0.183 s, still a tap; two frames of 0.1 s reach the fifth
// exactly and still give one step. Two keys together step each axis by the full 0.05. Downwards
// the knob has no room below the middle, so it stays at 0.
INSTANTIATE_TEST_SUITE_P(Taps, KeyTapTest,
                         ::testing::Values(TapCase{"OneFrameRight", {1, 0}, 1, 1.0f / 60, {0.05f, 0}},
                                           TapCase{"TenthOfASecondLeft", {-1, 0}, 6, 1.0f / 60, {-0.05f, 0}},
                                           TapCase{"AlmostAFifthUp", {0, 1}, 11, 1.0f / 60, {0, 0.05f}},
                                           TapCase{"AFifthInSlowFrames", {0, 1}, 2, 0.1f, {0, 0.05f}},
                                           TapCase{"UpAndRightTogether", {1, 1}, 3, 1.0f / 60, {0.05f, 0.05f}},
                                           TapCase{"DownFromTheMiddleStaysLevel", {0, -1}, 4, 1.0f / 60, {0, 0}}),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return info.param.name; });

TEST_F(KeyAimTest, TapsAddUpAndTheKnobStaysWhereTheyLeaveIt) {
  InputMapper in;
  for (int i = 0; i < 4; ++i) {
    Hold(in, {1, 0}, 2);
    Let(in, 2);
  }
  // Four steps right and one left: 4 * 0.05 - 0.05 = 0.15. The 30 idle frames after it show that
  // the knob does not drift back.
  Hold(in, {-1, 0}, 2);
  Let(in, 30);
  EXPECT_NEAR(in.keyAim().x, 0.15f, 1e-5f);
}

// A hold speeds up as it goes on: each tenth of a second moves the knob further than the one
// before, up to its fastest, and the same hold moves it as far at 30, 60 or 120 frames a second.
TEST_F(KeyAimTest, AHoldAcceleratesTheSameAtEveryFrameRate) {
  std::vector<float> ends;
  for (const int fps : {30, 60, 120}) {
    InputMapper in;
    std::vector<float> at;
    for (int tenth = 1; tenth <= 10; ++tenth) {
      // A tenth of a second is 3, 6 or 12 frames, so the rates here must divide by ten for the
      // samples to fall at the same times.
      Hold(in, {1, 0}, fps / 10, 1.0f / static_cast<float>(fps));
      at.push_back(in.keyAim().x);
    }
    // Entry k is the knob after k + 1 tenths, so the first pass compares the way gained in the
    // fourth tenth with that in the third, and the last pass the ninth with the eighth.
    for (size_t i = 2; i < 8; ++i)  // from the end of a tap's fifth to eight tenths, faster and faster
      EXPECT_GT(at[i + 1] - at[i], at[i] - at[i - 1]) << fps << " fps, tenth " << i + 2;
    EXPECT_NEAR(at[9] - at[8], at[8] - at[7], 1e-4f) << "then at its fastest";
    ends.push_back(at.back());
  }
  EXPECT_GT(ends[0], 0.5f) << "a second's hold sweeps more than half way";
  // The knob must not have reached its end: stopped there, the three rates would agree whatever
  // their speeds.
  EXPECT_LT(ends[0], 1.0f);
  EXPECT_NEAR(ends[1], ends[0], 1e-4f);
  EXPECT_NEAR(ends[2], ends[0], 1e-4f);
}

// Down stops at the middle, so up raises the gun at its first step however long down was held.
TEST_F(KeyAimTest, UpAfterAHoldOfDownLiftsAtOnce) {
  InputMapper in;
  Hold(in, {0, 1}, 30);
  Hold(in, {0, -1}, 120);
  EXPECT_EQ(in.keyAim().y, 0.0f);
  // The keys go from down to up with no idle frame between. The change of direction alone starts a
  // new press, whose step of 0.05 comes in its first frame.
  Hold(in, {0, 1}, 1);
  EXPECT_NEAR(in.keyAim().y, 0.05f, 1e-6f);
}

TEST_F(KeyAimTest, TheSideKeysReachBothEndsAndStopThere) {
  InputMapper in;
  Hold(in, {1, 1}, 240);
  EXPECT_EQ(in.keyAim(), glm::vec2(1.0f, 1.0f));
  // Five seconds to cross the whole range from 1 to -1. The height stays at 1 meanwhile, as a key
  // moves its own axis only.
  Hold(in, {-1, 0}, 300);
  EXPECT_EQ(in.keyAim(), glm::vec2(-1.0f, 1.0f));
  HeldControls centre;
  centre.centre = true;
  Frame(in, centre);
  EXPECT_EQ(in.keyAim(), glm::vec2(0.0f));
}

TEST_F(KeyAimTest, AStepDeflectsTheShownJoystick) {
  InputMapper in;
  Hold(in, {1, 0}, 1);
  // The joystick stays deflected after the key is released, unlike after a stick, which lets it
  // spring back.
  Let(in, 3);
  EXPECT_NEAR(Stick().value.x, 0.05f, 1e-3f) << "a tap shows on the knob, inside the stick's dead zone";
  EXPECT_NEAR(Stick().value.y, 0.0f, 1e-3f);
}

// The aim keys in the real game: a held key moves the knob gradually, and where the key leaves it
// the knob stays, so the view holds a heading between the middle and the side while the gun fires.
class KeyboardAimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::Register(engine.scenes());
    ASSERT_TRUE(engine.LoadScene("juego"));
    Frame();
    GameController::instancia->PlayInfo();
    GameController::instancia->PlayGameInterticial();
    for (int i = 0; i < 6 * 60; ++i) Frame();  // the countdown, then play
    ASSERT_EQ(GameManager::instancia->gameState, "PlayGame");
  }
  void Frame(const HeldControls& held = {}) {
    // Callers set only the controls they need; the frame's length is filled in here to match the
    // engine's step, so that the key aim and the game run on the same time.
    HeldControls h = held;
    h.seconds = 1.0f / 60.0f;
    in.Fill(engine, h, kScreen);
    engine.Step(1.0 / 60.0);
    in.AfterFrame(engine);
  }
  void Hold(glm::vec2 aim, double seconds) {
    // A part of a frame is dropped: 0.05 s is 3 frames, 0.7 s is 42.
    HeldControls held;
    held.aim = aim;
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) Frame(held);
  }
  // The view's heading, degrees to the right of straight ahead, and the gun's elevation.
  float Heading() {
    // Straight ahead is +z and right is +x, so atan2 gives 0 ahead and positive angles to the
    // right.
    const glm::vec3 f = MovimientoCamara::instancia->object().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  float Elevation() {
    // The forward axis has length one, so its y is the sine of the elevation; 0 is level.
    const glm::vec3 f = MovimientoCamara::instancia->arma->forward();
    return glm::degrees(std::asin(f.y));
  }
  eng::Engine engine;
  // Filled by position: the fire, torpedo and settings buttons of the game's scene. Members of
  // Controls put in another order would swap them here without a compile error.
  InputMapper in{frontend::Controls{"BtnDisparo", "BtnTorpedo", "BtnAjustes"}};
};

TEST_F(KeyboardAimTest, AKeyHeldAWhileTurnsToAHeadingBetweenAndTheViewHoldsIt) {
  Hold({1.0f, 0.0f}, 0.7);
  const float knob = in.keyAim().x;
  EXPECT_GT(knob, 0.2f);
  EXPECT_LT(knob, 0.8f);
  Hold({0.0f, 0.0f}, 4.0);  // keys released: the view settles on the knob's heading and stays
  const float settled = Heading();
  // Full deflection is 60 degrees, so a knob at 0.4 would settle at 24.
  EXPECT_NEAR(settled, 60.0f * knob, 1.5f);
  HeldControls fire;
  fire.fire = true;
  for (int i = 0; i < 120; ++i) Frame(fire);
  EXPECT_NEAR(Heading(), settled, 0.2f) << "firing does not move the aim";
  Hold({-1.0f, 0.0f}, 1.0);  // back past the middle to the left
  EXPECT_LT(in.keyAim().x, 0.0f);
  Hold({0.0f, 0.0f}, 4.0);
  EXPECT_NEAR(Heading(), 60.0f * in.keyAim().x, 1.5f);
}

TEST_F(KeyboardAimTest, ATapTurnsTheViewThreeDegrees) {
  Hold({1.0f, 0.0f}, 0.05);
  Hold({0.0f, 0.0f}, 4.0);
  EXPECT_NEAR(Heading(), 3.0f, 0.3f);
  Hold({-1.0f, 0.0f}, 0.05);
  // The pause makes two presses of it. Without it the six frames of left would be a single tap and
  // the view would end at the middle.
  Hold({0.0f, 0.0f}, 0.1);
  Hold({-1.0f, 0.0f}, 0.05);
  Hold({0.0f, 0.0f}, 4.0);
  EXPECT_NEAR(Heading(), -3.0f, 0.3f);
}

TEST_F(KeyboardAimTest, UpRaisesTheGunGraduallyAndItStaysRaised) {
  Hold({0.0f, 1.0f}, 0.9);
  const float knob = in.keyAim().y;
  EXPECT_GT(knob, 0.2f);
  Hold({0.0f, 0.0f}, 4.0);
  // Full deflection upwards is 30 degrees, half of what it is sideways: a knob at 0.5 would raise
  // the gun by 15.
  EXPECT_NEAR(Elevation(), 30.0f * knob, 1.0f);
  Hold({0.0f, -1.0f}, 2.0);  // down stops at the horizontal
  Hold({0.0f, 0.0f}, 4.0);
  EXPECT_NEAR(Elevation(), 0.0f, 0.5f);
}

// After down was held, the first press of up lifts the gun: the knob never went below the middle.
TEST_F(KeyboardAimTest, UpAfterHoldingDownLiftsTheGunAtOnce) {
  Hold({0.0f, -1.0f}, 1.5);
  Hold({0.0f, 1.0f}, 0.05);
  Hold({0.0f, 0.0f}, 1.0);
  // One step of 0.05 is 1.5 degrees of elevation. Had the knob gone below the middle during the
  // hold, this tap would not bring the gun above the horizontal.
  EXPECT_GT(Elevation(), 1.0f);
}

TEST_F(KeyboardAimTest, CentreBringsTheAimBackToTheMiddle) {
  Hold({1.0f, 1.0f}, 0.6);
  HeldControls centre;
  centre.centre = true;
  // One frame with the control set is enough to reset both axes; the four seconds after it are for
  // the view and the gun to follow.
  Frame(centre);
  Hold({0.0f, 0.0f}, 4.0);
  EXPECT_NEAR(Heading(), 0.0f, 0.5f);
  EXPECT_NEAR(Elevation(), 0.0f, 0.5f);
}

}  // namespace
