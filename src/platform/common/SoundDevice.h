// SoundDevice: what the host asks of a front end's sound driver besides the engine's voices
// (eng::AudioOut): whether a device opened, the game's sounds made ahead of their first use a
// little at a time, the finished sounds let go once a frame, and everything held where it is while
// a page is out of sight. The desktop's is frontend::AlAudio (OpenAL), the browser's
// web::WebAudio (the page's Web Audio).
#pragma once

#include "engine/Audio.h"

namespace frontend {

class SoundDevice : public eng::AudioOut {
 public:
  virtual bool open() const = 0;
  // Makes the content list's sounds, in its order, until `budgetSeconds` have passed (at least one
  // clip a call); true when every one is in.
  virtual bool Preload(double budgetSeconds) = 0;
  // Once a frame: the voices whose sound has ended are let go.
  virtual void Update() = 0;
  // Holds every sound where it is, and lets them go on; the engine's voices are not told.
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace frontend
