// Game time in whole microseconds, so waits compare exactly and headless runs replay.
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

using Micros = int64_t;

constexpr Micros ToMicros(double seconds) {
  return static_cast<Micros>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5));
}
constexpr double ToSeconds(Micros us) {
  return static_cast<double>(us) / 1e6;
}

struct Clock {
  Micros now = 0;    // time since start, across scene loads
  Micros delta = 0;  // this frame's (clamped) elapsed time

  float deltaSeconds() const { return static_cast<float>(ToSeconds(delta)); }
  double sinceStart() const { return ToSeconds(now); }
};

constexpr Micros kMaxFrame = 100'000;    // a stall never becomes a step longer than 0.1 s
constexpr Micros kPhysicsStep = 20'000;  // fixed physics step, 0.02 s

}  // namespace eng
