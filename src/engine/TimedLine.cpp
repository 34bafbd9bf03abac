/*
 * Puts the engine's game time in seconds and its frame count in brackets in front of a log line.
 */
#include "engine/TimedLine.h"

#include <cstdio>

#include "engine/Engine.h"

namespace eng {

std::string TimedLine(const Engine& engine, std::string_view line) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "[%.3f %llu] ", engine.clock().sinceStart(),
                static_cast<unsigned long long>(engine.frameCount()));
  return stamp + std::string(line);
}

}  // namespace eng
