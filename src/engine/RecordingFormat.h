// The text of a recording: its version, the bounds of what it may hold, and the words, numbers and
// quoted texts its lines are made of, written by the recorder and read by the reader alike. What
// a recording holds is in engine/Recording.h; its lines are written by engine/Recorder.h and read
// by engine/RecordingReader.h.
//
// The text, one item a line (docs/SCRIPTS.md has the reference):
//
//   # artillero recording 2       what this is, and the version of the format (the first line)
//   seed 1234                     the random seed
//   ads none                      the advertising SDK: none (never fills) or test
//   scene titulo                  the first scene
//   setting SaveFx=0              the settings store at the start, one key a line
//   log "..."                     before the first frame: a line the first scene's build wrote
//   frame 16667                   a frame of that many microseconds; the lines after it are its own:
//   screen 1280 720                 the screen size in pixels (the first frame, then when it changes),
//                                   then the pixels a point spans where not 1 ("screen 1280 720 2")
//   down 0 640.5 360                a finger put down at a point (pixels, origin at the bottom left)
//   move 0 700 360                  a finger moved to a point
//   up 0                            a finger lifted where it was ("up 0 X Y": at another point)
//   tilt 0.2 -0.1 -0.97             the accelerometer, in units of gravity, when it changes
//   back                            the back button
//   display window                  what the screen offers: none, window or fullscreen, when it changes
//   note ads-config "..." "..."     what the front end answered the game during the frame
//   log "Continua7"                 a line the game wrote during the frame
//   digest clock=... moving=...     a digest of the state after the frame (every second; format 2)
//   frames 120 16667              that many frames of that length with nothing in them
//   summary "Levels completed: 3, score: 4210, game overs: 1, game time: 600.0 s"
//
// Text in quotes takes \" \\ \n \r \t and \xHH; '#' outside quotes starts a comment.
#pragma once

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Format.h"
#include "engine/Input.h"
#include "engine/Time.h"

namespace eng {

// Format 2 adds the digests of the game's state; format 1 (without them) still plays.
inline constexpr int kRecordingFormat = 2;
inline constexpr int kOldestRecordingFormat = 1;
inline constexpr std::string_view kRecordingHeader = "# artillero recording 2";
// Bounds of what a recording may hold: its total game time (100,000 minutes), its frames (as many
// as that time holds at 60 a second), and the places of touches and the screen's size (pixels).
inline constexpr Micros kMaxRecordingTime = 6'000'000 * Micros{1'000'000};
inline constexpr uint64_t kMaxRecordingFrames = 360'000'000;
inline constexpr float kMaxRecordedPixels = 100'000;
inline constexpr float kMaxRecordedTilt = 16;    // units of gravity
inline constexpr float kMaxPixelsPerPoint = 16;  // a screen's pixels to a point (a CSS pixel)

// Text in quotes, as recordings write it.
std::string QuoteText(std::string_view text);
// The same for a message: at most eng::kQuotedAtMost bytes of it, cut at a character and marked
// "..." after the quotes.
std::string QuoteForMessage(std::string_view text);

// The pieces the recorder's lines are written with and the reader's lines are read into.
namespace recording {

// What the screen offers, as "display" lines name it (the index: none 0, window 1, fullscreen 2).
inline constexpr const char* kDisplays[] = {"none", "window", "fullscreen"};

// A finger lifted in a frame (or taken away) is gone in the next.
inline bool Lifted(TouchPhase p) {
  return p == TouchPhase::Ended || p == TouchPhase::Cancelled;
}

// Numbers as lines write them: the fewest digits that read back as the same float.
inline std::string Number(float v) {
  return FormatShortestFloat(v);
}
inline std::string Point(glm::vec2 p) {
  return Number(p.x) + " " + Number(p.y);
}

// A word of a line, or a text that was in quotes (its escapes undone).
struct Token {
  std::string text;
  bool quoted = false;
};

// The value of a hexadecimal digit; -1: not one.
inline int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Words and quoted texts up to a comment; false (and why) when a quote is not closed or holds an
// escape the format does not have.
bool Tokens(std::string_view line, std::vector<Token>& out, std::string& why);

// Numbers of the program's one grammar (engine/Format.h), inside their bounds.
inline bool Whole(const std::string& s, long long lo, long long hi, long long& out) {
  int64_t v = 0;
  if (!ReadNumber(s, v) || v < lo || v > hi) return false;
  out = v;
  return true;
}
// A finite decimal a float holds, at most `bound` either side of 0.
inline bool Decimal(const std::string& s, float bound, float& out) {
  float v = 0;
  if (!ReadNumber(s, v) || std::fabs(v) > bound) return false;
  out = v;
  return true;
}

}  // namespace recording
}  // namespace eng
