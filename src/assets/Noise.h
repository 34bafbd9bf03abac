// Noise: deterministic random numbers and tileable value noise shared by the texture and sound makers.
// Everything here is seeded by the caller, so every start-up builds the same art and the same sounds.
#pragma once

#include <cstdint>

namespace assets {

// Linear congruential generator with fixed constants: the same sequence on every platform.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed) {}

  std::uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_;
  }
  float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
  float Signed() { return Unit() * 2.0f - 1.0f; }                                  // [-1, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

 private:
  std::uint32_t state_;
};

// Integer hash of a lattice point, for noise that needs no stored table.
std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed);

// Smooth value noise in [0, 1] on a lattice of `period` x `period` cells over the unit square;
// (u, v) and (u + 1, v) give the same value, so textures made from it tile.
float TileNoise(float u, float v, int period, std::uint32_t seed);

// Octaves of TileNoise, the period doubling each octave; result roughly in [0, 1].
float TileFbm(float u, float v, int basePeriod, int octaves, std::uint32_t seed);

}  // namespace assets
