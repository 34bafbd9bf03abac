/*
 * Reads the keyboard through kKeyTable: ActionOfKey looks up one code, and HeldByKeys asks isDown
 * about every row to sum up the aim and fire keys.
 */
#include "platform/common/Controls.h"

namespace frontend {

std::optional<KeyAction> ActionOfKey(std::string_view code) {
  for (const KeyBinding& k : kKeyTable) {
    if (k.code == code) return k.action;
  }
  return std::nullopt;
}

HeldControls HeldByKeys(const std::function<bool(std::string_view code)>& isDown) {
  bool left = false, right = false, up = false, down = false;
  HeldControls held;
  for (const KeyBinding& k : kKeyTable) {
    if (!isDown(k.code)) continue;
    left = left || k.action == KeyAction::AimLeft;
    right = right || k.action == KeyAction::AimRight;
    up = up || k.action == KeyAction::AimUp;
    down = down || k.action == KeyAction::AimDown;
    held.fire = held.fire || k.action == KeyAction::Fire;
  }
  // Opposite keys cancel, 1 - 1 = 0, while two keys for the same way still give 1, not 2.
  held.aim = {static_cast<float>(right) - static_cast<float>(left), static_cast<float>(up) - static_cast<float>(down)};
  return held;
}

}  // namespace frontend
