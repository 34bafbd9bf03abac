#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/Format.h"
#include "engine/Time.h"

namespace app {

static_assert(eng::ToMicros(kMinFrameTime) == 1, "the shortest frame still moves the clock");
static_assert(eng::ToMicros(kMaxGameSeconds) < INT64_MAX / 1000, "the longest run is far inside the clock");
static_assert(eng::ToMicros(kMaxFrameTime) == eng::kMaxFrame, "the longest frame is the engine's");

namespace {

// A number of the program's one grammar (engine/Format.h) between lo and hi.
bool ToDouble(const std::string& s, double lo, double hi, double& out) {
  double d = 0;
  if (!eng::ReadNumber(s, d) || d < lo || d > hi) return false;
  out = d;
  return true;
}

// What a message quotes of an argument.
std::string Quoted(const std::string& s) {
  return "'" + eng::Shown(s) + "'";
}

// "WIDTHxHEIGHT": two whole numbers of pixels, each within the picture's bounds.
bool ToSize(const std::string& s, int& width, int& height) {
  const size_t x = s.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  const char* end = s.data() + s.size();
  auto [pw, ew] = std::from_chars(s.data(), s.data() + x, w);
  auto [ph, eh] = std::from_chars(s.data() + x + 1, end, h);
  if (x == 0 || ew != std::errc() || pw != s.data() + x || eh != std::errc() || ph != end || x + 1 == s.size()) {
    return false;
  }
  if (w < kMinPictureSide || w > kMaxPictureSide || h < kMinPictureSide || h > kMaxPictureSide) return false;
  width = w;
  height = h;
  return true;
}

// Every option: --help and the manual page both print this table, and Parse takes no name it
// lacks. A new option is a row here and a branch in Parse.
constexpr OptionDoc kOptions[] = {
    {"--help", "", "print this list of options and exit (also -h)"},
    {"--version", "", "print the version, and the source revision it was built from, and exit"},
    {"--headless", "", "run without a window (no display or sound needed)"},
    {"--scene", "NAME", "start in the scene NAME"},
    {"--list-scenes", "", "print the names of the scenes and exit"},
    {"--seconds", "S", "headless: game seconds to idle without --script or --autoplay (default 10, at most 6000000)"},
    {"--frame-time", "F", "headless: seconds per frame (default 1/60; 0.0000005 to 0.1)"},
    {"--seed", "N", "random seed; the same seed repeats a run exactly"},
    {"--settings", "FILE",
     "keep settings and progress in FILE (default: $ARTILLERO_SETTINGS, else "
     "$XDG_CONFIG_HOME/artillero/settings.txt, else ~/.config/artillero/settings.txt)"},
    {"--script", "FILE",
     "play the timed actions in FILE, in the window or with --headless (the format is in SCRIPTS.md, with the "
     "game's documentation)"},
    {"--autoplay", "",
     "the built-in player plays the game, in the window (watch it) or with --headless; a seed plays the same game "
     "either way (after --script, if one is given: the player takes over where the script ends)"},
    {"--minutes", "M", "game minutes to run with --script or --autoplay (default 10, at most 100000)"},
    {"--record", "FILE",
     "write the game down in FILE as it is played, to replay it exactly (in the window, F9 keeps a game from its "
     "start without this option); a file that is there is refused unless --force is given"},
    {"--force", "",
     "let --record write over a file that is there (never the settings file or the script being played)"},
    {"--replay", "FILE",
     "play a recording back, in the window or with --headless; the log is compared with the recorded one and "
     "the first difference reported"},
    {"--log-times", "", "print each log line with its game time and frame: [12.350 741] ..."},
    {"--show-every", "S",
     "every S game seconds, a log line of what the screen shows: the drums' digits, the radar's marks, the "
     "cracks, the read-outs (the format is in SCRIPTS.md)"},
    {"--test-ads", "", "serve test advertisements instead of none"},
    {"--fullscreen", "", "start on the whole screen (F11 or the settings switch back)"},
    {"--verbose", "",
     "print the game's log lines here as well as in the log file ($XDG_STATE_HOME/artillero/artillero.log, else "
     "~/.local/state/artillero/artillero.log)"},
    {"--screenshot", "FILE",
     "render the frame at --at seconds to a PNG and exit; with --headless without any display (through EGL), the "
     "same picture"},
    {"--at", "SECONDS", "game time of the screenshot (default 1, at most 6000000)"},
    {"--size", "WxH", "the screenshot's size in pixels (default 1280x720; 16 to 8192 a side)"},
    {"--fps", "N", "frames a second drawn at most (default: the display's rate, or 60; 0: no limit)"},
    {"--render-scale", "S",
     "draw the 3D view at S (0.25 to 1) of the window's resolution and scale it up; by default the window picks it "
     "from its frame times, from 0.5 on a software rasteriser (else 1), drawing at most 1.5 million pixels"},
};

// Appends `text` to `out` in lines of at most `width` columns, each after `indent` spaces but the
// first (which continues the line `out` ends with, `column` columns in). A word longer than a
// line stands alone.
void Wrap(std::string& out, std::string_view text, size_t column, size_t indent, size_t width) {
  bool first = true;
  while (!text.empty()) {
    const size_t cut = text.find(' ');
    const std::string_view word = text.substr(0, cut);
    text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    if (!first && column + 1 + word.size() > width) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      first = true;
    }
    if (!first) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    first = false;
  }
  out += '\n';
}

}  // namespace

std::span<const OptionDoc> OptionTable() {
  return kOptions;
}

std::string HelpText() {
  constexpr size_t kWidth = 79;
  constexpr size_t kTextColumn = 25;  // where the descriptions start
  std::string out = "Usage: artillero [options]\n\n";
  Wrap(out, kSummary, 0, 0, kWidth);
  out += "\nOptions:\n";
  for (const OptionDoc& o : kOptions) {
    std::string name = "  " + std::string(o.name);
    if (!o.value.empty()) name += " " + std::string(o.value);
    if (name.size() + 1 > kTextColumn) {
      out += name + "\n";
      out.append(kTextColumn, ' ');
    } else {
      out += name;
      out.append(kTextColumn - name.size(), ' ');
    }
    Wrap(out, o.text, kTextColumn, kTextColumn, kWidth);
  }
  out += '\n';
  Wrap(out,
       "Numbers are decimal, without blanks: 5, -0.25, 1e-3 (no hexadecimal). Bad input ends with exit code 2; a "
       "recording that could not be written to its end, or a replay that plays differently, with 1.",
       0, 0, kWidth);
  return out;
}

namespace {

// An option without a value, set: true when `a` names one.
bool SetSwitch(const std::string& a, Options& o) {
  static const std::pair<const char*, bool Options::*> kSwitches[] = {
      {"--help", &Options::help},
      {"-h", &Options::help},
      {"--version", &Options::version},
      {"--headless", &Options::headless},
      {"--list-scenes", &Options::listScenes},
      {"--test-ads", &Options::testAds},
      {"--autoplay", &Options::autoplay},
      {"--verbose", &Options::verbose},
      {"--fullscreen", &Options::fullscreen},
      {"--log-times", &Options::logTimes},
      {"--force", &Options::force},
  };
  for (const auto& [name, field] : kSwitches) {
    if (a == name) {
      o.*field = true;
      return true;
    }
  }
  return false;
}

// The field of an option whose value is a text (a file's or a scene's name), or none.
std::string Options::*TextField(const std::string& a) {
  static const std::pair<const char*, std::string Options::*> kTexts[] = {
      {"--script", &Options::script}, {"--record", &Options::record},         {"--replay", &Options::replay},
      {"--scene", &Options::scene},   {"--settings", &Options::settingsPath}, {"--screenshot", &Options::screenshot},
  };
  for (const auto& [name, field] : kTexts) {
    if (a == name) return field;
  }
  return nullptr;
}

// Minutes of game time that are no run: why (`given` as it was written), or empty.
std::string MinutesError(double minutes, const std::string& given) {
  if (minutes <= 0) return "option --minutes needs a number above 0 and at most 100000, not " + Quoted(given);
  if (eng::ToMicros(minutes * 60) <= 0) {  // the game clock counts microseconds
    return "option --minutes needs a number above 0 and at most 100000 (at least a microsecond of game time), not " +
           Quoted(given);
  }
  return {};
}

// Options given together that cannot be: why, or empty. `given`: the options as they were given.
std::string Combination(const Options& o, const std::vector<std::string>& given) {
  auto has = [&](const char* option) { return std::find(given.begin(), given.end(), option) != given.end(); };
  if (!o.replay.empty()) {
    // The recording says how the game starts and what is played; nothing may say otherwise.
    for (const char* other : {"--seed", "--scene", "--test-ads", "--settings", "--script", "--autoplay", "--frame-time",
                              "--minutes", "--seconds", "--record"}) {
      if (has(other)) {
        return std::string("option --replay plays the recording as it was made; leave out ") + other;
      }
    }
  }
  if (o.screenshot.empty() && has("--size")) {
    return "option --size is the size of a screenshot; it goes with --screenshot FILE";
  }
  // An option that would change nothing is refused, so that nobody believes it did.
  const bool idles = o.headless && !o.autoplay && o.script.empty() && o.replay.empty();
  if (has("--seconds") && !idles) {
    return "option --seconds is how long a headless run idles (--headless without --script, --autoplay or "
           "--replay); scripts and the built-in player run for --minutes M";
  }
  if (has("--minutes") && !o.autoplay && o.script.empty()) {
    return "option --minutes bounds the game time of --script and --autoplay; a run without either ends by itself "
           "(--headless idles for --seconds S)";
  }
  if (has("--at") && o.screenshot.empty()) {
    return "option --at is the game time of --screenshot FILE; leave it out or add --screenshot";
  }
  if (o.force && o.record.empty()) {
    return "option --force lets --record FILE write over a file that is there; leave it out or add --record";
  }
  return {};
}

}  // namespace

ParseResult Parse(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  std::vector<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option's value, which is never empty (an empty one would mean the default silently).
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        r.error = "option " + a + " needs a value";
        return false;
      }
      // Given twice, one of the two would be dropped without a word.
      if (std::count(given.begin(), given.end(), a) > 1) {
        r.error = "option " + a + " is given twice; give it once";
        return false;
      }
      out = args[++i];
      return true;
    };
    given.push_back(a);
    std::string v;
    if (a != "-h" &&
        std::none_of(std::begin(kOptions), std::end(kOptions), [&](const OptionDoc& doc) { return doc.name == a; })) {
      r.error = "unknown option " + Quoted(a);
      return r;
    }
    auto number = [&](double lo, double hi, double& out, const std::string& bounds) {
      if (!value(v)) return false;
      if (ToDouble(v, lo, hi, out)) return true;
      r.error = "option " + a + " needs a number " + bounds + ", not " + Quoted(v);
      return false;
    };
    if (SetSwitch(a, o)) {
      // a switch: on
    } else if (std::string Options::*text = TextField(a)) {
      if (!value(o.*text)) return r;
    } else if (a == "--minutes") {
      if (!number(0, kMaxGameSeconds / 60, o.minutes, "above 0 and at most 100000")) return r;
      if (r.error = MinutesError(o.minutes, v); !r.error.empty()) return r;
      o.minutesSet = true;
    } else if (a == "--seconds" || a == "--at") {
      if (!number(0, kMaxGameSeconds, a == "--seconds" ? o.seconds : o.at, "from 0 to 6000000")) return r;
    } else if (a == "--frame-time") {
      // The engine steps at most 0.1 s a frame: a longer frame would run as 0.1 s.
      if (!number(kMinFrameTime, kMaxFrameTime, o.frameTime, "from 0.0000005 to 0.1")) return r;
    } else if (a == "--fps") {
      if (!number(0, 1000, o.fps, "from 0 (no limit) to 1000")) return r;
    } else if (a == "--render-scale") {
      if (!number(0.25, 1, o.renderScale, "from 0.25 to 1")) return r;
    } else if (a == "--show-every") {
      if (!number(kMinFrameTime, kMaxGameSeconds, o.showEvery, "of seconds from 0.0000005 to 6000000")) return r;
    } else if (a == "--size") {
      if (!value(v)) return r;
      if (!ToSize(v, o.width, o.height)) {
        r.error = "option --size needs WIDTHxHEIGHT in pixels, each from 16 to 8192 (like 1280x720), not " + Quoted(v);
        return r;
      }
    } else if (a == "--seed") {
      if (!value(v)) return r;
      if (!eng::ReadNumber(v, o.seed)) {
        r.error = "option --seed needs a whole number from 0 to 18446744073709551615, not " + Quoted(v);
        return r;
      }
      o.seedSet = true;
    } else {
      r.error = "unknown option " + Quoted(a);
      return r;
    }
  }
  r.error = Combination(o, given);
  return r;
}

}  // namespace app
