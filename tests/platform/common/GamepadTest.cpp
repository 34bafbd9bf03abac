// The gamepad's standard layout turned into the game's controls, as the window and the browser
// both use it: triggers work past half a pull and a press counts once, the sticks rest inside their
// dead zone, and the D-pad moves a pointer that Y touches with.
#include "platform/common/Gamepad.h"

#include <gtest/gtest.h>

namespace {

using frontend::GamepadState;

constexpr glm::vec2 kScreen{1280.0f, 720.0f};

struct Pad {
  frontend::Gamepad gamepad;
  frontend::InputMapper input;
  double now = 0.0;
  frontend::HeldControls Frame(const GamepadState& s) {
    frontend::HeldControls held;
    gamepad.Into(s, held, input, kScreen, now);
    now += 1.0 / 60.0;
    return held;
  }
};

TEST(GamepadTest, TriggersWorkPastHalfAPullAndATorpedoPressCountsOnce) {
  Pad pad;
  GamepadState s;
  s.rightTrigger = 0.4f;
  s.leftTrigger = 0.4f;
  frontend::HeldControls held = pad.Frame(s);
  EXPECT_FALSE(held.fire);
  EXPECT_FALSE(held.torpedo);
  s.rightTrigger = 0.7f;
  s.leftTrigger = 0.7f;
  held = pad.Frame(s);
  EXPECT_TRUE(held.fire);
  EXPECT_TRUE(held.torpedo);
  held = pad.Frame(s);
  EXPECT_TRUE(held.fire) << "fire is held as long as the trigger";
  EXPECT_FALSE(held.torpedo) << "a torpedo a pull";
  s.buttons[GamepadState::Start] = true;
  EXPECT_TRUE(pad.Frame(s).escape);
  EXPECT_FALSE(pad.Frame(s).escape);
}

TEST(GamepadTest, SticksRestInsideTheirDeadZoneAndPointUpWhenPushedAway) {
  Pad pad;
  GamepadState s;
  s.leftStick = {0.1f, -0.1f};
  EXPECT_EQ(pad.Frame(s).knob, glm::vec2(0.0f));
  s.leftStick = {0.0f, -1.0f};  // pushed away from the player: y down in the devices' terms
  EXPECT_EQ(pad.Frame(s).knob, glm::vec2(0.0f, 1.0f));
  s.rightStick = {0.5f, 0.0f};
  ASSERT_TRUE(pad.Frame(s).tilt.has_value());
}

TEST(GamepadTest, TheDpadMovesAPointerThatYTouchesWith) {
  Pad pad;
  GamepadState s;
  EXPECT_FALSE(pad.gamepad.pointerShown(pad.now));
  s.buttons[GamepadState::DpadRight] = true;
  for (int i = 0; i < 10; ++i) pad.Frame(s);
  EXPECT_TRUE(pad.gamepad.pointerShown(pad.now));
  EXPECT_GT(pad.gamepad.pointer().x, kScreen.x * 0.5f);
  EXPECT_FLOAT_EQ(pad.gamepad.pointer().y, kScreen.y * 0.5f);
  s.buttons[GamepadState::DpadRight] = false;
  s.buttons[GamepadState::Y] = true;
  pad.Frame(s);
  EXPECT_TRUE(pad.input.down(frontend::InputMapper::kPointer));
  s.buttons[GamepadState::Y] = false;
  pad.Frame(s);
  pad.now += frontend::Gamepad::kPointerShown;
  EXPECT_FALSE(pad.gamepad.pointerShown(pad.now)) << "hidden a while after its last use";
}

}  // namespace
