/*
 * Gathers what each frame cost into running sums and maxima, and formats them as text. Add is
 * called once a frame; the first `leftOut` frames are counted but not measured, and the means
 * divide by the measured frames only.
 */
#include "host/FrameFigures.h"

#include <cstdio>

namespace host {

void FrameFigures::Add(double stepSeconds, double drawSeconds, double cpuSeconds, int calls, bool drawn) {
  ++frames;
  pictures += drawn;
  lastDrawCalls = calls;
  // The frame is already counted here, so with leftOut at 10 the eleventh frame is the first one
  // measured.
  if (frames <= leftOut) return;
  ++measured;
  step.Add(stepSeconds);
  draw.Add(drawSeconds);
  both.Add(stepSeconds + drawSeconds);
  cpu.Add(cpuSeconds);
  drawCalls.Add(static_cast<double>(calls));
}

void FrameFigures::Restart() {
  // `frames` is kept, so the left-out frames are not skipped a second time.
  measured = 0;
  step = draw = both = cpu = drawCalls = Figure{};
}

std::string FrameFigures::CostLine(double peakMemoryMb) const {
  // With nothing measured the sums are 0, and dividing by 1 prints 0.000.
  const double n = measured ? static_cast<double>(measured) : 1.0;
  char line[512];
  std::snprintf(line, sizeof line,
                "artillero: %llu frames, %llu pictures drawn; simulation %.3f ms (max %.3f); draw submission %.3f "
                "ms (max %.3f); thread CPU of both %.3f ms (max %.3f); draw calls %.0f (max %d); first frame %.0f "
                "ms after start; peak memory %.1f MB",
                static_cast<unsigned long long>(frames), static_cast<unsigned long long>(pictures), step.Mean(n) * 1e3,
                step.max * 1e3, draw.Mean(n) * 1e3, draw.max * 1e3, cpu.Mean(n) * 1e3, cpu.max * 1e3, drawCalls.Mean(n),
                static_cast<int>(drawCalls.max), firstFrame * 1e3, peakMemoryMb);
  return line;
}

std::string FrameFigures::StartupLine() const {
  std::string line = "artillero: start-up:";
  char part[96];
  for (const auto& [what, at] : startup) {
    std::snprintf(part, sizeof part, " %s %.0f ms;", what.c_str(), at * 1e3);
    line += part;
  }
  std::snprintf(part, sizeof part, " first frame %.0f ms", firstFrame * 1e3);
  return line + part;
}

}  // namespace host
