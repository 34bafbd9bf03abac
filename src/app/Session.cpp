#include "app/Session.h"

#include <chrono>
#include <cstdio>

#include "app/Autoplayer.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "flow/Claves.h"
#include "flow/Estados.h"
#include "flow/GameManager.h"
#include "instruments/DisplayPuntos.h"
#include "platform/headless/HeadlessRunner.h"

namespace app {

std::string SessionSummary::Line() const {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "Levels completed: %d, score: %d, game overs: %d, game time: %.1f s, wall time: %.2f s",
                levelsCompleted, score, gameOvers, gameSeconds, wallSeconds);
  return buf;
}

SessionSummary RunSession(eng::Engine& engine, const std::string& scene, const SessionOptions& o) {
  SessionSummary sum;
  const auto start = std::chrono::steady_clock::now();
  const double startTime = engine.clock().sinceStart();
  const eng::Micros end = engine.clock().now + eng::ToMicros(o.minutes * 60.0);
  if (!engine.LoadScene(scene)) {
    sum.error = "there is no scene named '" + scene + "'";
    return sum;
  }
  headless::HeadlessRunner runner(engine, o.frameTime);
  std::string lastState;
  runner.SetAfterFrame([&] {
    if (!engine.hasWorld() || engine.world().sceneName() != "juego" || !GameManager::instancia) {
      lastState.clear();
      return;
    }
    const std::string& state = GameManager::instancia->gameState;
    if (state != lastState) {
      if (state == estados::NexGame) ++sum.levelsCompleted;
      if (state == estados::GameOver) ++sum.gameOvers;
      lastState = state;
    }
    if (DisplayPuntos::instancia) sum.score = DisplayPuntos::instancia->puntuacion;
  });
  if (!o.script.empty()) sum.error = RunScript(runner, o.script, eng::ToSeconds(end));
  if (o.autoplay && sum.error.empty()) {
    Autoplayer player;
    while (engine.clock().now < end && !engine.quitRequested()) player.Act(runner);
  } else if (o.script.empty()) {
    runner.FramesUntil(eng::ToSeconds(end));
  }
  if (sum.score == 0) sum.score = engine.settings().GetInt(claves::SavePuntos);
  sum.gameSeconds = engine.clock().sinceStart() - startTime;
  sum.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return sum;
}

}  // namespace app
