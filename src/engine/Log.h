// Log: one plain line per event. Lines go to standard error unless a sink is set; tests keep
// the lines and read them back.
//
// A watch sees every line too (SetWatch: a recorder, a replayer). Warn(line) writes a problem a player
// may want to know of (a damaged or unwritable settings file, no sound device, content or shaders that
// do not build): the same line for the watch and the kept lines, and the warning sink's
// (SetWarningSink) where one is set, else the sink's; a browser's console shows only these unless the
// page asks for more. A driver that prints lines with their times stamps them with eng::TimedLine
// (engine/TimedLine.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  void Write(std::string_view line);  // one event, no prefix or level
  // A problem the player may want to know of (a damaged file, no sound device, content that does
  // not build): a line like any other, which also goes to the warning sink where one is set.
  void Warn(std::string_view line);
  void SetSink(Sink sink) { sink_ = std::move(sink); }  // empty sink: standard error
  // Where warnings go instead of the sink (a browser's console shows them when it shows nothing
  // else); empty: the sink, as every other line.
  void SetWarningSink(Sink sink) { warningSink_ = std::move(sink); }
  // Also sees every line, whatever the sink does with it (a recording keeps the lines, a replay
  // compares them); empty: none.
  void SetWatch(Sink watch) { watch_ = std::move(watch); }
  void SetEcho(bool echo) { echo_ = echo; }  // also print kept lines to standard error
  void Keep(bool keep) { keep_ = keep; }     // remember lines for Lines()
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view line) const;  // some kept line equals `line`
  int Count(std::string_view line) const;      // how many kept lines equal `line`
  void Clear() { lines_.clear(); }

 private:
  void Print(std::string_view line, const Sink& sink);

  Sink sink_;
  Sink warningSink_;
  Sink watch_;
  bool keep_ = false;
  bool echo_ = true;
  std::vector<std::string> lines_;
};

}  // namespace eng
