// A headless session: runs the game without a window for a bounded game time, from a script or
// with the built-in player, and sums it up in one line.
#pragma once

#include <string>
#include <vector>

#include "app/Script.h"

namespace eng {
class Engine;
}

namespace app {

struct SessionOptions {
  double minutes = 10;  // game time bound
  double frameTime = 1.0 / 60.0;
  bool autoplay = false;
  std::vector<ScriptAction> script;  // run first, if any
};

struct SessionSummary {
  int levelsCompleted = 0;
  int score = 0;
  int gameOvers = 0;
  double gameSeconds = 0;
  double wallSeconds = 0;
  std::string error;  // a script line that could not be carried out

  std::string Line() const;  // "Levels completed: 3, score: ..., ..."
};

SessionSummary RunSession(eng::Engine& engine, const std::string& scene, const SessionOptions& options);

}  // namespace app
