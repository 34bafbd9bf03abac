// AlAudio: the OpenAL sound driver. It follows the engine's voices: each voice gets a source with
// the clip's buffer, its volume and its loop flag; the listener gain is the engine's listener
// volume. The clips are made as every driver makes them (SoundDevice.h): the content list's sounds
// on worker threads from the moment the device opens, or, with none, on the calling thread a
// little at a time (Preload). With no sound device it writes one log line and stays silent;
// nothing it does can stop the game.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/Prebuild.h"
#include "assets/Sound.h"
#include "engine/ContentList.h"
#include "platform/common/SoundDevice.h"

namespace eng {
class Log;
}

namespace frontend {

class AlAudio final : public SoundDevice {
 public:
  // `content`: the game's content (game::Content()), whose sounds are made ahead of their first
  // use, in its order; `synthesizers`: the worker threads that make them.
  AlAudio(eng::Log& log, const eng::ContentList& content, unsigned synthesizers = assets::DefaultWorkers(3));
  ~AlAudio() override;
  AlAudio(const AlAudio&) = delete;
  AlAudio& operator=(const AlAudio&) = delete;

  bool open() const override { return device_ != nullptr; }
  // Puts every sound of the content list into buffers (Preload without a budget). With worker
  // threads, preloading mostly takes what they made.
  void LoadAll();
  // Once a frame: sources of finished sounds go back to the pool.
  void Update() override;
  // Holds every sound where it is, and lets them go on; the engine's voices are not told. Without
  // the device's pause, the sounds go quiet and come back instead.
  void SetPaused(bool paused) override;
  bool paused() const { return paused_; }

  void Start(uint64_t voice, const eng::AudioClip& clip, float volume, bool loop, glm::vec3 position) override;
  void Stop(uint64_t voice) override;
  void SetVolume(uint64_t voice, float volume) override;
  void SetListenerVolume(float volume) override;

  // What a voice sounds like now, as the device holds it (for tests).
  struct VoiceState {
    bool playing = false;
    float gain = 0.0f;
    bool loop = false;
  };
  VoiceState State(uint64_t voice) const;
  float listenerGain() const;
  size_t sourcesInUse() const { return voices_.size(); }

 private:
  std::optional<assets::SoundData> Samples(std::string_view clip) override;
  unsigned Upload(const assets::SoundData& sound) override;
  unsigned FreeSource();

  void* device_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<assets::Prebuild<assets::SoundData>> synthesis_;
  std::vector<unsigned> sources_;
  struct Playing {
    unsigned source;
    bool loop;
    uint64_t order;
  };
  std::map<uint64_t, Playing> voices_;
  uint64_t started_ = 0;
  bool paused_ = false;
  void* pause_ = nullptr;  // the device's pause and resume calls, where it has them
  void* resume_ = nullptr;
  float listenerGain_ = 1.0f;  // the engine's, kept while paused without the device's pause
};

}  // namespace frontend
