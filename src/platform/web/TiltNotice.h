// TiltNotice: what the tilt mode tells the player when it cannot follow the phone. Browsers give
// motion readings only to secure pages (https, or this computer), some only after the player says
// yes from a tap, and a computer has no sensor at all; in each case the game goes on (a mouse stands
// in for tilting) and says why in one line over the game. Tilt mode hides the joystick, so the line
// points to the settings' control switch, never to the joystick on the screen. The page shows it
// along the picture's top, in the middle, clear of every control.
#pragma once

#include <string>

namespace web {

// Whether the browser lets the page read motion: open (readings flow where there is a sensor),
// waiting for a tap to ask the player, asking, or refused by the player.
enum class MotionAccess { Open, NeedsTap, Asking, Refused };

struct TiltState {
  bool tiltMode = false;   // the game aims by tilt now
  bool securePage = true;  // the browser's word for the page
  MotionAccess access = MotionAccess::Open;
  bool readings = false;        // a motion reading has arrived
  double secondsWaiting = 0.0;  // in tilt mode, with access, and no reading yet
  bool mouse = false;           // a mouse has moved over the game
};

// How long tilt mode waits for a first reading before it says there is no sensor.
inline constexpr double kSensorWait = 1.5;

// The line to show, or empty.
std::string TiltNotice(const TiltState& state);

}  // namespace web
