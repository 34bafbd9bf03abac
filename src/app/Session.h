// A session: the game run for a bounded game time, from a script, with the built-in player, by a
// person at the window, or from a recording, headless or in a window; summed up in one line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Script.h"
#include "engine/Log.h"

namespace eng {
class Engine;
class FrameInput;
class Recorder;
class Replayer;
}  // namespace eng

namespace app {

// One frame through the front end: `input` fills it; `seconds` is its game time (none: the time
// the front end measured since the last frame). False: the front end is closed, the run is over.
using SessionFrame = std::function<bool(eng::FrameInput& input, std::optional<double> seconds)>;

struct SessionOptions {
  double minutes = 10;  // game time bound (scripts, the built-in player, idling)
  double frameTime = 1.0 / 60.0;
  bool autoplay = false;
  std::vector<ScriptAction> script;   // run first, if any
  eng::FrameInput* player = nullptr;  // a person plays through this input until the front end closes
  eng::Replayer* replay = nullptr;    // plays a recording back instead (the recording bounds the run)
  eng::Recorder* record = nullptr;    // every frame's input goes through it on its way in
  SessionFrame frame;                 // empty: headless, no sound or picture
  std::function<void()> afterFrame;   // after every frame
  double showEvery = 0;               // > 0: a line of what the screen shows every that many game seconds
};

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

// Runs a session on `engine` after loading `scene` (empty: the scene the front end has loaded). A
// recording gets the summary as its end. A script's `show` and `showEvery` write what the screen
// shows (game::ShownLine) between frames, as log lines of the front end's that no recording holds.
SessionSummary RunSession(eng::Engine& engine, const std::string& scene, const SessionOptions& options);

// A sink that prints each log line to `out`; with `times`, after the game time and frame it was
// written in: "[12.350 741] Continua7".
eng::Log::Sink PrintLines(const eng::Engine& engine, bool times, std::FILE* out);
std::string TimedLine(const eng::Engine& engine, std::string_view line);

}  // namespace app
