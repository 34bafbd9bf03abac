#include "platform/web/WebInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace {

using web::WebInput;
using Phases = std::vector<std::pair<int, eng::TouchPhase>>;

// A page 800 x 600 CSS pixels at a device pixel ratio of 2: a 1600 x 1200 drawing buffer, the 16:9
// picture 1600 x 900 in it between bars of 150 pixels (75 CSS pixels) above and below.
constexpr glm::vec2 kCss{800.0f, 600.0f};
constexpr glm::ivec2 kBuffer{1600, 1200};
const render::Viewport kPicture = render::Letterbox(kBuffer);

// The canvas point (CSS pixels, y down) of a point of the 1920 x 1080 reference.
glm::vec2 CssOf(glm::vec2 reference) {
  return {reference.x / 1920.0f * 800.0f, 75.0f + (1080.0f - reference.y) / 1080.0f * 450.0f};
}

// A pad of controls like the game's: a joystick on the left, fire and torpedo buttons on the
// right, each counting what reaches it.
class WebInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Add("pad", [this](eng::World& w) {
      eng::Object& canvas = w.Create("Canvas");
      canvas.Add<eng::Canvas>();
      canvas.Add<eng::RectBox>(eng::kReferenceSize);
      eng::Object& stick = Box(w, canvas, "Stick", {300, 300}, kStick);
      eng::Object& knob = Box(w, stick, "Knob", {120, 120}, {0, 0});
      knob.Get<eng::UiImage>()->raycastTarget = false;
      auto& j = stick.Add<eng::Joystick>();
      j.knob = &knob;
      j.range = 100;
      Counted(Box(w, canvas, "Fire", {200, 200}, kFire).Add<eng::UiButton>(), fire);
      Counted(Box(w, canvas, "Torpedo", {150, 150}, kTorpedo).Add<eng::UiButton>(), torpedo);
    });
    ASSERT_TRUE(engine.LoadScene("pad"));
    frontend::Controls controls;
    controls.fireButton = "Fire";
    controls.torpedoButton = "Torpedo";
    input = std::make_unique<WebInput>(controls);
    input->SetScreen(kCss, kBuffer, kPicture);
  }
  static eng::Object& Box(eng::World& w, eng::Object& parent, const char* name, glm::vec2 size, glm::vec2 at) {
    eng::Object& o = w.Create(name, &parent);
    o.Add<eng::RectBox>(size);
    o.Add<eng::UiImage>();
    o.SetLocalPosition({at.x, at.y, 0.0f});
    return o;
  }
  struct Count {
    int pressed = 0, released = 0, clicked = 0;
  };
  static void Counted(eng::UiButton& b, Count& c) {
    b.pressed.push_back([&c] { ++c.pressed; });
    b.released.push_back([&c] { ++c.released; });
    b.clicked.push_back([&c] { ++c.clicked; });
  }
  Phases Frame() {
    eng::RunFrame(engine, *input, silent, 1.0 / 60.0);
    Phases seen;
    for (const eng::Touch& t : engine.input().touches()) seen.push_back({t.id, t.phase});
    return seen;
  }
  // Canvas-local positions of the controls (the canvas's origin is the reference's centre).
  static constexpr glm::vec2 kStick{-700.0f, -300.0f};
  static constexpr glm::vec2 kFire{700.0f, -300.0f};
  static constexpr glm::vec2 kTorpedo{450.0f, -350.0f};
  static glm::vec2 At(glm::vec2 local) { return CssOf(local + eng::kReferenceSize * 0.5f); }
  eng::Joystick& Stick() { return *engine.world().Find("Stick")->Get<eng::Joystick>(); }

  eng::Engine engine;
  eng::FrameOutput silent;
  std::unique_ptr<WebInput> input;
  Count fire, torpedo;
};

struct PointCase {
  const char* name;
  glm::vec2 css;
  bool inside;
  glm::vec2 screen;  // the picture's pixels, origin bottom left
};

std::ostream& operator<<(std::ostream& os, const PointCase& c) {
  return os << c.name;
}

class WebInputPoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(WebInputPoint, GoesThroughTheLetterboxOfThePicture) {
  const PointCase& c = GetParam();
  WebInput in{frontend::Controls{}};
  in.SetScreen(kCss, kBuffer, kPicture);
  bool inside = false;
  const glm::vec2 at = in.ToScreen(c.css, &inside);
  EXPECT_EQ(inside, c.inside);
  if (c.inside) {
    EXPECT_NEAR(at.x, c.screen.x, 0.01f);
    EXPECT_NEAR(at.y, c.screen.y, 0.01f);
  }
}

// The top left row (0.5, 75.5) is (1, 151) in the buffer; less the 150-pixel bar that is 1 below
// the picture's top, so y is 900 - 1 = 899.
INSTANTIATE_TEST_SUITE_P(Points, WebInputPoint,
                         ::testing::Values(PointCase{"Centre", {400, 300}, true, {800, 450}},
                                           PointCase{"TopLeftOfThePicture", {0.5f, 75.5f}, true, {1, 899}},
                                           PointCase{"NearItsBottomRight", {799, 524}, true, {1598, 2}},
                                           PointCase{"OnTheTopBar", {400, 40}, false, {}},
                                           PointCase{"OnTheBottomBar", {400, 560}, false, {}}),
                         [](const ::testing::TestParamInfo<PointCase>& info) { return info.param.name; });

TEST_F(WebInputTest, TwoFingersAtOnceHoldTheKnobAndFire) {
  input->TouchDown(5001, At(kStick));
  input->TouchDown(5002, At(kFire));
  // The browser's own finger numbers are replaced by ids counted from 100 in the order the fingers
  // went down.
  EXPECT_EQ(Frame(), (Phases{{100, eng::TouchPhase::Began}, {101, eng::TouchPhase::Began}}));
  // 80 of the joystick's range of 100, so the value has room to pass 0.5.
  input->TouchMove(5001, At(kStick + glm::vec2(80, 0)));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_GT(Stick().value.x, 0.5f);
  EXPECT_TRUE(engine.world().Find("Fire")->Get<eng::UiButton>()->held());
  EXPECT_EQ(fire.pressed, 1);
  (void)input->TouchUp(5001);  // the knob's thumb lifts; the fire finger stays
  Frame();
  Frame();
  EXPECT_EQ(Stick().value, glm::vec2(0.0f));
  EXPECT_TRUE(engine.world().Find("Fire")->Get<eng::UiButton>()->held());
  EXPECT_EQ(fire.released, 0);
}

TEST_F(WebInputTest, ACancelledTouchLetsItsButtonGoWithoutAClick) {
  input->TouchDown(7, At(kFire));
  Frame();
  input->TouchCancel(7);
  EXPECT_EQ(Frame(), (Phases{{100, eng::TouchPhase::Cancelled}}));
  // The button must be let go, or it would stay held, but a cancelled press may not count as a
  // click.
  EXPECT_EQ(fire.released, 1);
  EXPECT_EQ(fire.clicked, 0);
  const std::optional<glm::vec2> lifted = input->TouchUp(7);
  EXPECT_FALSE(lifted.has_value()) << "a cancelled finger is gone: its late lift is nobody's";
}

TEST_F(WebInputTest, AFingerDownAndUpBetweenTwoFramesStillTapsAndANewOneGetsAFreshId) {
  input->TouchDown(1, At(kTorpedo));
  const std::optional<glm::vec2> from = input->TouchUp(1);
  ASSERT_TRUE(from.has_value());
  // The canvas x of 450 is 1410 in the reference, which is 1175 of the picture's 1600 pixels.
  EXPECT_NEAR(from->x, (kTorpedo.x + 960.0f) / 1920.0f * 1600.0f, 0.5f) << "where it went down, in screen pixels";
  input->TouchDown(2, At(kFire));  // while the first has not yet been seen to end
  EXPECT_EQ(Frame(), (Phases{{100, eng::TouchPhase::Began}, {101, eng::TouchPhase::Began}}));
  // The quick tap is spread over two frames, Began and then Ended, because a button needs to see
  // both to click. Id 100 is still taken when the second finger lands, so that one gets 101.
  EXPECT_EQ(Frame(), (Phases{{100, eng::TouchPhase::Ended}, {101, eng::TouchPhase::Stationary}}));
  EXPECT_EQ(torpedo.clicked, 1);
}

TEST_F(WebInputTest, AFingerOnABarTouchesNothingAndItsLiftReportsNoTap) {
  input->TouchDown(3, {400, 20});
  EXPECT_TRUE(Frame().empty());
  // A finger that went down on a bar stays ignored, even when it slides onto the fire button.
  input->TouchMove(3, At(kFire));
  EXPECT_TRUE(Frame().empty());
  EXPECT_FALSE(input->TouchUp(3).has_value());
  EXPECT_EQ(fire.pressed, 0);
}

TEST_F(WebInputTest, KeysPlayAsOnTheDesktop) {
  EXPECT_TRUE(input->KeyDown("Space", false));
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(fire.pressed, 1);
  EXPECT_TRUE(input->KeyDown("KeyT", false));
  EXPECT_TRUE(input->KeyDown("KeyT", true));  // held: the browser repeats it, the game taps once
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(torpedo.clicked, 1);
  EXPECT_TRUE(input->KeyDown("ArrowRight", false));
  for (int i = 0; i < 60; ++i) Frame();  // a held aim key moves the knob on, faster and faster
  EXPECT_GT(Stick().value.x, 0.5f);
  EXPECT_FALSE(input->KeyDown("F11", false)) << "the browser's own full screen";
  EXPECT_FALSE(input->KeyDown("KeyQ", false)) << "not the game's";
  EXPECT_FALSE(input->TakeKeep());
  EXPECT_TRUE(input->KeyDown("F9", false)) << "the page's save, kept from the browser";
  EXPECT_TRUE(input->KeyDown("F9", true));
  EXPECT_TRUE(input->TakeKeep());
  EXPECT_FALSE(input->TakeKeep()) << "a held F9 saves once";
  input->LetGoOfEverything();  // the page lost the focus
  Frame();
  Frame();
  EXPECT_EQ(fire.released, 1);
  EXPECT_GT(Stick().value.x, 0.5f) << "the knob stays where the aim key left it";
  EXPECT_TRUE(input->KeyDown("KeyC", false));
  Frame();
  Frame();
  EXPECT_EQ(Stick().value, glm::vec2(0.0f)) << "centred";
}

TEST_F(WebInputTest, TheMouseTiltsUntilThePhonesOwnMotionIsRead) {
  // Three quarters of the way across, halfway from the middle to the right edge, so the tilt to
  // the right must be clear.
  input->MouseMove({800.0f * 0.75f, 300.0f});  // right of the middle of the picture
  Frame();
  EXPECT_GT(engine.input().accelerometer().x, 0.2f);
  // The mouse has not moved back, so a negative x shows that the phone's reading has taken over
  // from it.
  input->SetMotion(glm::vec3(-0.3f, 0.1f, -0.95f));
  Frame();
  EXPECT_FLOAT_EQ(engine.input().accelerometer().x, -0.3f);
  input->SetMotion(std::nullopt);  // an empty reading keeps the last one
  Frame();
  EXPECT_FLOAT_EQ(engine.input().accelerometer().x, -0.3f);
}

TEST_F(WebInputTest, TheMouseButtonIsATouchAsOnTheDesktop) {
  input->MouseDown(At(kTorpedo));
  EXPECT_EQ(Frame(), (Phases{{frontend::InputMapper::kMouse, eng::TouchPhase::Began}}));
  input->MouseUp();
  Frame();
  EXPECT_EQ(torpedo.clicked, 1);
}

// A gamepad as a browser gives it (the standard mapping) plays as the desktop's: the left stick
// works the knob and springs back, A holds fire, X taps the torpedo once a press.
TEST_F(WebInputTest, AGamepadInTheStandardMappingPlaysAsOnTheDesktop) {
  double axes[4] = {0.9, 0.0, 0.0, 0.0};
  double buttons[17] = {};
  buttons[0] = 1.0;  // A
  const auto pad = [&] { return web::GamepadOfStandardMapping(axes, 4, buttons, 17); };
  input->SetGamepad(pad());
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_GT(Stick().value.x, 0.5f);
  EXPECT_TRUE(engine.world().Find("Fire")->Get<eng::UiButton>()->held());
  axes[0] = 0.05;  // inside the dead zone
  buttons[0] = 0.0;
  buttons[2] = 1.0;  // X
  input->SetGamepad(pad());
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Stick().value, glm::vec2(0.0f));
  EXPECT_FALSE(engine.world().Find("Fire")->Get<eng::UiButton>()->held());
  EXPECT_EQ(torpedo.clicked, 1) << "one press, however long it is held";
  input->SetGamepad(std::nullopt);  // unplugged
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(torpedo.clicked, 1);
}

// The standard mapping's places: what a browser puts where, and what a short report leaves at rest.
TEST(GamepadOfStandardMapping, ReadsEachButtonAndAxisFromItsPlace) {
  const double axes[4] = {0.1, -0.2, 0.3, -0.4};
  double buttons[16] = {};
  for (int b : {0, 3, 5, 9, 12, 15}) buttons[b] = 1.0;
  buttons[6] = 0.3;  // left trigger, partly pulled
  buttons[7] = 0.8;
  const frontend::GamepadState s = web::GamepadOfStandardMapping(axes, 4, buttons, 16);
  using B = frontend::GamepadState;
  EXPECT_EQ(s.leftStick, glm::vec2(0.1f, -0.2f));
  EXPECT_EQ(s.rightStick, glm::vec2(0.3f, -0.4f));
  EXPECT_FLOAT_EQ(s.leftTrigger, 0.3f);
  EXPECT_FLOAT_EQ(s.rightTrigger, 0.8f);
  const std::vector<bool> pressed(s.buttons.begin(), s.buttons.end());
  std::vector<bool> expected(B::kButtons, false);
  for (int b : {B::A, B::Y, B::RightBumper, B::Start, B::DpadUp, B::DpadRight}) expected[static_cast<size_t>(b)] = true;
  EXPECT_EQ(pressed, expected);
  const frontend::GamepadState shortReport = web::GamepadOfStandardMapping(axes, 2, buttons, 4);
  EXPECT_EQ(shortReport.rightStick, glm::vec2(0.0f));
  EXPECT_FALSE(shortReport.buttons[B::Start]);
}

}  // namespace
