// ScaleGovernor: picks the scale the 3D view is drawn at (Renderer::SetRenderScale) from the
// measured frame times, so that a device that cannot draw every pixel at the display's rate still
// plays smoothly. Late frames lower the scale a step; a stretch of frames on time tries the step
// above again, at once below a scale found too slow, and up to that scale only after a wait that
// doubles each time the step does not hold (up to a bound), so the picture does not flicker
// between two scales. A ceiling on the
// pixels the view is drawn with holds whatever the frames say: a phone's screen has more pixels
// than its graphics can shade at full rate. The interface and text are drawn at full resolution
// over the view whatever its scale.
//
// It knows no clock and no window: a front end hands it each frame's time and the size of the
// picture's viewport, and reads the scale back.
//
// The figures: windows of 30 frames judged by their average time against the display's interval (a
// browser's animation frames come unevenly at a steady rate); a step down (about three quarters of
// the pixels) when a window lost a tenth of its frames, two when it took two and a half intervals a
// frame; a step up after 2 s on time; the wait before a scale found too slow is tried again doubles
// up to 32 s. The ceiling: the view is drawn with at most 1.5 million pixels (a phone's 2402 x 1082
// canvas draws its 1923 x 1082 picture's view at 0.85). Frames that build content, follow a pause or a
// change of size, and any over a quarter of a second are not judged.
#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace render {

// The scale at which a view of `viewport` pixels is drawn with at most `maxPixels`; never above 1.
float CeilingScale(glm::ivec2 viewport, double maxPixels);

class ScaleGovernor {
 public:
  // About 1.5 million pixels: a phone's screen at its full resolution is well above this (2402 x
  // 1082 on a 915 x 412 page at 2.625 device pixels a CSS pixel), a 1280 x 720 window below it.
  static constexpr double kMaxPixels = 1.5e6;
  static constexpr float kLowest = 0.25f;  // the renderer's own lowest scale
  // Each step down draws about three quarters of the pixels of the one above.
  static constexpr float kStep = 0.866f;
  // Frames are judged in windows of this many, by their average time against the display's
  // interval: over kSlow intervals the window was slow (it lost a tenth of its frames) and steps
  // down, over kVeryLate it steps down twice, at most kOnTime it was on time. The average, not
  // each frame: a browser's animation frames come unevenly (one late, the next early) at a steady
  // rate, and a lone late frame (a collection of garbage) says nothing of the drawing.
  static constexpr int kWindow = 30;
  static constexpr int kProbationWindow = 12;  // the first window after a step up
  static constexpr double kSlow = 1.1;
  static constexpr double kVeryLate = 2.5;
  static constexpr double kOnTime = 1.04;
  // Seconds of frames on time before a step up is tried, at first and at most.
  static constexpr double kFirstWait = 2.0;
  static constexpr double kLongestWait = 32.0;
  // A step up that is followed by a step down within this long was too much.
  static constexpr double kProbation = 4.0;
  // Frames left out after a start, a change of scale or of size, and any frame longer than
  // kStall (the page was hidden, the process stopped): they say nothing of the drawing.
  static constexpr int kSettle = 8;
  static constexpr double kStall = 0.25;

  // `start`: the scale to begin at (the renderer's own choice for the device), below the ceiling.
  explicit ScaleGovernor(float start = 1.0f, double maxPixels = kMaxPixels);

  // The picture's viewport; a new size sets the ceiling and lets a few frames settle.
  void SetViewport(glm::ivec2 viewport);
  // One frame: the wall time since the frame before, and the display's frame interval.
  void Frame(double seconds, double interval);
  // The next frames say nothing yet (a start, the page coming back into sight).
  void Settle();

  float scale() const;                  // the scale the next frame is drawn at
  float ceiling() const;                // the highest scale the viewport's pixels allow
  int level() const { return level_; }  // steps below the ceiling
  int changes() const { return changes_; }
  double waitBeforeUp() const { return upWait_; }

 private:
  void Place(float keep);
  void Move(int level);

  double maxPixels_;
  float ceiling_ = 1.0f;
  glm::ivec2 viewport_{0};
  int level_ = 0;
  int lowestLevel_ = 0;
  int settle_ = kSettle;
  int judged_ = 0;  // frames of this window
  double windowSeconds_ = 0.0;
  double onTimeFor_ = 0.0;  // seconds of windows on time since the last change
  double upWait_ = kFirstWait;
  double sinceUp_ = -1.0;  // seconds since the last step up, while it is on probation
  int failed_ = -1;        // the last level found too slow; -1: none
  int changes_ = 0;
};

}  // namespace render
