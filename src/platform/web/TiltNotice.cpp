#include "platform/web/TiltNotice.h"

namespace web {

std::string TiltNotice(const TiltState& s) {
  if (!s.tiltMode || s.readings) return "";
  // Tilt mode hides the joystick: where tilt cannot work, the way to aim is the settings' control switch.
  if (!s.securePage) {
    return "Tilt needs a secure page: this browser gives the phone's motion only to pages opened with https://. "
           "Choose the joystick in the settings to aim here.";
  }
  switch (s.access) {
    case MotionAccess::Refused:
      return "Motion access was refused: allow motion for this site in the browser's settings, or choose the "
             "joystick in the game's settings.";
    case MotionAccess::NeedsTap:
      return "Tap the screen to let the game read the phone's motion.";
    case MotionAccess::Asking:
      return "";
    case MotionAccess::Open:
      break;
  }
  if (s.secondsWaiting < kSensorWait) return "";
  if (s.mouse) return "No motion sensor here: the mouse stands in for tilting.";
  return "This device gives no motion readings: choose the joystick in the settings to aim.";
}

}  // namespace web
