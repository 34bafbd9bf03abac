// The replayer: a recording (engine/Recording.h) played back frame by frame, the lines and
// digests of the replay compared with the recorded ones as they come.
//
// A replay runs on an engine made from the recording's start, with its settings in memory; the
// replayer is its input (each frame's recorded input and time) and its display (answering as the
// recorded one did). divergence() is the first difference, with its frame and its line in the text.
// A recording of format 1 has no digests and is compared by its lines alone.
#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Digest.h"
#include "engine/Display.h"
#include "engine/Frame.h"
#include "engine/Input.h"
#include "engine/Recording.h"

namespace eng {

class Engine;

// Plays a recording back: each frame gets the recorded time and input, and the log lines the game
// writes are compared with the recorded ones as they come. Make it (on an engine made from the
// recording's start) before the first scene loads.
class Replayer final : public FrameInput {
 public:
  struct Divergence {
    uint64_t frame = 0;  // 0: while the first scene was built
    double seconds = 0;  // game time
    uint32_t line = 0;   // where in the recording
    std::string what;
    // Where it is, as a message says it: "while its first scene is built", "at its end", or
    // "at frame N (T s, line L of the recording)".
    std::string Where() const;
  };

  Replayer(Engine& engine, const Recording& recording);
  ~Replayer() override;
  Replayer(const Replayer&) = delete;
  Replayer& operator=(const Replayer&) = delete;

  bool finished() const { return frame_ == recording_.frameCount; }
  uint64_t frame() const { return frame_; }  // frames given so far
  // The next answer of that kind the recorded game got; none: the recording holds no more.
  std::optional<std::vector<std::string>> TakeNote(std::string_view what);
  // After the last frame: the lines the recording still expects count as a difference.
  void Finish();
  // The first difference between the recording and the replay.
  const std::optional<Divergence>& divergence() const { return divergence_; }
  void Diverge(uint32_t line, std::string what);  // a difference found elsewhere (the summary)
  // The digest of the replay's state, compared after each frame the recording has a digest for
  // (none: the recording's lines alone are compared).
  void SetDigest(DigestOf digest) { digestOf_ = std::move(digest); }

  void Fill(Engine& engine, double& seconds) override;
  void AfterFrame(Engine& engine) override;

 private:
  void Watch(std::string_view line);
  void CheckFrameDone();
  void CheckDigest();

  Engine& engine_;
  const Recording& recording_;
  size_t entry_ = 0;     // the "frame" or "frames" line being played
  uint32_t repeat_ = 0;  // frames of it given
  uint64_t frame_ = 0;   // frames given
  size_t log_ = 0;       // the next recorded line expected
  size_t logEnd_ = 0;    // past the current frame's lines
  uint32_t frameLine_ = 0;
  size_t note_ = 0;
  std::vector<Touch> touches_;
  glm::vec3 tilt_;
  glm::vec2 screen_;
  float points_ = 1.0f;
  bool back_ = false;
  // The screen as the recorded game saw it: whether it could go fullscreen, and was.
  class RecordedDisplay final : public Display {
   public:
    int state = 0;  // none, window, fullscreen
    bool CanFullscreen() const override { return state > 0; }
    bool fullscreen() const override { return state == 2; }
    // At once, as a window does; the recording's next frame says how it came out.
    void SetFullscreen(bool on) override {
      if (state > 0) state = on ? 2 : 1;
    }
  } display_;
  std::optional<Divergence> divergence_;
  DigestOf digestOf_;
  size_t digest_ = 0;       // the next recorded digest
  uint64_t matchedAt_ = 0;  // the last frame whose digest matched
};

}  // namespace eng
