/*
 * Keeps a map from the engine's voices to the page's sounds and passes starts, stops, volumes and
 * pauses on to the page. Start makes room in the map, gives the sound a fresh handle and records
 * it; Stop and Update take entries out again. When the page's sound did not open, these calls
 * return without reaching the page.
 */
#include "platform/web/WebAudio.h"

#include <algorithm>
#include <cstdint>

#include "engine/Log.h"

// page/library.js
extern "C" {
int web_sound_open();
void web_sound_close();
int web_sound_buffer(const std::int16_t* samples, int count, int sampleRate);  // its handle, > 0
void web_sound_play(int sound, int buffer, float gain, int loop);
void web_sound_stop(int sound);
void web_sound_gain(int sound, float gain);
int web_sound_playing(int sound);
void web_sound_listener(float gain);
void web_sound_pause(int paused);
}

namespace web {

WebAudio::WebAudio(eng::Log& log, const eng::ContentList& content) : SoundDevice(log, content) {
  open_ = web_sound_open() != 0;
  if (!open_) log.Warn("No sound device: the game plays in silence");
}

WebAudio::~WebAudio() {
  if (open_) web_sound_close();
}

unsigned WebAudio::Upload(const assets::SoundData& sound) {
  return static_cast<unsigned>(
      web_sound_buffer(sound.samples.data(), static_cast<int>(sound.samples.size()), sound.sampleRate));
}

void WebAudio::Update() {
  if (!open_) return;
  std::erase_if(voices_, [](const auto& v) { return web_sound_playing(v.second.sound) == 0; });
}

void WebAudio::Start(uint64_t voice, const eng::AudioClip& clip, float volume, bool loop, glm::vec3 /*position*/) {
  if (!open_) return;
  // The voice's earlier sound goes first, then Update drops the ones that ended by themselves, so
  // neither takes up a place when kMaxVoices is checked below.
  Stop(voice);
  Update();
  const unsigned buffer = BufferFor(clip.name);
  if (!buffer) return;
  if (voices_.size() >= kMaxVoices) {
    // Every place sounds: the oldest one-shot gives its place up; with only loops, none sounds.
    auto oldest = voices_.end();
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
      // Handles only grow, so the smallest one among the one-shots is the oldest: with a loop 2
      // and one-shots 4 and 9, sound 4 is stopped.
      if (!it->second.loop && (oldest == voices_.end() || it->second.sound < oldest->second.sound)) oldest = it;
    }
    if (oldest == voices_.end()) return;
    web_sound_stop(oldest->second.sound);
    voices_.erase(oldest);
  }
  const int sound = ++started_;
  web_sound_play(sound, static_cast<int>(buffer), std::max(0.0f, volume), loop ? 1 : 0);
  voices_[voice] = Playing{sound, loop};
}

void WebAudio::Stop(uint64_t voice) {
  if (!open_) return;
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  web_sound_stop(it->second.sound);
  voices_.erase(it);
}

void WebAudio::SetVolume(uint64_t voice, float volume) {
  if (!open_) return;
  if (auto it = voices_.find(voice); it != voices_.end()) web_sound_gain(it->second.sound, std::max(0.0f, volume));
}

void WebAudio::SetListenerVolume(float volume) {
  if (open_) web_sound_listener(std::clamp(volume, 0.0f, 1.0f));
}

void WebAudio::SetPaused(bool paused) {
  // Only a change of state reaches the page.
  if (!open_ || paused == paused_) return;
  paused_ = paused;
  web_sound_pause(paused ? 1 : 0);
}

}  // namespace web
