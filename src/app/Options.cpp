#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/Time.h"

namespace app {

static_assert(eng::ToMicros(kMinFrameTime) == 1, "the shortest frame still moves the clock");
static_assert(eng::ToMicros(kMaxGameSeconds) < INT64_MAX / 1000, "the longest run is far inside the clock");

namespace {

// A finite decimal number between lo and hi (nan, inf and numbers past the bounds are refused).
bool ToDouble(const std::string& s, double lo, double hi, double& out) {
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  if (s.empty() || !end || *end != '\0' || !std::isfinite(d) || d < lo || d > hi) return false;
  out = d;
  return true;
}

bool ToU64(const std::string& s, uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string HelpText() {
  return "Usage: artillero [options]\n"
         "\n"
         "Man the gun station: sink ships and submarines, down aircraft, beat the clock.\n"
         "\n"
         "Options:\n"
         "  --help                 show this text and exit\n"
         "  --headless             run without a window (no display or sound needed)\n"
         "  --scene NAME           start in the scene NAME\n"
         "  --list-scenes          print the names of the scenes and exit\n"
         "  --seconds S            headless: game seconds to run (default 10, at most 6000000)\n"
         "  --frame-time F         headless: seconds per frame (default 1/60; 0.0000005 to 1)\n"
         "  --seed N               random seed; the same seed repeats a run exactly\n"
         "  --settings FILE        keep settings and progress in FILE (default: $ARTILLERO_SETTINGS, else\n"
         "                         $XDG_CONFIG_HOME/artillero/settings.txt, else ~/.config/artillero/settings.txt)\n"
         "  --script FILE          play the timed actions in FILE, in the window or with --headless\n"
         "                         (see docs/SCRIPTS.md)\n"
         "  --autoplay             headless: the built-in player plays the game\n"
         "  --minutes M            game minutes to run with --script or --autoplay (default 10, at most "
         "100000)\n"
         "  --record FILE          write the game down in FILE as it is played, to replay it exactly\n"
         "                         (in the window, F9 keeps a game from its start without this option)\n"
         "  --replay FILE          play a recording back, in the window or with --headless; the log is\n"
         "                         compared with the recorded one and the first difference reported\n"
         "  --log-times            print each log line with its game time and frame: [12.350 741] ...\n"
         "  --test-ads             serve test advertisements instead of none\n"
         "  --fullscreen           start on the whole screen (F11 or the settings switch back)\n"
         "  --verbose              print the game's log lines here as well as in the log file\n"
         "                         ($XDG_STATE_HOME/artillero/artillero.log or ~/.local/state/...)\n"
         "  --screenshot FILE      render the frame at --at seconds to a PNG and exit\n"
         "  --at SECONDS           game time of the screenshot (default 1, at most 6000000)\n"
         "  --fps N                frames a second drawn at most (default: the display's rate, or 60;\n"
         "                         0: no limit)\n"
         "  --render-scale S       draw the 3D view at S (0.25 to 1) of the window's resolution and scale\n"
         "                         it up; by default the window picks it from its frame times, from 0.5\n"
         "                         on a software rasteriser (else 1), drawing at most 1.5 million pixels\n";
}

ParseResult Parse(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  std::vector<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    given.push_back(a);
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--list-scenes") {
      o.listScenes = true;
    } else if (a == "--test-ads") {
      o.testAds = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--log-times") {
      o.logTimes = true;
    } else if (a == "--script") {
      if (!value(o.script)) return r;
    } else if (a == "--record") {
      if (!value(o.record)) return r;
    } else if (a == "--replay") {
      if (!value(o.replay)) return r;
    } else if (a == "--scene") {
      if (!value(o.scene)) return r;
    } else if (a == "--settings") {
      if (!value(o.settingsPath)) return r;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return r;
    } else if (a == "--minutes") {
      if (!value(v)) return r;
      if (!ToDouble(v, 0, kMaxGameSeconds / 60, o.minutes) || o.minutes <= 0) {
        r.error = "option --minutes needs a number above 0 and at most 100000, not '" + v + "'";
        return r;
      }
      o.minutesSet = true;
    } else if (a == "--seconds" || a == "--at") {
      if (!value(v)) return r;
      if (!ToDouble(v, 0, kMaxGameSeconds, a == "--seconds" ? o.seconds : o.at)) {
        r.error = "option " + a + " needs a number from 0 to 6000000, not '" + v + "'";
        return r;
      }
    } else if (a == "--frame-time") {
      if (!value(v)) return r;
      if (!ToDouble(v, kMinFrameTime, 1, o.frameTime)) {
        r.error = "option --frame-time needs a number from 0.0000005 to 1, not '" + v + "'";
        return r;
      }
    } else if (a == "--fps") {
      if (!value(v)) return r;
      if (!ToDouble(v, 0, 1000, o.fps)) {
        r.error = "option --fps needs a number from 0 (no limit) to 1000, not '" + v + "'";
        return r;
      }
    } else if (a == "--render-scale") {
      if (!value(v)) return r;
      if (!ToDouble(v, 0.25, 1, o.renderScale)) {
        r.error = "option --render-scale needs a number from 0.25 to 1, not '" + v + "'";
        return r;
      }
    } else if (a == "--seed") {
      if (!value(v)) return r;
      if (!ToU64(v, o.seed)) {
        r.error = "option --seed needs a whole number, not '" + v + "'";
        return r;
      }
      o.seedSet = true;
    } else {
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  if (!o.replay.empty()) {
    // The recording says how the game starts and what is played; nothing may say otherwise.
    for (const char* other : {"--seed", "--scene", "--test-ads", "--settings", "--script", "--autoplay", "--frame-time",
                              "--minutes", "--seconds", "--record"}) {
      if (std::find(given.begin(), given.end(), other) != given.end()) {
        r.error = std::string("option --replay plays the recording as it was made; leave out ") + other;
        return r;
      }
    }
  }
  if (o.autoplay) o.headless = true;  // the built-in player only plays without a window
  return r;
}

}  // namespace app
