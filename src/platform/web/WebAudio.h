// WebAudio: the browser's sound driver, straight on the page's Web Audio (page/library.js, the
// web_sound_* calls). It follows the engine's voices as the desktop's OpenAL driver does: each clip
// is made once into an audio buffer as every driver makes them (SoundDevice.h; on the page's one
// thread, a little at a time); each voice is a buffer source with the clip, its volume and its loop
// flag, through the listener's gain, which is the engine's listener volume; kMaxVoices at most.
// Paused, the audio context is suspended: every sound holds where it is. A browser without Web
// Audio means one log line and silence.
#pragma once

#include <cstdint>
#include <map>

#include "engine/ContentList.h"
#include "platform/common/SoundDevice.h"

namespace eng {
class Log;
}

namespace web {

class WebAudio final : public frontend::SoundDevice {
 public:
  // From a tap: a browser starts an audio context running only from a player's action.
  WebAudio(eng::Log& log, const eng::ContentList& content);
  ~WebAudio() override;
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  bool open() const override { return open_; }
  void Update() override;
  void SetPaused(bool paused) override;

  void Start(uint64_t voice, const eng::AudioClip& clip, float volume, bool loop, glm::vec3 position) override;
  void Stop(uint64_t voice) override;
  void SetVolume(uint64_t voice, float volume) override;
  void SetListenerVolume(float volume) override;

 private:
  unsigned Upload(const assets::SoundData& sound) override;

  bool open_ = false;
  bool paused_ = false;
  struct Playing {
    int sound;  // the page's handle of the sounding buffer source
    bool loop;
  };
  std::map<uint64_t, Playing> voices_;  // by the engine's voice; a later sound has a greater handle
  int started_ = 0;
};

}  // namespace web
