/*
 * Merges one gamepad reading into controls the keys have already filled, and drives a touch
 * pointer through InputMapper. Presses are found by comparing with the previous reading, so Into
 * must see each frame's state once.
 */
#include "platform/common/Gamepad.h"

#include <algorithm>

namespace frontend {

void Gamepad::Into(const GamepadState& s, HeldControls& held, InputMapper& input, glm::vec2 screen, double now) {
  using B = GamepadState;
  const auto stick = [](glm::vec2 axes) {
    const glm::vec2 v(axes.x, -axes.y);
    // Past the dead zone the value is kept as it is, not rescaled: 0.15 becomes 0, 0.25 stays
    // 0.25.
    return glm::length(v) > kDeadZone ? v : glm::vec2(0.0f);
  };
  const auto pressed = [&](int b) { return s.buttons[b] && !last_[b]; };
  const glm::vec2 left = stick(s.leftStick);
  if (left != glm::vec2(0.0f)) held.knob = glm::clamp(left, glm::vec2(-1.0f), glm::vec2(1.0f));
  const glm::vec2 right = stick(s.rightStick);
  if (right != glm::vec2(0.0f)) held.tilt = right;
  held.fire = held.fire || s.rightTrigger > kTriggerPull || s.buttons[B::A] || s.buttons[B::RightBumper];
  // Only the crossing counts: 0.4 then 0.6 is a press, a further 0.6 is not.
  const bool triggerPress = s.leftTrigger > kTriggerPull && lastLeftTrigger_ <= kTriggerPull;
  lastLeftTrigger_ = s.leftTrigger;
  held.torpedo = held.torpedo || triggerPress || pressed(B::X) || pressed(B::LeftBumper);
  held.escape = held.escape || pressed(B::Start) || pressed(B::Back);

  // The D-pad moves a pointer over the picture; Y touches with it.
  const glm::vec2 dpad(static_cast<float>(s.buttons[B::DpadRight]) - static_cast<float>(s.buttons[B::DpadLeft]),
                       static_cast<float>(s.buttons[B::DpadUp]) - static_cast<float>(s.buttons[B::DpadDown]));
  const bool y = s.buttons[B::Y];
  if (dpad != glm::vec2(0.0f) || y) {
    // A negative x means the pointer has not been placed yet, so it starts mid-screen.
    if (pointer_.x < 0.0f) pointer_ = screen * 0.5f;
    // The step scales with the picture's height: 12 pixels a frame at 1000.
    pointer_ = glm::clamp(pointer_ + dpad * (screen.y * 0.012f), glm::vec2(0.0f), screen);
    pointerShownUntil_ = now + kPointerShown;
  }
  if (y && !pointerDown_) input.PointerDown(InputMapper::kPointer, pointer_);
  if (y) input.PointerMove(InputMapper::kPointer, pointer_);
  if (!y && pointerDown_) input.PointerUp(InputMapper::kPointer);
  pointerDown_ = y;
  last_ = s.buttons;
}

}  // namespace frontend
