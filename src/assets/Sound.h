// Sound: a mono 16-bit clip in memory, as the sound synthesiser makes it and a sound driver plays it.
#pragma once

#include <cstdint>
#include <vector>

namespace assets {

struct SoundData {
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;  // mono
  bool loop = false;                  // made to repeat seamlessly: the last sample leads into the first

  float Length() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
  }
};

}  // namespace assets
