// Scripted runs: one timed action a line, by the name of the control it acts on.
//
//   # comment
//   wait 2.5                 advance game time
//   at 10                    advance to 10 s since the start
//   tap btnPlay              a touch at the control's place, routed like a finger's
//   press btnFire            touch down on a control and keep holding
//   release btnFire          lift the finger that holds it
//   knob 0.5 -1              drag the joystick knob to a deflection (each axis -1..1)
//   knob release             let go of the knob
//   tilt 0.2 -0.1 -0.97      accelerometer reading
//   touch 960 540            a tap at a screen point (reference 1920x1080 pixels)
//   back                     the back button
//   scene juego              load a scene by name
//   call btnPlay             run a control's click handlers directly (not routed)
//   show                     write one log line of what the screen shows (scenes/Shown.h)
//   knob 1 0; press BtnDisparo   several inputs in one frame, each with a finger of its own
//
// A bad line is reported with its number and a clear message. Times run from 0 to 6000000 s,
// knob deflections from -1 to 1, tilts are at most 16 g on each axis; nan and inf are not numbers.
// Only inputs share a line (tap, press, release, knob, tilt, touch, back), the knob once.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptAction {
  enum class Kind { Wait, At, Tap, Press, Release, Knob, KnobRelease, Tilt, Touch, Back, Scene, Call, Show };
  Kind kind;
  int line = 0;
  std::string name;        // control or scene
  glm::vec3 value{0};      // times, deflections, tilt, points
  bool sameFrame = false;  // happens in the same frame as the action before it (';' on one line)
};

struct ScriptParse {
  std::vector<ScriptAction> actions;
  std::string error;  // "line N: ..." when the script is bad
};

ScriptParse ParseScript(const std::string& text);

// A script is a few hundred lines; anything longer than this is not one.
inline constexpr size_t kMaxScriptBytes = 1 << 20;

// How long a pipe may stay silent before its first byte or its end: a pipe nobody writes into
// would keep the game waiting for ever.
inline constexpr int kPipeWaitMs = 5000;

// Reads a script file (or a pipe) into `text`. Returns an empty string, or a message for the
// user: not there, a folder or a device, longer than kMaxScriptBytes, a pipe nobody writes into.
std::string ReadScriptFile(const std::string& path, std::string& text);
// The same for any text file the command line is given: `what` names it in messages ("the
// recording"), `sizeNote` says why it is too large.
std::string ReadTextFile(const std::string& path, std::string& text, const char* what, size_t maxBytes,
                         const char* sizeNote);
// The same, piece by piece as it is read, so the text need not be held whole: a file's size is
// looked at before a byte is read, and `take` returning false stops the reading (it has found what
// it needed to know).
std::string ReadTextPieces(const std::string& path, const char* what, size_t maxBytes, const char* sizeNote,
                           const std::function<bool(std::string_view piece)>& take, int pipeWaitMs = kPipeWaitMs);

}  // namespace app
