// FrameFigures: what a drawing front end's frames have cost, and when its start-up steps were
// ready: the step with its sound, the draw submission, the thread's CPU time of both, the draw
// calls, the pictures drawn. The desktop prints them at exit (ARTILLERO_STATS=1), the browser page
// reports them to its console and its tests (artillero_status). Seconds throughout, on the front
// end's own clock.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace host {

// A sum and a maximum.
struct Figure {
  double sum = 0.0;
  double max = 0.0;
  void Add(double v) {
    sum += v;
    if (v > max) max = v;
  }
  double Mean(double n) const { return n > 0.0 ? sum / n : sum; }
};

struct FrameFigures {
  // Frames left out of the sums and maxima: the first ones build the first picture's content,
  // they are start-up, not play (the page leaves out ten; the desktop counts every frame).
  uint64_t leftOut = 0;
  uint64_t frames = 0;
  uint64_t measured = 0;  // frames in the sums and maxima
  uint64_t pictures = 0;  // frames whose picture was drawn and shown
  Figure step;            // the step and its sound
  Figure draw;            // the draw submission
  Figure both;            // the two together
  Figure cpu;             // the thread's CPU time of both, where the front end measures it
  Figure drawCalls;
  int lastDrawCalls = 0;
  double firstFrame = -1.0;                             // when the first picture was drawn
  double contentReady = -1.0;                           // when every piece of content was built
  std::vector<std::pair<std::string, double>> startup;  // what was ready when

  void Mark(const char* what, double at) { startup.emplace_back(what, at); }
  void Add(double stepSeconds, double drawSeconds, double cpuSeconds, int calls, bool drawn);
  // The sums and maxima start afresh (a benchmark's window of play); start-up stays.
  void Restart();

  // The desktop's two lines: the frames' costs with the peak memory, and the start-up.
  std::string CostLine(double peakMemoryMb) const;
  std::string StartupLine() const;
};

}  // namespace host
