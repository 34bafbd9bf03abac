// Any command line (arguments separated by NUL bytes). It is refused with a message, or every
// number it sets lies inside its documented bounds and every frame moves the clock.
#include <algorithm>
#include <cmath>

#include "Check.h"
#include "app/Options.h"
#include "engine/Time.h"

// Splits the input into arguments, parses them once and checks only the accepted options; a broken
// property aborts inside Check, so returning 0 means they held or the line was refused.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  std::vector<std::string> args;
  // The bound is <= so that empty input still gives one empty argument and a trailing NUL gives a
  // last empty one. For "a\0b" (size 3), start goes 0, 2, 4: the second find returns npos, min
  // cuts it to 3, and 4 ends the loop.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\0', start), text.size());
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const app::ParseResult r = app::Parse(args);
  if (!r.error.empty()) return 0;
  const app::Options& o = r.options;
  fuzz::Check(std::isfinite(o.frameTime) && o.frameTime >= app::kMinFrameTime && o.frameTime <= app::kMaxFrameTime,
              "the frame time lies from half a microsecond to 0.1 s, the longest frame the engine steps");
  // The range check above doesn't settle this: a time below one microsecond can pass it, yet must
  // still convert to at least one whole tick.
  fuzz::Check(eng::ToMicros(o.frameTime) >= 1, "every frame moves the clock");
  fuzz::Check(std::isfinite(o.seconds) && o.seconds >= 0 && o.seconds <= app::kMaxGameSeconds, "seconds are bounded");
  fuzz::Check(std::isfinite(o.at) && o.at >= 0 && o.at <= app::kMaxGameSeconds, "the screenshot time is bounded");
  fuzz::Check(std::isfinite(o.minutes) && o.minutes > 0 && o.minutes * 60 <= app::kMaxGameSeconds,
              "minutes are bounded");
  fuzz::Check(eng::ToMicros(o.minutes * 60) > 0 && eng::ToMicros(o.seconds) >= 0, "the bounds fit the clock");
  // A name must equal one whole argument, so a parser that trimmed it or cut it out of
  // "--key=name" would fail here.
  for (const std::string* named : {&o.script, &o.record, &o.replay, &o.settingsPath, &o.screenshot, &o.scene}) {
    fuzz::Check(named->empty() || std::find(args.begin(), args.end(), *named) != args.end(), "a name is one given");
  }
  fuzz::Check(!o.force || !o.record.empty(), "--force goes with --record");
  return 0;
}
