#include "engine/Random.h"

namespace eng {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix(x);
  uint64_t b = SplitMix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::Next() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int Random::Range(int lower, int upper) {
  if (upper <= lower) return lower;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(upper) - lower);
  const uint64_t pick = (static_cast<uint64_t>(Next()) * span) >> 32;
  return static_cast<int>(lower + static_cast<int64_t>(pick));
}

float Random::Range(float lower, float upper) {
  // 24 bits give every step of a float in [0, 1]; dividing by 2^24 - 1 reaches both ends.
  const float unit = static_cast<float>(Next() >> 8) / 16777215.0f;
  const float value = lower + (upper - lower) * unit;
  // Rounding may overshoot by one ulp; keep the promise that both bounds are the limits.
  if (lower <= upper) return value < lower ? lower : (value > upper ? upper : value);
  return value > lower ? lower : (value < upper ? upper : value);
}

}  // namespace eng
