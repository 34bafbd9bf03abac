/*
 * Caches one device buffer for each clip name. Preload and a driver's own playback both go through
 * BufferFor, which gets samples from Samples and hands them to the driver's Upload.
 */
#include "platform/common/SoundDevice.h"

#include <chrono>

#include "assets/SoundCatalogue.h"
#include "engine/Log.h"

namespace frontend {

SoundDevice::SoundDevice(eng::Log& log, const eng::ContentList& content) : log_(&log) {
  for (const eng::SoundEntry& sound : content.sounds) sounds_.push_back(sound.name);
}

bool SoundDevice::Preload(double budgetSeconds) {
  if (!open()) return true;
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  // The clock is read after each clip, so even a zero budget makes progress, and one slow clip can
  // overrun it.
  do {
    if (preloaded_ == sounds_.size()) return true;
    BufferFor(sounds_[preloaded_++]);
  } while (std::chrono::duration<double>(Clock::now() - start).count() < budgetSeconds);
  return preloaded_ == sounds_.size();
}

unsigned SoundDevice::BufferFor(std::string_view clip) {
  if (auto it = buffers_.find(clip); it != buffers_.end()) return it->second;
  unsigned buffer = 0;
  const std::optional<assets::SoundData> sound = Samples(clip);
  if (sound && !sound->samples.empty()) {
    buffer = Upload(*sound);
  } else {
    log_->Warn("No sound named \"" + std::string(clip) + "\"");
  }
  // A 0 is stored too, so a missing sound is neither built nor warned about again.
  buffers_.emplace(std::string(clip), buffer);
  return buffer;
}

std::optional<assets::SoundData> SoundDevice::Samples(std::string_view clip) {
  return assets::BuildSound(clip);
}

}  // namespace frontend
