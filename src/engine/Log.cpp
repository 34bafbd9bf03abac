/*
 * Sends plain and warning lines through one Print, which keeps the line if asked, shows it to the
 * watch, then hands it to a single sink, or to standard error when that sink is empty and echo is
 * on.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {

void Log::Write(std::string_view line) {
  Print(line, sink_);
}

void Log::Warn(std::string_view line) {
  Print(line, warningSink_ ? warningSink_ : sink_);
}

void Log::Print(std::string_view line, const Sink& sink) {
  if (keep_) lines_.emplace_back(line);
  if (watch_) watch_(line);
  if (sink) {
    sink(line);
  } else if (echo_) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
}

bool Log::Contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

int Log::Count(std::string_view line) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace eng
