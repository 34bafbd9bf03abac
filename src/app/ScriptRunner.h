// Running a script (app/Script.h) against a running game: its actions carried out by the controls'
// names, each line's inputs in one frame, what follows in the next, its waits as frames of time.
// A coroutine (host::Task) that awaits each frame, so a front end pulls its frames one by one
// (app::Session) and a test runs them at once (RunScript).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "host/Task.h"

namespace headless {
class HeadlessRunner;
}
namespace host {
class Player;
}

namespace app {

// What a `show` line writes: one line of what the screen shows (the session knows the game).
using ShowLine = std::function<std::string()>;

// Runs the actions against a running engine, stopping when game time reaches `untilSeconds`
// (since the start). Returns an empty string, or "line N: ..." when an action cannot be carried out
// (no such control, no such scene, a `show` where nothing reads the screen).
std::string RunScript(headless::HeadlessRunner& runner, const std::vector<ScriptAction>& actions,
                      double untilSeconds = 1e12, const ShowLine& show = {});
// The same a frame at a time: each frame is awaited from `player` (host/FrameSource.h), so a front
// end that runs the frames itself pulls them one by one. The actions and `show` must outlive it.
host::Task<std::string> PlayScript(host::Player& player, const std::vector<ScriptAction>& actions, double untilSeconds,
                                   const ShowLine& show);

}  // namespace app
