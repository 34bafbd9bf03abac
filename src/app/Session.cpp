/*
 * Turns a bounded run of the game into frames that a front end pulls: Next gives a frame's input,
 * the front end runs that frame, then calls After, and Finish closes the run. The input comes from
 * a replay, the front end itself, or the coroutine Play, which is suspended between frames. All of
 * them meet in `sum_`: Play leaves a script's error there, Tally its counts, and Finish the times.
 */
#include "app/Session.h"

#include <chrono>
#include <cstdio>

#include "app/Autoplayer.h"
#include "engine/Engine.h"
#include "engine/Frame.h"
#include "engine/Recorder.h"
#include "engine/Replayer.h"
#include "engine/TimedLine.h"
#include "engine/World.h"
#include "game/Game.h"
#include "host/FrameSource.h"

namespace app {

// Levels, game overs and the score, as the screens show them, looked at after every frame.
class Tally {
 public:
  void Look(eng::Engine& engine, SessionSummary& sum) {
    const game::Look look = game::LookAt(engine, {.progress = false, .controls = false});
    if (look.scene != game::Scene::Game || look.state == game::State::None) {
      // Forgetting the state outside the game lets the next game count the same state again.
      lastState_ = game::State::None;
      return;
    }
    // Only a change counts: GameOver seen for 100 frames in a row adds one game over.
    if (look.state != lastState_) {
      if (look.state == game::State::NexGame) ++sum.levelsCompleted;
      if (look.state == game::State::GameOver) ++sum.gameOvers;
      lastState_ = look.state;
    }
    if (look.score) sum.score = *look.score;
  }

 private:
  game::State lastState_ = game::State::None;
};

std::string SessionSummary::GameLine() const {
  char buf[256];
  std::snprintf(buf, sizeof buf, "Levels completed: %d, score: %d, game overs: %d, game time: %.1f s", levelsCompleted,
                score, gameOvers, gameSeconds);
  return buf;
}

std::string SessionSummary::Line() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, ", wall time: %.2f s", wallSeconds);
  return GameLine() + buf;
}

Session::Session(eng::Engine& engine, SessionOptions options)
    : engine_(&engine),
      o_(std::move(options)),
      input_(engine),
      tally_(std::make_unique<Tally>()),
      showEvery_(o_.showEvery) {}

// Defined here, where Tally is a complete type, as the unique_ptr needs to delete it.
Session::~Session() = default;

void Session::Begin() {
  if (begun_) return;
  begun_ = true;
  wallStart_ = std::chrono::steady_clock::now();
  startTime_ = engine_->clock().sinceStart();
  // The bound runs from the first Next, not from construction: 10 minutes put `end_` 600 s after
  // the clock's present time.
  end_ = engine_->clock().now + eng::ToMicros(o_.minutes * 60.0);
  if (o_.replay) {
    replayed_.emplace(*engine_, *o_.replay);
  } else if (!o_.ownInput) {
    played_.emplace(input_, o_.frameTime, [this](host::Player& player) { return Play(player); });
  }
}

// The script, then the built-in player (or idling to the end when there is neither).
host::Task<> Session::Play(host::Player& player) {
  eng::Engine& e = *engine_;
  const ShowLine show = [&e] { return game::ShownLine(e); };
  // `show` lives in this coroutine's frame, so it outlasts PlayScript, which holds it by
  // reference.
  if (!o_.script.empty()) sum_.error = co_await PlayScript(player, o_.script, eng::ToSeconds(end_), show);
  if (o_.autoplay && sum_.error.empty()) {
    Autoplayer autoplayer;
    while (e.clock().now < end_ && !e.quitRequested()) co_await autoplayer.Act(player);
  } else if (o_.script.empty()) {
    // Reached only without a script: a script with no autoplay ends the session at its last
    // action, even before `end_`.
    co_await player.FramesUntil(eng::ToSeconds(end_));
  }
}

bool Session::Next(host::FrameRequest& frame) {
  Begin();
  if (replayed_) {
    if (!replayed_->Next(frame)) return false;
  } else if (o_.ownInput) {
    if (engine_->quitRequested()) return false;
  } else if (!played_->Next(frame)) {
    return false;
  }
  // With `ownInput` nothing above sets `frame.input`, so when recording the caller must have
  // pointed it at its input before calling Next.
  if (o_.record) frame.input = &o_.record->Around(*frame.input);
  return true;
}

void Session::After() {
  tally_->Look(*engine_, sum_);
  if (showEvery_.Due(*engine_)) engine_->log().Write(game::ShownLine(*engine_));
  if (o_.afterFrame) o_.afterFrame();
}

SessionSummary Session::Finish() {
  if (!begun_) return sum_;
  // Play can still set `sum_.error` while it drains, so this comes before the error is looked at
  // below.
  if (played_) played_->Drain();
  if (o_.replay) o_.replay->Finish();
  if (sum_.score == 0) sum_.score = game::LookAt(*engine_, {.controls = false}).banked;
  sum_.gameSeconds = engine_->clock().sinceStart() - startTime_;
  sum_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  // The recording gets GameLine, without the wall time, because a replay's line is compared with
  // it as text and wall time differs from run to run. After a script error it gets no summary.
  if (o_.record && sum_.error.empty()) o_.record->End(sum_.GameLine());
  return sum_;
}

SessionSummary RunSession(eng::Engine& engine, const std::string& scene, const SessionOptions& o) {
  if (!scene.empty() && !engine.LoadScene(scene)) {
    SessionSummary sum;
    sum.error = "there is no scene named '" + scene + "'";
    return sum;
  }
  Session session(engine, o);
  PlayHeadless(engine, session, o.frameTime);
  return session.Finish();
}

void PlayHeadless(eng::Engine& engine, host::FrameSource& source, double frameTime) {
  eng::FrameOutput silent;  // headless plays and draws nothing
  host::FrameRequest frame;
  while (source.Next(frame)) {
    eng::RunFrame(engine, *frame.input, silent, frame.seconds.value_or(frameTime));
    source.After();
  }
}

eng::Log::Sink PrintLines(const eng::Engine& engine, bool times, std::FILE* out) {
  // The sink keeps references to `engine` and `out`, so both must outlive it.
  return [&engine, times, out](std::string_view line) {
    if (times) {
      const std::string timed = eng::TimedLine(engine, line);
      std::fwrite(timed.data(), 1, timed.size(), out);
    } else {
      std::fwrite(line.data(), 1, line.size(), out);
    }
    std::fputc('\n', out);
  };
}

}  // namespace app
