// Noise: lattice hash and tileable value noise.
#include "assets/Noise.h"

#include <cmath>

namespace assets {

// Produces repeatable noise by hashing integer lattice points and blending between them. TileNoise
// mixes the four corners round a point, and TileFbm sums octaves of it. No state is kept, so equal
// arguments give equal results.
std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

namespace {

// Wraps coordinates so the edges tile; the second modulo handles negatives: -1 with period 4
// becomes 3. The period must be positive. The top 24 hash bits fit a float exactly, giving [0, 1).
float LatticeValue(int x, int y, int period, std::uint32_t seed) {
  const int wx = ((x % period) + period) % period;
  const int wy = ((y % period) + period) % period;
  return static_cast<float>(Hash(wx, wy, seed) >> 8) * (1.0f / 16777216.0f);
}

float Smooth(float t) {
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace

float TileNoise(float u, float v, int period, std::uint32_t seed) {
  const float x = u * static_cast<float>(period);
  const float y = v * static_cast<float>(period);
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const float tx = Smooth(x - fx);
  const float ty = Smooth(y - fy);
  const float a = LatticeValue(ix, iy, period, seed);
  const float b = LatticeValue(ix + 1, iy, period, seed);
  const float c = LatticeValue(ix, iy + 1, period, seed);
  const float d = LatticeValue(ix + 1, iy + 1, period, seed);
  const float top = a + (b - a) * tx;
  const float bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

// Halves the weight each octave and divides by the total: two octaves weigh 0.5 and 0.25, divided
// by 0.75. It needs at least one octave, or the total is zero.
float TileFbm(float u, float v, int basePeriod, int octaves, std::uint32_t seed) {
  float sum = 0.0f;
  float weight = 0.5f;
  float total = 0.0f;
  int period = basePeriod;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * TileNoise(u, v, period, seed + static_cast<std::uint32_t>(i) * 7919u);
    total += weight;
    weight *= 0.5f;
    period *= 2;
  }
  return sum / total;
}

}  // namespace assets
