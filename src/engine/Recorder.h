// The recorder sits between a front end's input and the step (a FrameInput around the front end's
// own), so every front end records the same way, and what it writes is what reached the engine:
// the frame's time in whole microseconds, as the engine used it, and the input as it stood after
// the front end's fill; with them the lines the game wrote and the answers the front end gave it.
// The text is that of engine/RecordingFormat.h.
//
// What it writes down, after the front end's fill: the touches by finger and phase, the
// accelerometer, the back button, the screen size and the pixels a point spans there, and what
// engine.display() offers; after the step, the frame's time as the engine used it (clock().delta).
// It keeps the log lines the game writes (Log::SetWatch), only those written while
// Engine::runningGame() (in a step or a scene's build), so a renderer's or a sound device's lines are
// not the game's; and the answers the front end gives the game (Note: where the advertising
// identifiers came from and what reading found). The start (RecordingStart: seed, advertising SDK,
// first scene, settings store) is written at once; then the text goes out through Out at least once
// a second of game time and at End(summary).
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Digest.h"
#include "engine/Frame.h"
#include "engine/Input.h"
#include "engine/Recording.h"
#include "engine/Time.h"

namespace eng {

class Engine;

// Writes a game down as it runs. Make it before the first scene loads and run every frame through
// it (Around); the text goes out in pieces at least once a second of game time, so a crash or a
// kill loses at most the last second.
class Recorder final : public FrameInput {
 public:
  // Takes a piece of the text; false: it could not be written, and the recording stops.
  using Out = std::function<bool(std::string_view text)>;

  Recorder(Engine& engine, const RecordingStart& start, Out out);
  ~Recorder() override;  // what is left goes out, without a summary
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // This frame's input is `own`, the front end's, seen on its way in.
  FrameInput& Around(FrameInput& own) {
    own_ = &own;
    return *this;
  }
  // What the front end answered the game in this frame (a replay hands the game the same).
  void Note(std::string_view what, const std::vector<std::string>& fields);
  // The last piece: the run's summary. Later frames are not written.
  void End(std::string_view summary);
  // Everything recorded up to the last frame goes out now rather than within the next second: a
  // page saves the game so far between two frames, and the game goes on being recorded.
  void SendNow();

  // The digest of the state written after a frame once a second of game time (none: no digests).
  void SetDigest(DigestOf digest) { digestOf_ = std::move(digest); }

  bool failed() const { return failed_; }
  // The first frame whose touches this format cannot hold exactly (a finger seen without being
  // put down, or gone without being lifted); 0: none. Every front end here uses eng::Fingers,
  // whose touches it always holds.
  uint64_t inexactFrame() const { return inexact_; }

  void Fill(Engine& engine, double& seconds) override;
  void AfterFrame(Engine& engine) override;

 private:
  void Watch(std::string_view line);
  void CaptureInput(const Input& in);
  void CloseFrame();
  void WriteRun();
  void Flush();

  Engine& engine_;
  Out out_;
  FrameInput* own_ = nullptr;
  std::string text_;  // not yet out
  Micros flushedAt_ = 0;
  bool failed_ = false;
  bool ended_ = false;
  uint64_t inexact_ = 0;
  // The frame being recorded.
  bool open_ = false;
  std::string items_, during_;
  Micros length_ = 0;
  uint64_t number_ = 0;
  Micros endsAt_ = 0;
  // Empty frames of one length not yet written.
  uint32_t run_ = 0;
  Micros runLength_ = 0;
  // The input as the last frame left it.
  std::vector<Touch> touches_;
  glm::vec3 tilt_;
  glm::vec2 screen_{0.0f};
  float points_ = 1.0f;  // the screen's pixels per point
  int display_ = 0;      // none, window, fullscreen
  // The digest due after the frame being recorded, and when the next one is due.
  DigestOf digestOf_;
  std::string digest_;
  Micros nextDigest_ = kDigestEvery;
};

}  // namespace eng
