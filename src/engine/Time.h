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

  float deltaSeconds() const { return deltaSeconds_; }
  double sinceStart() const { return ToSeconds(now); }
  // A new frame of `frame` microseconds; its seconds are worked out once for every component that
  // asks.
  void Advance(Micros frame) {
    delta = frame;
    now += frame;
    deltaSeconds_ = static_cast<float>(ToSeconds(frame));
  }

 private:
  float deltaSeconds_ = 0.0f;
};

constexpr Micros kMaxFrame = 100'000;    // a stall never becomes a step longer than 0.1 s
constexpr Micros kPhysicsStep = 20'000;  // fixed physics step, 0.02 s

}  // namespace eng
