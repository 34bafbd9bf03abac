// The window reads the keyboard by GLFW's key numbers and the shared key table names keys by their
// standard codes: every key of the table is one the window knows, and the numbers are GLFW's.
#include <gtest/gtest.h>

#include "platform/common/Controls.h"
#include "platform/desktop/DesktopApp.h"

namespace {

TEST(GlfwKeys, EveryKeyOfTheTableIsOneTheWindowKnows) {
  for (const frontend::KeyBinding& k : frontend::kKeyTable) EXPECT_NE(desktop::GlfwKeyOf(k.code), -1) << k.code;
  EXPECT_EQ(desktop::GlfwKeyOf("KeyW"), 'W');
  EXPECT_EQ(desktop::GlfwKeyOf("Digit7"), '7');
  EXPECT_EQ(desktop::GlfwKeyOf("F1") + 10, desktop::GlfwKeyOf("F11"));
  for (const char* unknown : {"Key", "KeyAB", "F0", "F26", "Digit", "Numpad9", ""})
    EXPECT_EQ(desktop::GlfwKeyOf(unknown), -1) << unknown;
}

}  // namespace
