/*
 * Keeps the list of sounding voices by the engine clock and passes starts, stops and volumes to an
 * output if one is attached. Playing is therefore answered from clip lengths, with or without an
 * output. AudioSource holds the id of one main voice and hands its requests to Audio, with 0
 * meaning no voice.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Engine.h"

namespace eng {

void Audio::SetListenerVolume(float v) {
  listenerVolume_ = v;
  if (out_) out_->SetListenerVolume(v);
}

void Audio::SetOutput(AudioOut* out) {
  out_ = out;
  if (!out_) return;
  out_->SetListenerVolume(listenerVolume_);
  // A newly attached output takes up looping voices under their old ids, so later stops still
  // reach them; one-time sounds under way are not restarted.
  for (const Voice& v : voices_) {
    if (v.loop) out_->Start(v.id, *v.clip, v.volume, true, glm::vec3(0.0f));
  }
}

void Audio::Note(SoundEvent::Kind kind, const ClipRef& clip, float volume, bool loop) {
  if (!record_) return;
  // Drops the older half at 100000 entries, which bounds the memory of a long recording.
  if (recorded_.size() >= 100000) recorded_.erase(recorded_.begin(), recorded_.begin() + 50000);
  recorded_.push_back({kind, clip ? clip->name : std::string(), volume, loop, clock_->now});
}

void Audio::Prune() {
  const Micros now = clock_->now;
  // Looping voices have no end by time and stay until Stop.
  std::erase_if(voices_, [now](const Voice& v) { return !v.loop && v.ends <= now; });
}

uint64_t Audio::Start(const ClipRef& clip, float volume, bool loop, glm::vec3 position, bool oneShot) {
  if (!clip) return 0;
  Prune();
  const uint64_t id = nextVoice_++;
  voices_.push_back({id, clip, volume, loop, clock_->now + ToMicros(clip->length)});
  Note(oneShot ? SoundEvent::Kind::OneShot : SoundEvent::Kind::Play, clip, volume, loop);
  if (out_) out_->Start(id, *clip, volume, loop, position);
  return id;
}

void Audio::Stop(uint64_t voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  if (it == voices_.end()) return;
  // A finished voice may still be listed, as pruning happens in Start. Stopping a 2-second clip
  // after 3 seconds thus records no Stop event.
  const bool sounding = it->loop || it->ends > clock_->now;
  if (sounding) Note(SoundEvent::Kind::Stop, it->clip, it->volume, it->loop);
  voices_.erase(it);
  if (out_) out_->Stop(voice);
}

void Audio::SetVolume(uint64_t voice, float volume) {
  for (Voice& v : voices_) {
    if (v.id == voice) v.volume = volume;
  }
  if (out_) out_->SetVolume(voice, volume);
}

bool Audio::Playing(uint64_t voice) const {
  for (const Voice& v : voices_) {
    if (v.id == voice) return v.loop || v.ends > clock_->now;
  }
  return false;
}

void Audio::PlayAt(const ClipRef& clip, glm::vec3 position, float volume) {
  Start(clip, volume, false, position, true);
}

// ---- AudioSource ----

AudioSource::AudioSource() {
  needsFrames_ = false;
}
AudioSource::~AudioSource() = default;

void AudioSource::OnReady() {
  if (playOnReady) Play();
}

void AudioSource::OnRemove() {
  Stop();
}

void AudioSource::Play() {
  Audio& a = engine().audio();
  // Ends the previous voice first, since overwriting its id would leave a loop that this source
  // could no longer stop.
  if (voice_) a.Stop(voice_);
  voice_ = a.Start(clip, volume, loop, object().position());
}

void AudioSource::Stop() {
  if (!voice_) return;
  engine().audio().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::playing() const {
  return voice_ && engine().audio().Playing(voice_);
}

void AudioSource::PlayOnce(const ClipRef& c, float volumeScale) {
  // The id is not kept, so these sounds may overlap, and neither Stop, SetVolume nor removal of
  // the source reaches them. Volumes multiply: 0.8 with a scale of 0.5 plays at 0.4.
  engine().audio().Start(c, volume * volumeScale, false, object().position(), true);
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (voice_) engine().audio().SetVolume(voice_, v);
}

}  // namespace eng
