/*
 * Plays the engine's voices through a pool of OpenAL sources. Start gets a buffer from the base
 * class's BufferFor, which calls back into Samples and Upload here, then takes a source from
 * FreeSource and records it in voices_. A source counts as free when no entry of voices_ names it,
 * so Stop and Update give one back by erasing its entry. When opening fails device_ stays null,
 * and the playback calls do nothing.
 */
#include "platform/common/AlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

#include "assets/SoundCatalogue.h"
#include "engine/Log.h"

namespace frontend {

namespace {

ALCdevice* Device(void* d) {
  return static_cast<ALCdevice*>(d);
}

// Opens the default device with standard error shut for the call: the sound libraries describe
// every device they fail to find there, and the game says it in one line of its own.
ALCdevice* OpenQuietly() {
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  // Redirect only with a saved copy in hand: without one, standard error could not be restored
  // afterwards.
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  ALCdevice* device = alcOpenDevice(nullptr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (null >= 0) close(null);
  return device;
}

}  // namespace

AlAudio::AlAudio(eng::Log& log, const eng::ContentList& content, unsigned synthesizers) : SoundDevice(log, content) {
  ALCdevice* device = OpenQuietly();
  if (!device) {
    log.Warn("No sound device: the game plays in silence");
    return;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    log.Warn("No sound device: the game plays in silence");
    return;
  }
  // Set only once the context is current, so a non-null device_ also means there is a context_.
  device_ = device;
  context_ = context;
  // The game's sounds are flat, not placed around the listener.
  alDistanceModel(AL_NONE);
  // A device that can hold its sounds where they are (OpenAL's pause extension).
  if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device") == ALC_TRUE) {
    pause_ = alcGetProcAddress(device, "alcDevicePauseSOFT");
    resume_ = alcGetProcAddress(device, "alcDeviceResumeSOFT");
  }
  if (synthesizers == 0) return;
  synthesis_ = std::make_unique<assets::Prebuild<assets::SoundData>>(
      sounds(), [](std::string_view name) { return assets::BuildSound(name); }, synthesizers);
}

AlAudio::~AlAudio() {
  synthesis_.reset();
  if (!device_) return;
  // OpenAL refuses to delete a buffer still attached to a source, so the sources are stopped,
  // detached and deleted before the buffers. The context must outlive both.
  for (unsigned s : sources_) {
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
  }
  if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  for (const auto& [name, buffer] : buffers()) {
    if (buffer) alDeleteBuffers(1, &buffer);
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(Device(device_));
}

void AlAudio::LoadAll() {
  (void)Preload(std::numeric_limits<double>::infinity());
}

std::optional<assets::SoundData> AlAudio::Samples(std::string_view clip) {
  if (auto made = synthesis_ ? synthesis_->Take(clip) : std::nullopt) return std::move(*made);
  return assets::BuildSound(clip);
}

unsigned AlAudio::Upload(const assets::SoundData& sound) {
  unsigned buffer = 0;
  alGenBuffers(1, &buffer);
  // The size is in bytes, two for each sample: 1000 samples give 2000. OpenAL copies the data, so
  // the caller may drop the sound afterwards.
  alBufferData(buffer, AL_FORMAT_MONO16, sound.samples.data(),
               static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.sampleRate);
  return buffer;
}

// Tries an idle source of the pool, then a new one up to kMaxVoices, then a one-shot's. The last
// step also serves a device that refuses new sources before that limit. On 0, Start drops the
// sound.
unsigned AlAudio::FreeSource() {
  for (unsigned s : sources_) {
    const bool taken = std::any_of(voices_.begin(), voices_.end(), [s](const auto& v) { return v.second.source == s; });
    if (!taken) return s;
  }
  if (sources_.size() < kMaxVoices) {
    unsigned s = 0;
    alGenSources(1, &s);
    if (alGetError() == AL_NO_ERROR && s) {
      sources_.push_back(s);
      return s;
    }
  }
  // Every source sounds: the oldest one-shot gives its place up.
  auto oldest = voices_.end();
  for (auto it = voices_.begin(); it != voices_.end(); ++it) {
    if (it->second.loop) continue;
    // voices_ is sorted by voice id, not by age, so order decides: with a loop at 5 and one-shots
    // at 9 and 7, the loop is skipped and 7 is taken.
    if (oldest == voices_.end() || it->second.order < oldest->second.order) oldest = it;
  }
  if (oldest == voices_.end()) return 0;
  const unsigned s = oldest->second.source;
  alSourceStop(s);
  voices_.erase(oldest);
  return s;
}

void AlAudio::Update() {
  if (!device_) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    it = state == AL_STOPPED ? voices_.erase(it) : std::next(it);
  }
}

void AlAudio::Start(uint64_t voice, const eng::AudioClip& clip, float volume, bool loop, glm::vec3 /*position*/) {
  if (!device_) return;
  // The voice's old source and those of finished sounds are released first, so FreeSource does not
  // cut off a one-shot while an idle source exists.
  Stop(voice);
  Update();
  const unsigned buffer = BufferFor(clip.name);
  if (!buffer) return;
  const unsigned source = FreeSource();
  if (!source) return;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  // Sources are reused, so gain and looping are set on each start. OpenAL rejects a negative gain,
  // hence the floor at 0.
  alSourcef(source, AL_GAIN, std::max(0.0f, volume));
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcePlay(source);
  voices_[voice] = Playing{source, loop, ++started_};
}

void AlAudio::Stop(uint64_t voice) {
  if (!device_) return;
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  alSourceStop(it->second.source);
  voices_.erase(it);
}

void AlAudio::SetVolume(uint64_t voice, float volume) {
  if (!device_) return;
  if (auto it = voices_.find(voice); it != voices_.end()) alSourcef(it->second.source, AL_GAIN, std::max(0.0f, volume));
}

void AlAudio::SetListenerVolume(float volume) {
  listenerGain_ = std::clamp(volume, 0.0f, 1.0f);
  // While a pause works by muting, the new volume is only stored, as sending it would make the
  // sounds audible: 0.5 set then is applied by SetPaused(false).
  if (device_ && !(paused_ && !pause_)) alListenerf(AL_GAIN, listenerGain_);
}

void AlAudio::SetPaused(bool paused) {
  if (!device_ || paused == paused_) return;
  paused_ = paused;
  if (pause_ && resume_) {
    reinterpret_cast<void (*)(ALCdevice*)>(paused ? pause_ : resume_)(Device(device_));
  } else {
    // Muted sounds keep running, so a one-shot may end during the pause.
    alListenerf(AL_GAIN, paused ? 0.0f : listenerGain_);
  }
}

AlAudio::VoiceState AlAudio::State(uint64_t voice) const {
  VoiceState v;
  auto it = voices_.find(voice);
  if (!device_ || it == voices_.end()) return v;
  ALint state = AL_STOPPED, looping = AL_FALSE;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  alGetSourcei(it->second.source, AL_LOOPING, &looping);
  alGetSourcef(it->second.source, AL_GAIN, &v.gain);
  v.playing = state == AL_PLAYING;
  v.loop = looping == AL_TRUE;
  return v;
}

float AlAudio::listenerGain() const {
  float g = 0.0f;
  if (device_) alGetListenerf(AL_GAIN, &g);
  return g;
}

}  // namespace frontend
