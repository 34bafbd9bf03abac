#include "app/Session.h"

#include <chrono>
#include <cstdio>

#include "app/Autoplayer.h"
#include "engine/Engine.h"
#include "engine/Frame.h"
#include "engine/Recording.h"
#include "engine/World.h"
#include "game/Game.h"
#include "platform/headless/HeadlessRunner.h"

namespace app {

namespace {

// Levels, game overs and the score, as the screens show them, looked at after every frame.
class Tally {
 public:
  void Look(eng::Engine& engine, SessionSummary& sum) {
    const game::Look look = game::LookAt(engine, {.progress = false, .controls = false});
    if (look.scene != game::Scene::Game || look.state == game::State::None) {
      lastState_ = game::State::None;
      return;
    }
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

}  // namespace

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

SessionSummary RunSession(eng::Engine& engine, const std::string& scene, const SessionOptions& o) {
  SessionSummary sum;
  const auto start = std::chrono::steady_clock::now();
  const double startTime = engine.clock().sinceStart();
  const eng::Micros end = engine.clock().now + eng::ToMicros(o.minutes * 60.0);
  if (!scene.empty() && !engine.LoadScene(scene)) {
    sum.error = "there is no scene named '" + scene + "'";
    return sum;
  }
  Tally tally;
  game::ShowEvery showEvery(o.showEvery);
  const ShowLine show = [&engine] { return game::ShownLine(engine); };
  // Every frame goes through the recorder, if any, and the front end, then is counted. False:
  // the front end is closed.
  eng::FrameOutput silent;
  auto frame = [&](eng::FrameInput& input, std::optional<double> seconds) {
    eng::FrameInput& in = o.record ? o.record->Around(input) : input;
    bool open = true;
    if (o.frame) {
      open = o.frame(in, seconds);
    } else {
      eng::RunFrame(engine, in, silent, seconds.value_or(o.frameTime));
    }
    tally.Look(engine, sum);
    if (showEvery.Due(engine)) engine.log().Write(show());
    if (o.afterFrame) o.afterFrame();
    return open;
  };

  if (o.replay) {
    while (!o.replay->finished() && !engine.quitRequested() && frame(*o.replay, 0.0)) {
    }
    o.replay->Finish();
  } else if (o.player) {
    while (!engine.quitRequested() && frame(*o.player, std::nullopt)) {
    }
  } else {
    headless::HeadlessRunner runner(engine, o.frameTime);
    runner.SetFrames([&](eng::FrameInput& input, double seconds) {
      if (!frame(input, seconds)) engine.Quit();  // the window is closed: the game leaves
    });
    if (!o.script.empty()) sum.error = RunScript(runner, o.script, eng::ToSeconds(end), show);
    if (o.autoplay && sum.error.empty()) {
      Autoplayer player;
      while (engine.clock().now < end && !engine.quitRequested()) player.Act(runner);
    } else if (o.script.empty()) {
      runner.FramesUntil(eng::ToSeconds(end));
    }
  }
  if (sum.score == 0) sum.score = game::LookAt(engine, {.controls = false}).banked;
  sum.gameSeconds = engine.clock().sinceStart() - startTime;
  sum.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (o.record && sum.error.empty()) o.record->End(sum.GameLine());
  return sum;
}

std::string TimedLine(const eng::Engine& engine, std::string_view line) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "[%.3f %llu] ", engine.clock().sinceStart(),
                static_cast<unsigned long long>(engine.frameCount()));
  return stamp + std::string(line);
}

eng::Log::Sink PrintLines(const eng::Engine& engine, bool times, std::FILE* out) {
  return [&engine, times, out](std::string_view line) {
    if (times) {
      const std::string timed = TimedLine(engine, line);
      std::fwrite(timed.data(), 1, timed.size(), out);
    } else {
      std::fwrite(line.data(), 1, line.size(), out);
    }
    std::fputc('\n', out);
  };
}

}  // namespace app
