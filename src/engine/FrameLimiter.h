// FrameLimiter: paces a drawing loop to a frame rate by sleeping, for front ends whose buffer swap
// returns at once (virtual displays, some virtual machines and compositors ignore the swap
// interval). Frames keep an even schedule while the loop is faster than the rate; a frame that
// ends late or just on time (the swap already waited for the display) starts the schedule anew,
// so a slow stretch is never followed by a burst of quick frames. Game time is not its business:
// the loop goes on measuring how long each frame took.
#pragma once

#include <functional>

namespace eng {

class FrameLimiter {
 public:
  using Now = std::function<double()>;         // seconds on a steady clock
  using Sleep = std::function<void(double)>;   // sleeps about that many seconds
  static constexpr double kTolerance = 0.001;  // closer than this to the due time: no sleep

  FrameLimiter();  // the steady clock and a real sleep
  FrameLimiter(Now now, Sleep sleep);

  void SetRate(double framesPerSecond);  // 0 (or less): no limit
  double rate() const { return rate_; }

  // Once a frame, after the picture is shown: sleeps until the next frame is due and returns
  // the seconds it slept for.
  double Wait();

 private:
  Now now_;
  Sleep sleep_;
  double rate_ = 0.0;
  double due_ = 0.0;  // when the frame after the last one is due
  bool started_ = false;
};

}  // namespace eng
