// SoundDevice: what the host asks of a front end's sound driver besides the engine's voices
// (eng::AudioOut): whether a device opened, the game's sounds made ahead of their first use a
// little at a time, the finished sounds let go once a frame, and everything held where it is while
// a page is out of sight. The desktop's is frontend::AlAudio (OpenAL), the browser's
// web::WebAudio (the page's Web Audio).
//
// What every driver does alike lives here: each clip is made once, by name, into a buffer of the
// device's (Upload); the content list's sounds in its order a little at a time (Preload), any other
// clip when first played; a name the makers do not know is one warning and silence.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/Sound.h"
#include "engine/Audio.h"
#include "engine/ContentList.h"

namespace eng {
class Log;
}

namespace frontend {

class SoundDevice : public eng::AudioOut {
 public:
  // Sounds at once: one more takes the oldest one-shot's place (with only loops sounding, it is
  // not heard).
  static constexpr size_t kMaxVoices = 32;

  virtual bool open() const = 0;
  // Makes the content list's sounds, in its order, until `budgetSeconds` have passed (at least one
  // clip a call); true when every one is in (at once without a device).
  bool Preload(double budgetSeconds);
  // Once a frame: the voices whose sound has ended are let go.
  virtual void Update() = 0;
  // Holds every sound where it is, and lets them go on; the engine's voices are not told.
  virtual void SetPaused(bool paused) = 0;

 protected:
  SoundDevice(eng::Log& log, const eng::ContentList& content);

  // The device's buffer of `clip`, made the first time it is asked for; 0: no such sound.
  unsigned BufferFor(std::string_view clip);
  const std::vector<std::string>& sounds() const { return sounds_; }  // the content list's, in its order
  const std::map<std::string, unsigned, std::less<>>& buffers() const { return buffers_; }  // 0: none
  eng::Log& log() const { return *log_; }

 private:
  // A clip's samples: made here, unless the driver had them made elsewhere.
  virtual std::optional<assets::SoundData> Samples(std::string_view clip);
  // A buffer of the device's holding `sound` (some samples): its name, not 0.
  virtual unsigned Upload(const assets::SoundData& sound) = 0;

  eng::Log* log_;
  std::vector<std::string> sounds_;
  size_t preloaded_ = 0;  // sounds of the list Preload has put in
  std::map<std::string, unsigned, std::less<>> buffers_;
};

}  // namespace frontend
