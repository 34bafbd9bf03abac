// Synth: oscillator, filter and finishing steps.
#include "assets/Synth.h"

#include <algorithm>

namespace assets::synth {

// Supplies the tones, filtering and buffer steps that sounds are built from. Sine turns a point on
// the unit circle by a fixed angle per sample, and Svf splits its input into low, band and high
// outputs. Mix layers buffers, FadeEdges or CloseLoop treats the ends, and Finish comes last,
// turning floats into 16-bit samples.
Sine::Sine(float hz, float phase) {
  const double w = static_cast<double>(kTau) * hz / kRate;
  c_ = std::cos(static_cast<double>(phase));
  s_ = std::sin(static_cast<double>(phase));
  dc_ = std::cos(w);
  ds_ = std::sin(w);
}

float Sine::Next() {
  const float out = static_cast<float>(s_);
  const double c = c_ * dc_ - s_ * ds_;
  const double s = s_ * dc_ + c_ * ds_;
  c_ = c;
  s_ = s;
  if (++steps_ == 4096) {  // keep the phasor on the unit circle
    const double len = std::sqrt(c_ * c_ + s_ * s_);
    c_ /= len;
    s_ /= len;
    steps_ = 0;
  }
  return out;
}

void Svf::Set(float hz, float q) {
  // Stays below half the sample rate, where the tangent would blow up. The filter's state is left
  // alone, so a sweep can call this mid-sound.
  hz = std::clamp(hz, 10.0f, 0.45f * kRate);
  const float g = std::tan(std::numbers::pi_v<float> * hz / kRate);
  k_ = 1.0f / q;
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

Svf::Out Svf::Process(float x) {
  const float v3 = x - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  return {v2, v1, x - k_ * v1 - v2};
}

void Mix(Buffer& dst, const Buffer& src, float start, float gain) {
  const std::size_t offset = static_cast<std::size_t>(std::max(0, Samples(start)));
  for (std::size_t i = 0; i < src.size() && offset + i < dst.size(); ++i) dst[offset + i] += src[i] * gain;
}

void FadeEdges(Buffer& buffer, float fadeIn, float fadeOut) {
  const std::size_t in = std::min(buffer.size(), static_cast<std::size_t>(Samples(fadeIn)));
  const std::size_t out = std::min(buffer.size(), static_cast<std::size_t>(Samples(fadeOut)));
  // The outermost sample at each faded end becomes exactly zero.
  for (std::size_t i = 0; i < in; ++i) buffer[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (std::size_t i = 0; i < out; ++i) {
    buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
  }
}

void CloseLoop(Buffer& buffer, int loopLength, bool equalPower) {
  const auto length = static_cast<std::size_t>(loopLength);
  // The buffer must be at least loopLength long; the excess sets the length of the blend.
  const std::size_t fade = buffer.size() - length;
  for (std::size_t i = 0; i < fade; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(fade);
    const float in = equalPower ? std::sin(0.5f * std::numbers::pi_v<float> * t) : t;
    const float out = equalPower ? std::cos(0.5f * std::numbers::pi_v<float> * t) : 1.0f - t;
    // At i = 0 this is buffer[length], the natural successor of the last sample kept. Equal power
    // suits unrelated noise: halfway, both gains are 0.707.
    buffer[i] = buffer[i] * in + buffer[length + i] * out;
  }
  buffer.resize(length);
}

SoundData Finish(const Buffer& buffer, float peak, bool loop) {
  float top = 0.0f;
  for (float v : buffer) top = std::max(top, std::abs(v));
  // A silent buffer stays silent instead of dividing by zero.
  const float scale = top > 0.0f ? peak * 32767.0f / top : 0.0f;
  SoundData sound;
  sound.sampleRate = kRate;
  sound.loop = loop;
  sound.samples.resize(buffer.size());
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    sound.samples[i] = static_cast<std::int16_t>(std::clamp(std::lround(buffer[i] * scale), -32767L, 32767L));
  }
  return sound;
}

}  // namespace assets::synth
