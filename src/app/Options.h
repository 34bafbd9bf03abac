// Command line of the artillero program. OptionTable() (Options.cpp) is the one list of options:
// HelpText() prints it, the manual page is written from it (app/Manual.h) and Parse refuses any
// name it lacks, so a new option is one row there and its branch in Parse.
//
// Numbers from outside are read by eng::ReadNumber (engine/Format.h) and are finite and within the
// bounds below. Parse refuses, with a message for exit code 2, anything else, an option with an
// empty value or given twice, and one the run would ignore: --seconds outside a headless run that
// idles, --minutes without --script or --autoplay, --at or --size without --screenshot, --force
// without --record, and with --replay anything the recording already says (the seed, the scene,
// the advertisements, the settings, what plays, the frame time, --record). --version prints
// version::Label(), the label the title scene shows too.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Game time is counted in whole microseconds: a shorter frame would never move the clock.
inline constexpr double kMinFrameTime = 0.0000005;
// The engine steps at most 0.1 s a frame (eng::kMaxFrame): a longer frame would run as 0.1 s.
inline constexpr double kMaxFrameTime = 0.1;
// The longest run of game time the command line and scripts accept: 100,000 minutes (about ten
// weeks), far inside what the clock counts.
inline constexpr double kMaxGameSeconds = 6'000'000;

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool listScenes = false;
  std::string scene;      // empty: the first scene
  double seconds = 10.0;  // headless: game time to run
  double frameTime = 1.0 / 60.0;
  uint64_t seed = 0;  // 0: from the clock
  bool seedSet = false;
  std::string settingsPath;  // empty: the default place
  std::string screenshot;    // write the frame at `at` seconds to a PNG and exit (headless too)
  double at = 1.0;
  int width = 1280, height = 720;  // the screenshot's size in pixels (--size WxH)
  double fps = -1.0;               // desktop: frames a second at most; below 0 the display's rate, 0 no limit
  double renderScale = 0.0;        // desktop: of the 3D view's resolution; 0 the renderer's choice
  bool testAds = false;
  std::string script;     // a file of timed actions, in the window or headless
  bool autoplay = false;  // the built-in player plays, in the window or headless
  double minutes = 10.0;  // bound on game time with --script or --autoplay
  bool minutesSet = false;
  bool verbose = false;     // desktop: the game's log lines on the terminal too, not only in the log file
  bool fullscreen = false;  // desktop: start on the whole screen
  std::string record;       // write the game down in this file as it is played
  bool force = false;       // --record may write over a file that is there
  std::string replay;       // play this recording back, in the window or headless
  bool logTimes = false;    // each log line with the game time and frame it was written in
  double showEvery = 0.0;   // > 0: a line of what the screen shows every that many game seconds
};

// The sides of a screenshot, in pixels.
inline constexpr int kMinPictureSide = 16;
inline constexpr int kMaxPictureSide = 8192;

struct ParseResult {
  Options options;
  std::string error;  // non-empty: a message for the user; exit code 2
};

// One command-line option as --help and the manual page describe it.
struct OptionDoc {
  std::string_view name;   // "--seconds"
  std::string_view value;  // the word for what follows it ("S", "FILE"); empty for a switch
  std::string_view text;   // what it does: --help wraps it, the manual page fills it
};

// Every option the program takes, in the order --help lists them (Parse refuses any other).
std::span<const OptionDoc> OptionTable();
// What the program is, in one line: --help's second paragraph and the manual page's description.
inline constexpr std::string_view kSummary =
    "Man the gun station: sink ships and submarines, down aircraft, beat the clock.";

ParseResult Parse(const std::vector<std::string>& args);
// The usage, the summary and the table, wrapped to 79 columns.
std::string HelpText();

}  // namespace app
