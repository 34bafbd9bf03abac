/*
 * Checks the line shown to a player whose tilt control gets no readings, and that nothing is shown
 * when there is nothing to say. Each row of the table builds a TiltState and names a part of the
 * expected line; a last test goes through combinations of states looking for wording that must not
 * appear.
 */
#include "platform/web/TiltNotice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using web::MotionAccess;
using web::TiltState;

struct Case {
  const char* name;
  TiltState state;
  const char* says;  // a part of the line shown; empty: nothing shown
};

// GoogleTest prints a failing parameter through this, so the report shows the case's name instead
// of its bytes.
std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << c.name;
}

// The table's rows give their values in this order; waiting is in seconds.
TiltState State(bool tilt, bool secure, MotionAccess access, bool readings, double waiting, bool mouse) {
  TiltState s;
  s.tiltMode = tilt;
  s.securePage = secure;
  s.access = access;
  s.readings = readings;
  s.secondsWaiting = waiting;
  s.mouse = mouse;
  return s;
}

class TiltNoticeCase : public ::testing::TestWithParam<Case> {};

TEST_P(TiltNoticeCase, SaysWhyTheTiltCannotFollowThePhoneOrNothing) {
  const Case& c = GetParam();
  const std::string line = web::TiltNotice(c.state);
  // An empty text needs its own branch: find("") succeeds in any string, so the check below would
  // pass whatever line was shown.
  if (*c.says == '\0') {
    EXPECT_EQ(line, "");
  } else {
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
  }
}

// Rows that differ in one value show which reason wins. An insecure page is reported even when
// access still needs a tap, and a missing sensor is silent at 1.0 s of waiting but reported at
// 2.0.
INSTANTIATE_TEST_SUITE_P(
    States, TiltNoticeCase,
    ::testing::Values(
        Case{"JoystickMode", State(false, false, MotionAccess::Refused, false, 9, false), ""},
        Case{"ReadingsArrive", State(true, true, MotionAccess::Open, true, 9, false), ""},
        Case{"InsecurePage", State(true, false, MotionAccess::Open, false, 0, false), "joystick in the settings"},
        Case{"InsecurePageSaysWhy", State(true, false, MotionAccess::Open, false, 0, false), "https://"},
        Case{"InsecurePageWhateverTheAccess", State(true, false, MotionAccess::NeedsTap, false, 0, true), "https://"},
        Case{"Refused", State(true, true, MotionAccess::Refused, false, 0, false), "refused"},
        Case{"RefusedPointsToTheSettings", State(true, true, MotionAccess::Refused, false, 0, false),
             "joystick in the game's settings"},
        Case{"WaitingForATap", State(true, true, MotionAccess::NeedsTap, false, 0, false), "Tap the screen"},
        Case{"TheBrowserIsAsking", State(true, true, MotionAccess::Asking, false, 5, false), ""},
        Case{"FirstReadingMayYetCome", State(true, true, MotionAccess::Open, false, 1.0, false), ""},
        Case{"NoSensorOnAPhone", State(true, true, MotionAccess::Open, false, 2.0, false), "no motion readings"},
        Case{"NoSensorPointsToTheSettings", State(true, true, MotionAccess::Open, false, 2.0, false),
             "joystick in the settings"},
        Case{"NoSensorWithAMouse", State(true, true, MotionAccess::Open, false, 2.0, true), "mouse stands in"}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// Tilt mode hides the joystick: no line tells the player to aim with it.
TEST(TiltNotice, NeverSendsThePlayerToAHiddenJoystick) {
  // 2 x 4 x 2 = 16 states, all without readings and at 10 s of waiting, well past the 2.0 at which
  // the table expects a missing sensor to be reported.
  for (const bool secure : {false, true}) {
    for (const MotionAccess access :
         {MotionAccess::Open, MotionAccess::NeedsTap, MotionAccess::Asking, MotionAccess::Refused}) {
      for (const bool mouse : {false, true}) {
        const std::string line = web::TiltNotice(State(true, secure, access, false, 10.0, mouse));
        // Only advice to aim with the joystick is barred; the table above still wants lines that
        // point to the joystick in the settings.
        EXPECT_EQ(line.find("with the joystick"), std::string::npos) << line;
        EXPECT_EQ(line.find("Aim with"), std::string::npos) << line;
      }
    }
  }
}

}  // namespace
