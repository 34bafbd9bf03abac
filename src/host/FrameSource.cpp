/*
 * Lets a script written as a coroutine play the game, whoever runs the frames. With a runner, an
 * awaited frame runs on the spot; otherwise the await leaves its handle in the source's
 * `waiting_`, and PlayedSource::Next resumes it once per frame. ReplaySource hands out recorded
 * frames instead.
 */
#include "host/FrameSource.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Replayer.h"
#include "engine/Ui.h"
#include "platform/headless/HeadlessRunner.h"

namespace host {

Player::Player(headless::HeadlessRunner& runner)
    : input_(&runner.input()), frameTime_(runner.frameTime()), runner_(&runner) {}

eng::Engine& Player::engine() {
  return input_->engine();
}
const eng::Fingers& Player::fingers() const {
  return input_->fingers();
}
double Player::frameTime() const {
  return runner_ ? runner_->frameTime() : frameTime_;
}

// True means the coroutine goes on without suspending: at once when stopped, or after running the
// frame on the runner. False suspends it until the source resumes it.
bool Player::FrameAwait::await_ready() {
  if (player->stopped_) return true;
  if (!player->runner_) return false;
  player->runner_->Frame();
  return true;
}

Task<> Player::Advance(double seconds) {
  co_await FramesUntil(engine().clock().sinceStart() + seconds);
}

Task<> Player::FramesUntil(double gameTime) {
  const eng::Micros target = eng::ToMicros(gameTime);
  eng::Engine& e = engine();
  while (e.clock().now < target && !e.quitRequested()) co_await Frame();
}

Task<bool> Player::Tap(glm::vec2 at) {
  // Ids start at 100 and skip fingers already down: with 100 held, the tap uses 101.
  int id = 100;
  while (input_->fingers().down(id)) ++id;
  if (!input_->TouchDown(id, at)) co_return false;  // off the screen
  co_await Frame();
  input_->TouchUp(id);
  co_await Frame();
  co_return true;
}

Task<bool> Player::TapObject(const eng::Object& control) {
  glm::vec2 at;
  if (!eng::ScreenPointOf(control, engine().input().screenSize(), at)) co_return false;
  co_return co_await Tap(at);
}

bool Player::TouchDown(int id, glm::vec2 at) {
  return input_->TouchDown(id, at);
}
void Player::TouchMove(int id, glm::vec2 to) {
  input_->TouchMove(id, to);
}
void Player::TouchUp(int id) {
  input_->TouchUp(id);
}
void Player::SetTilt(glm::vec3 acceleration) {
  input_->SetTilt(acceleration);
}
void Player::PressBack() {
  input_->PressBack();
}

bool ReplaySource::Next(FrameRequest& frame) {
  if (replayer_->finished() || engine_->quitRequested()) return false;
  frame.input = replayer_;
  frame.seconds = 0.0;  // the replayer gives the frame its recorded time
  return true;
}

// The player keeps the address of `waiting_`, so this object must stay where it was built.
PlayedSource::PlayedSource(headless::ScriptedInput& input, double frameTime, Play play)
    : input_(&input), frameTime_(frameTime), player_(input, frameTime, &waiting_), play_(std::move(play)) {}

bool PlayedSource::Next(FrameRequest& frame) {
  if (!started_) {
    started_ = true;
    task_ = play_(player_);
    waiting_ = task_.handle();
  }
  if (task_.done()) return false;
  // The handle is cleared before resuming, because the task stores its next one in the same place
  // while it runs.
  Resume(std::exchange(waiting_, {}));  // on to its next frame, or to its end
  if (task_.done()) return false;
  frame.input = input_;
  frame.seconds = frameTime_;
  return true;
}

void PlayedSource::Drain() {
  if (!started_ || task_.done()) return;
  // Quit must come with StopFrames: awaits now return at once and the clock stands still, so
  // FramesUntil ends only because a quit was requested.
  input_->engine().Quit();
  player_.StopFrames();
  Resume(std::exchange(waiting_, {}));
}

}  // namespace host
