#include "app/Options.h"

#include <charconv>
#include <cstdlib>

namespace app {

namespace {

bool ToDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0';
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
         "  --seconds S            headless: game seconds to run (default 10)\n"
         "  --frame-time F         headless: seconds per frame (default 1/60)\n"
         "  --seed N               random seed; the same seed repeats a run exactly\n"
         "  --settings FILE        keep settings and progress in FILE\n"
         "                         (default: $ARTILLERO_SETTINGS or ~/.config/artillero/settings.txt)\n"
         "  --script FILE          headless: play the timed actions in FILE (see docs/SCRIPTS.md)\n"
         "  --autoplay             headless: the built-in player plays the game\n"
         "  --minutes M            headless: game minutes to run with --script or --autoplay (default 10)\n"
         "  --test-ads             serve test advertisements instead of none\n"
         "  --screenshot FILE      render the frame at --at seconds to a PNG and exit\n"
         "  --at SECONDS           game time of the screenshot (default 1)\n";
}

ParseResult Parse(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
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
    } else if (a == "--script") {
      if (!value(o.script)) return r;
    } else if (a == "--scene") {
      if (!value(o.scene)) return r;
    } else if (a == "--settings") {
      if (!value(o.settingsPath)) return r;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return r;
    } else if (a == "--minutes") {
      if (!value(v)) return r;
      if (!ToDouble(v, o.minutes) || o.minutes <= 0) {
        r.error = "option --minutes needs a number above 0, not '" + v + "'";
        return r;
      }
      o.minutesSet = true;
    } else if (a == "--seconds" || a == "--frame-time" || a == "--at") {
      if (!value(v)) return r;
      double d = 0;
      if (!ToDouble(v, d) || d < 0 || (a == "--frame-time" && (d <= 0 || d > 1))) {
        r.error = "option " + a + " needs a number" +
                  (a == "--frame-time" ? " above 0 and at most 1" : " of 0 or more") + ", not '" + v + "'";
        return r;
      }
      (a == "--seconds" ? o.seconds : a == "--frame-time" ? o.frameTime : o.at) = d;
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
  if ((!o.script.empty() || o.autoplay) && !o.headless) o.headless = true;  // both only make sense headless
  return r;
}

}  // namespace app
