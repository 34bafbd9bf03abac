// Audio: clips that know their length, sources on objects that play, stop, loop and hold a
// volume, one-shot sounds at a point, and the listener volume that scales everything. The service
// keeps the list of voices that should be sounding; a driver (OpenAL on the desktop) follows it,
// and the headless driver plays nothing but can record every start and stop.
//
// The scenes make every clip from the sound table (content/SoundNames.h, through scenes/Kit.h), so a
// clip is as long as the sound that plays, and game timing that follows a clip follows the sound.
// Record(true) keeps every start and stop for tests. A sound output attached while voices sound
// (SetOutput, a browser's at the first tap) starts the loops that should be sounding.
#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Time.h"

namespace eng {

struct AudioClip {
  std::string name;
  float length = 0.0f;  // seconds
};
using ClipRef = std::shared_ptr<const AudioClip>;
inline ClipRef MakeClip(std::string name, float length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
}

// What the recording driver keeps: one row per start or stop.
struct SoundEvent {
  enum class Kind { Play, OneShot, Stop };
  Kind kind;
  std::string clip;
  float volume;  // source volume, before the listener volume
  bool loop;
  Micros at;
};

// A driver that makes sound. Voices are numbered; a voice's volume is the source's own, and the
// listener volume comes separately and scales them all.
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  virtual void Start(uint64_t voice, const AudioClip& clip, float volume, bool loop, glm::vec3 position) = 0;
  virtual void Stop(uint64_t voice) = 0;
  virtual void SetVolume(uint64_t voice, float volume) = 0;
  virtual void SetListenerVolume(float volume) = 0;
};

class Audio {
 public:
  explicit Audio(const Clock& clock) : clock_(&clock) {}

  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float v);

  uint64_t Start(const ClipRef& clip, float volume, bool loop, glm::vec3 position, bool oneShot = false);
  void Stop(uint64_t voice);
  void SetVolume(uint64_t voice, float volume);
  bool Playing(uint64_t voice) const;
  void PlayAt(const ClipRef& clip, glm::vec3 position, float volume = 1.0f);  // one shot in the world

  // The driver that sounds the voices. One attached while voices sound (a browser opens its sound
  // device at the first tap) starts the loops that should be sounding, at the listener volume;
  // one-shots already under way are left out.
  void SetOutput(AudioOut* out);
  void Record(bool on) { record_ = on; }
  const std::vector<SoundEvent>& recorded() const { return recorded_; }
  void ClearRecord() { recorded_.clear(); }
  size_t voiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    uint64_t id;
    ClipRef clip;
    float volume;
    bool loop;
    Micros ends;
  };
  void Note(SoundEvent::Kind kind, const ClipRef& clip, float volume, bool loop);
  void Prune();

  const Clock* clock_;
  float listenerVolume_ = 1.0f;
  AudioOut* out_ = nullptr;
  bool record_ = false;
  std::vector<SoundEvent> recorded_;
  std::vector<Voice> voices_;
  uint64_t nextVoice_ = 1;
};

class AudioSource final : public Component {
 public:
  AudioSource();
  ~AudioSource() override;
  void OnReady() override;
  void OnRemove() override;

  ClipRef clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnReady = false;

  void Play();
  void Stop();
  bool playing() const;
  void PlayOnce(const ClipRef& clip, float volumeScale = 1.0f);  // overlaps what is playing
  void SetVolume(float v);

 private:
  uint64_t voice_ = 0;
};

}  // namespace eng
