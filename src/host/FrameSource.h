// Frame sources: what plays the game, pulled once a frame by whichever front end runs it. Before
// each frame the front end asks its source for the frame's input and time (Next), runs the shared
// frame with them, and tells the source the frame is over (After). A source is the player's own
// input at the window or the page, a recording played back, a script, the built-in player or a
// script followed by it; the front end's loop stays its own (a window's `while`, a page's
// animation frames, a fixed step headless) and nothing hands a loop back and forth.
//
// A script and the built-in player are written as if they ran the frames themselves ("touch, one
// frame, lift, one frame"): they are coroutines (host::Task) that await each frame (Player::Frame)
// and are resumed when the front end has run it, so their code and the sequence of frames they
// make are the same whoever runs the frames. Driven directly (a test with a headless::HeadlessRunner)
// a frame runs at once where it is awaited, and nothing suspends.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <optional>

#include "engine/CoroutineSupport.h"
#include "host/Task.h"

namespace eng {
class Engine;
class FrameInput;
class Fingers;
class Object;
class Replayer;
}  // namespace eng
namespace headless {
class HeadlessRunner;
class ScriptedInput;
}  // namespace headless

namespace host {

// One frame as a source asks for it.
struct FrameRequest {
  eng::FrameInput* input = nullptr;  // the front end puts its own input here before Next
  std::optional<double> seconds;     // the frame's game time; none: the time the front end measures
};

class FrameSource {
 public:
  virtual ~FrameSource() = default;
  // Before each frame: its input and time, in place of the front end's own where the source has
  // its own. False: the source has no more frames (a script, a replay or the game is over).
  virtual bool Next(FrameRequest& frame) = 0;
  // After a frame asked for by Next.
  virtual void After() {}
};

// A recording played back: each frame its recorded input and time, until the recording's end or
// the game quits. The replayer compares the game's lines and digests as they come.
class ReplaySource final : public FrameSource {
 public:
  ReplaySource(eng::Engine& engine, eng::Replayer& replayer) : engine_(&engine), replayer_(&replayer) {}
  bool Next(FrameRequest& frame) override;

 private:
  eng::Engine* engine_;
  eng::Replayer* replayer_;
};

// A scripted player: the touches, tilt and back button it makes between frames (on a
// headless::ScriptedInput), and the frames it awaits. `co_await player.Frame()` runs one frame with
// the pending input.
class Player {
 public:
  // Frames run at once, through runner.Frame() (a test, a benchmark).
  explicit Player(headless::HeadlessRunner& runner);
  // Frames are run by a front end, `frameTime` each: each awaited frame suspends into `*waiting`
  // until resumed.
  Player(headless::ScriptedInput& input, double frameTime, eng::co::coroutine_handle<>* waiting)
      : input_(&input), frameTime_(frameTime), waiting_(waiting) {}

  eng::Engine& engine();
  const eng::Fingers& fingers() const;
  double frameTime() const;

  struct FrameAwait {
    Player* player;
    bool await_ready();  // driven directly: the frame runs here, and nothing waits
    void await_suspend(eng::co::coroutine_handle<> waiting) { *player->waiting_ = waiting; }
    void await_resume() const noexcept {}
  };
  FrameAwait Frame() { return {this}; }  // one frame with the pending input
  Task<> Advance(double seconds);        // frames until at least that much game time has passed
  Task<> FramesUntil(double gameTime);   // frames until the clock reaches that time since start
  // As headless::HeadlessRunner's: down for one frame, up the next; false: off the screen.
  Task<bool> Tap(glm::vec2 at);
  Task<bool> TapObject(const eng::Object& control);
  // From now on an awaited frame runs nowhere and returns at once (the front end has stopped).
  void StopFrames() { stopped_ = true; }

  bool TouchDown(int id, glm::vec2 at);
  void TouchMove(int id, glm::vec2 to);
  void TouchUp(int id);
  void SetTilt(glm::vec3 acceleration);
  void PressBack();

 private:
  headless::ScriptedInput* input_;
  double frameTime_;
  headless::HeadlessRunner* runner_ = nullptr;  // frames run at once; none: pulled
  eng::co::coroutine_handle<>* waiting_ = nullptr;
  bool stopped_ = false;
};

// A source that plays a task (a script, the built-in player) with `input`, frames of `frameTime`,
// a frame each time the front end asks.
class PlayedSource final : public FrameSource {
 public:
  using Play = std::function<Task<>(Player& player)>;
  PlayedSource(headless::ScriptedInput& input, double frameTime, Play play);

  bool Next(FrameRequest& frame) override;
  // The front end stopped before the task ended (the window closed, the picture was taken): the
  // game is told to quit and the task runs on to its end with no more frames, as a task does when
  // the game quits under it (a script's last `show` lines are still written).
  void Drain();
  bool done() const { return started_ && task_.done(); }

 private:
  headless::ScriptedInput* input_;
  double frameTime_;
  eng::co::coroutine_handle<> waiting_;
  Player player_;
  Play play_;
  Task<> task_;
  bool started_ = false;
};

}  // namespace host
