// Random numbers from one seedable generator (xoshiro128**). Ranges are mapped with our own
// arithmetic, not the standard distributions, so a seed gives the same game on every target.
//
// Range(int lo, int hi) excludes hi (and gives lo when they are equal); Range(float, float) includes
// both ends.
#pragma once

#include <cstdint>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }

  void Seed(uint64_t seed);
  uint32_t Next();                        // 32 raw bits
  int Range(int lower, int upper);        // lower inclusive, upper exclusive; lower when equal
  float Range(float lower, float upper);  // both bounds included
  // The generator's state: the same for two generators that will draw the same numbers.
  const uint32_t (&state() const)[4] { return s_; }

 private:
  uint32_t s_[4] = {};
};

}  // namespace eng
