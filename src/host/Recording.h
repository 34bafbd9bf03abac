// Recording: the game recorded from its first frame, for the player to keep (F9 in the window,
// the page's link or F9 in a browser): the recorder around the front end's input, its text held
// in memory (eng::HeldRecording) or handed to the front end's own output (a file on the command
// line), and what keeping the game so far would find. Made before the first scene loads.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Digest.h"
#include "engine/HeldRecording.h"
#include "engine/Recorder.h"

namespace eng {
class Engine;
class FrameInput;
}  // namespace eng

namespace host {

class Recording {
 public:
  // What keeping the game now would find.
  enum class Keep {
    Nothing,  // no recording is kept (the page's address or the command line said so)
    TooLong,  // the game is longer than memory holds, or the output failed: not from its start
    Ready,    // the game from its first frame up to now
  };

  // Records the game from now: `start` is what a replay starts from, `digest` the state's digest
  // written once a second (empty: none), `out` where the text goes (empty: held in memory).
  void Start(eng::Engine& engine, const eng::RecordingStart& start, eng::DigestOf digest, eng::Recorder::Out out = {});

  bool on() const { return recorder_ != nullptr; }
  eng::Recorder* recorder() { return recorder_.get(); }
  // The frame's input through the recorder, if one is on.
  eng::FrameInput& Around(eng::FrameInput& own) { return recorder_ ? recorder_->Around(own) : own; }

  // `outTooLong`: the front end's own output holds too much to go on (its memory before a file).
  Keep CanKeep(bool outTooLong = false) const;
  // The held text up to the last frame, at once; the game goes on being recorded. Empty when the
  // text goes to the front end's output.
  const std::string& SoFar();
  // Bytes held in memory; -1 with no recording.
  long long heldBytes() const;
  // The recording ends: what is left goes out.
  void Stop() { recorder_.reset(); }

 private:
  std::unique_ptr<eng::HeldRecording> held_;  // the text, when the front end gave no output
  std::unique_ptr<eng::Recorder> recorder_;
};

}  // namespace host
