// A session: the game run for a bounded game time, from a script, with the built-in player, by a
// person at the window, or from a recording, headless or in a window; summed up in one line. The
// summary counts levels completed and games over by the state the door's look gives
// (game::LookAt) after each frame, and the score it shows.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptRunner.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/Game.h"
#include "host/FrameSource.h"
#include "platform/headless/ScriptedInput.h"

namespace eng {
class Engine;
class Recorder;
class Replayer;
}  // namespace eng

namespace app {

struct SessionOptions {
  double minutes = 10;  // game time bound (scripts, the built-in player, idling)
  double frameTime = 1.0 / 60.0;
  bool autoplay = false;
  std::vector<ScriptAction> script;  // run first, if any
  // A person plays through the front end's own input (mouse, keys, touches) until it closes.
  bool ownInput = false;
  eng::Replayer* replay = nullptr;   // plays a recording back instead (the recording bounds the run)
  eng::Recorder* record = nullptr;   // every frame's input goes through it on its way in
  std::function<void()> afterFrame;  // after every frame
  double showEvery = 0;              // > 0: a line of what the screen shows every that many game seconds
};

class Tally;

struct SessionSummary {
  int levelsCompleted = 0;
  int score = 0;
  int gameOvers = 0;
  double gameSeconds = 0;
  double wallSeconds = 0;
  std::string error;  // a script line that could not be carried out

  std::string GameLine() const;  // "Levels completed: 3, score: ..., game time: 600.0 s"
  std::string Line() const;      // the same with the wall time
};

// A session as the source of a front end's frames (host/FrameSource.h): a replay, the front end's
// own input, or a script and the built-in player played a frame at a time, each frame's input
// through the recorder, if any; after each frame it counts levels and score and writes what the
// screen shows when due (game::ShownLine: lines of the front end's that no recording holds).
class Session final : public host::FrameSource {
 public:
  Session(eng::Engine& engine, SessionOptions options);
  ~Session() override;

  bool Next(host::FrameRequest& frame) override;
  void After() override;
  // After the front end's last frame (a script it stopped runs on to its end without frames): the
  // summary, which a recording gets as its end. Empty when no frame was ever asked for (the
  // front end did not start).
  SessionSummary Finish();

 private:
  void Begin();
  host::Task<> Play(host::Player& player);

  eng::Engine* engine_;
  SessionOptions o_;
  bool begun_ = false;
  std::chrono::steady_clock::time_point wallStart_;
  double startTime_ = 0.0;
  eng::Micros end_ = 0;
  headless::ScriptedInput input_;  // the script's and the built-in player's fingers
  std::optional<host::ReplaySource> replayed_;
  std::optional<host::PlayedSource> played_;
  std::unique_ptr<Tally> tally_;
  game::ShowEvery showEvery_;
  SessionSummary sum_;
};

// The headless front end's loop: frames of `frameTime` (or the source's own) with no sound or
// picture, pulled from `source` until it has no more.
void PlayHeadless(eng::Engine& engine, host::FrameSource& source, double frameTime);

// Runs a session headless on `engine` after loading `scene` (empty: the scene already loaded),
// at its frame time with no sound or picture.
SessionSummary RunSession(eng::Engine& engine, const std::string& scene, const SessionOptions& options);

// A sink that prints each log line to `out`; with `times`, after the game time and frame it was
// written in (eng::TimedLine): "[12.350 741] Continua7".
eng::Log::Sink PrintLines(const eng::Engine& engine, bool times, std::FILE* out);

}  // namespace app
