#include "render/ScaleGovernor.h"

#include <algorithm>
#include <cmath>

namespace render {

float CeilingScale(glm::ivec2 viewport, double maxPixels) {
  const double pixels = static_cast<double>(viewport.x) * static_cast<double>(viewport.y);
  if (pixels <= 0.0 || pixels <= maxPixels) return 1.0f;
  return std::max(ScaleGovernor::kLowest, static_cast<float>(std::sqrt(maxPixels / pixels)));
}

ScaleGovernor::ScaleGovernor(float start, double maxPixels) : maxPixels_(maxPixels) {
  Place(std::clamp(start, kLowest, 1.0f));
}

float ScaleGovernor::ceiling() const {
  return ceiling_;
}

float ScaleGovernor::scale() const {
  return std::max(kLowest, ceiling_ * std::pow(kStep, static_cast<float>(level_)));
}

void ScaleGovernor::SetViewport(glm::ivec2 viewport) {
  if (viewport == viewport_) return;
  viewport_ = viewport;
  Place(scale());
}

// The steps under the viewport's ceiling, and the highest of them at or below `keep`.
void ScaleGovernor::Place(float keep) {
  ceiling_ = CeilingScale(viewport_, maxPixels_);
  lowestLevel_ = 0;
  while (ceiling_ * std::pow(kStep, static_cast<float>(lowestLevel_)) > kLowest) ++lowestLevel_;
  level_ = 0;
  while (level_ < lowestLevel_ && scale() > keep + 1e-4f) ++level_;
  Settle();
}

void ScaleGovernor::Settle() {
  settle_ = kSettle;
  judged_ = 0;
  windowSeconds_ = 0.0;
}

void ScaleGovernor::Move(int level) {
  level_ = std::clamp(level, 0, lowestLevel_);
  ++changes_;
  onTimeFor_ = 0.0;
  Settle();
}

void ScaleGovernor::Frame(double seconds, double interval) {
  if (!(seconds > 0.0) || seconds > kStall || !(interval > 0.0)) return;
  if (sinceUp_ >= 0.0) sinceUp_ += seconds;
  if (settle_ > 0) {
    --settle_;
    return;
  }
  ++judged_;
  windowSeconds_ += seconds;
  // A step up on probation is judged on a shorter window: a scale too slow is left soon.
  const int frames = sinceUp_ >= 0.0 ? kProbationWindow : kWindow;
  if (judged_ < frames) return;

  const double window = windowSeconds_;
  const double mean = window / frames;
  judged_ = 0;
  windowSeconds_ = 0.0;
  if (mean > kSlow * interval) {
    // Too slow here. A step up that did not hold waits twice as long before it is tried again.
    if (sinceUp_ >= 0.0 && sinceUp_ <= kProbation) upWait_ = std::min(upWait_ * 2.0, kLongestWait);
    sinceUp_ = -1.0;
    failed_ = level_;
    onTimeFor_ = 0.0;
    // Far behind: two steps at once, so a slow device is not slow for long.
    if (level_ < lowestLevel_) Move(level_ + (mean > kVeryLate * interval ? 2 : 1));
    return;
  }
  if (mean > kOnTime * interval) {
    onTimeFor_ = 0.0;  // neither slow nor on time: wait for a clearer answer
    return;
  }
  onTimeFor_ += window;
  if (sinceUp_ > kProbation) {
    sinceUp_ = -1.0;
    // The step up held where frames were late before: that is forgotten, and the next such try
    // may come sooner again.
    if (level_ <= failed_) {
      failed_ = -1;
      upWait_ = std::max(kFirstWait, upWait_ / 2.0);
    }
  }
  // Up to a scale that was too slow only after the wait; below it, soon.
  const double wait = level_ - 1 <= failed_ ? upWait_ : kFirstWait;
  if (level_ > 0 && onTimeFor_ >= wait) {
    Move(level_ - 1);
    sinceUp_ = 0.0;
  }
}

}  // namespace render
