/*
 * Sleeps off whatever is left of each frame's period, holding the next due time between calls and
 * moving it on by one period, so small sleep errors do not add up.
 */
#include "engine/FrameLimiter.h"

#include <chrono>
#include <thread>

namespace eng {

FrameLimiter::FrameLimiter()
    : FrameLimiter(
          [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); },
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }) {}

FrameLimiter::FrameLimiter(Now now, Sleep sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

void FrameLimiter::SetRate(double framesPerSecond) {
  rate_ = framesPerSecond > 0.0 ? framesPerSecond : 0.0;
  started_ = false;
}

double FrameLimiter::Wait() {
  if (rate_ <= 0.0) return 0.0;
  const double period = 1.0 / rate_;
  const double now = now_();
  if (!started_) {
    started_ = true;
    due_ = now + period;
    return 0.0;
  }
  const double ahead = due_ - now;
  if (ahead <= kTolerance) {
    due_ = now + period;  // late, or paced by the display already
    return 0.0;
  }
  sleep_(ahead);
  // Counted from the old due time, not from the clock: at 50 frames per second, 1.02 becomes 1.04
  // even if the sleep ran on to 1.022.
  due_ += period;
  return ahead;
}

}  // namespace eng
