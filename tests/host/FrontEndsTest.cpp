// The same scripted game through the front ends that run in a test: headless (app::RunSession),
// the template of a front end with its stubs, and the trace driver made from it. Each gives the
// same log line for line and the same summary; the trace says which worlds and objects came.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Script.h"
#include "app/Session.h"
#include "engine/Engine.h"
#include "engine/TimedLine.h"
#include "game/Game.h"
#include "host/GameSetUp.h"
#include "platform/template/TemplateDriver.h"
#include "platform/trace/TraceDriver.h"

namespace {

struct Played {
  std::vector<std::string> log;  // the game's lines, each after its game time and frame
  std::string summary;
};

app::SessionOptions ScriptedGame() {
  std::ifstream file(ARTILLERO_SCRIPTED_GAME);
  std::stringstream text;
  text << file.rdbuf();
  const app::ScriptParse parsed = app::ParseScript(text.str());
  EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  EXPECT_FALSE(parsed.actions.empty()) << "no script at " << ARTILLERO_SCRIPTED_GAME;
  app::SessionOptions o;
  o.script = parsed.actions;
  o.minutes = 1;
  return o;
}

// The game made as every entry point makes it, its log kept with the times.
std::unique_ptr<eng::Engine> Game(Played& played) {
  host::GameStart start;
  start.seed = 7;
  std::unique_ptr<eng::Engine> engine = host::MakeGame(std::move(start));
  engine->log().SetSink(
      [&played, e = engine.get()](std::string_view line) { played.log.push_back(eng::TimedLine(*e, line)); });
  return engine;
}

Played Headless() {
  Played p;
  auto engine = Game(p);
  const app::SessionSummary sum = app::RunSession(*engine, game::FirstScene(), ScriptedGame());
  EXPECT_EQ(sum.error, "");
  p.summary = sum.GameLine();
  return p;
}

Played ThroughTemplate() {
  Played p;
  auto engine = Game(p);
  app::Session session(*engine, ScriptedGame());
  frontend_template::Setup setup;
  setup.scene = game::FirstScene();
  setup.source = &session;
  EXPECT_EQ(frontend_template::Run(*engine, setup), 0);
  const app::SessionSummary sum = session.Finish();
  EXPECT_EQ(sum.error, "");
  p.summary = sum.GameLine();
  return p;
}

Played ThroughTrace(std::vector<std::string>& trace) {
  Played p;
  auto engine = Game(p);
  app::Session session(*engine, ScriptedGame());
  trace::Setup setup;
  setup.scene = game::FirstScene();
  setup.source = &session;
  setup.out = [&trace](std::string_view line) { trace.emplace_back(line); };
  EXPECT_EQ(trace::Run(*engine, setup), 0);
  const app::SessionSummary sum = session.Finish();
  EXPECT_EQ(sum.error, "");
  p.summary = sum.GameLine();
  return p;
}

bool Has(const std::vector<std::string>& lines, std::string_view part) {
  for (const std::string& l : lines) {
    if (l.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(FrontEndsTest, TheTemplatePlaysTheScriptedGameAsHeadless) {
  const Played headless = Headless();
  ASSERT_GT(headless.log.size(), 10u);
  ASSERT_TRUE(Has(headless.log, "shown: SCORE")) << "the script's last line shows the screen";
  const Played made = ThroughTemplate();
  EXPECT_EQ(made.log, headless.log);
  EXPECT_EQ(made.summary, headless.summary);
}

TEST(FrontEndsTest, TheTraceDriverPlaysTheScriptedGameAsHeadlessAndSaysWhatCameAndWent) {
  const Played headless = Headless();
  std::vector<std::string> trace;
  const Played traced = ThroughTrace(trace);
  EXPECT_EQ(traced.log, headless.log);
  EXPECT_EQ(traced.summary, headless.summary);
  // The title's world, then the game's: a new world at the scene load, whose ids start again.
  ASSERT_FALSE(trace.empty());
  EXPECT_NE(trace.front().find("] world 1 titulo"), std::string::npos) << trace.front();
  EXPECT_TRUE(Has(trace, "] world 2 juego"));
  EXPECT_TRUE(Has(trace, "] + 1 "));
  // Shots fired in the game come and go (bullets are copies of a template).
  EXPECT_TRUE(Has(trace, "(Clone)"));
  size_t gone = 0;
  for (const std::string& l : trace) gone += l.find("] - ") != std::string::npos;
  EXPECT_GT(gone, 0u) << "something leaves the world in 15 s of play";
}

}  // namespace
