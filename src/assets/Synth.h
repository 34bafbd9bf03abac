// Synth: the building blocks of the sound synthesiser: seeded noise, oscillators, filters,
// envelopes and the finishing steps (loop seam, fades, normalising to 16 bits). Internal to assets.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "assets/Noise.h"
#include "assets/Sound.h"

namespace assets::synth {

inline constexpr int kRate = 44100;
inline constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

using Buffer = std::vector<float>;

inline int Samples(float seconds) {
  return static_cast<int>(std::lround(seconds * kRate));
}
inline float Seconds(int sample) {
  return static_cast<float>(sample) / kRate;
}
inline Buffer Silence(float seconds) {
  return Buffer(static_cast<std::size_t>(Samples(seconds)), 0.0f);
}

// White noise in [-1, 1) from a fixed seed.
class WhiteNoise {
 public:
  explicit WhiteNoise(std::uint32_t seed) : rng_(seed) {}
  float Next() { return rng_.Signed(); }

 private:
  Lcg rng_;
};

// Sine of constant frequency by rotating a phasor: cheaper than calling sin for every sample.
class Sine {
 public:
  Sine(float hz, float phase = 0.0f);
  float Next();

 private:
  double c_, s_, dc_, ds_;
  int steps_ = 0;
};

// Phase accumulator for sweeping tones; Next returns the phase in cycles [0, 1).
class Phase {
 public:
  float Next(float hz) {
    phase_ += static_cast<double>(hz) / kRate;
    phase_ -= std::floor(phase_);
    return static_cast<float>(phase_);
  }

 private:
  double phase_ = 0.0;
};

// One-pole low-pass.
class OnePole {
 public:
  explicit OnePole(float hz) { SetCutoff(hz); }
  void SetCutoff(float hz) { a_ = 1.0f - std::exp(-kTau * hz / kRate); }
  float Low(float x) { return y_ += a_ * (x - y_); }
  float High(float x) { return x - Low(x); }

 private:
  float a_ = 0.0f;
  float y_ = 0.0f;
};

// State-variable filter (trapezoidal, stable under modulation). Call Set again to sweep it.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  Svf(float hz, float q) { Set(hz, q); }
  void Set(float hz, float q);
  Out Process(float x);

 private:
  float k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
  float ic1_ = 0.0f, ic2_ = 0.0f;
};

// Envelope pieces, t in seconds.
inline float Decay(float t, float tau) {
  return t < 0.0f ? 0.0f : std::exp(-t / tau);
}
inline float Attack(float t, float rise) {
  return t < 0.0f ? 0.0f : (t >= rise ? 1.0f : t / rise);
}
// Rises over `rise`, then decays with time constant `tau`.
inline float Strike(float t, float rise, float tau) {
  return Attack(t, rise) * Decay(t - rise, tau);
}

// Adds src into dst starting at `start` seconds, scaled by gain (what does not fit is dropped).
void Mix(Buffer& dst, const Buffer& src, float start, float gain = 1.0f);
// Short fades at both ends so a one-shot starts and stops in silence.
void FadeEdges(Buffer& buffer, float fadeIn, float fadeOut);
// Turns a buffer of loopLength + n samples into a loop of loopLength samples by cross-fading the n
// extra samples into the start; equalPower suits noise, linear suits tones.
void CloseLoop(Buffer& buffer, int loopLength, bool equalPower);
// Scales to the given peak and converts to 16 bits.
SoundData Finish(const Buffer& buffer, float peak, bool loop);

}  // namespace assets::synth
