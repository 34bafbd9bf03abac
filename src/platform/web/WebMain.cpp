// artillero in a browser page: the engine and the game's scenes, on the browser front end. The
// page's address may carry "?test-ads" (the test advertisements) and "?seed=N" (a game that
// replays), "?samples=N" (the picture's multisampling), "?record=0" (no recording kept to save),
// "?show-every=S" (a console line of what the screen shows every S seconds of game time).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ads.h"
#include "engine/Calendar.h"
#include "engine/Engine.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/WebApp.h"
#include "platform/web/WebPage.h"
#include "scenes/Scenes.h"
#include "scenes/Shown.h"
#include "scenes/StateDigest.h"
#include "version/Version.h"

namespace {

uint64_t Seed() {
  const std::string asked = web::page::Option("seed");
  if (!asked.empty()) return std::strtoull(asked.c_str(), nullptr, 10);
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

int main() {
  // Settings and progress in the page's storage, written at every change.
  static web::page::PageStore store;
  eng::EngineConfig config;
  config.settings = std::make_unique<web::BrowserStorage>(store);
  config.settingsRules = scenes::SettingsRules();
  config.seed = Seed();
  const bool testAds = !web::page::Option("test-ads").empty();
  config.ads = testAds ? eng::MakeTestAds() : eng::MakeNeverFillAds();
  const uint64_t seed = config.seed;
  // As long as the page: the browser calls the frames after main has returned.
  static eng::Engine engine(std::move(config));
  // The game's log lines go to the page's console as plain messages.
  engine.log().SetSink(
      [](std::string_view line) { std::printf("%.*s\n", static_cast<int>(line.size()), line.data()); });
  scenes::GameSetup game;
  game.version = version::Label();
  game.today = eng::LocalDay;  // the page's calendar, for the table of best games
  scenes::RegisterAll(engine.scenes(), std::move(game));

  web::WebSetup setup;
  setup.scene = scenes::FirstScene();
  setup.tiltSetting = scenes::TiltModeSetting();
  const scenes::KeyControls keys = scenes::KeyboardControls();
  setup.controls.fireButton = keys.fire;
  setup.controls.torpedoButton = keys.torpedo;
  setup.controls.settingsButton = keys.settings;
  setup.seed = seed;
  setup.ads = testAds ? "test" : "none";
  setup.record = web::page::Option("record") != "0";
  // The page's maths library rounds the last bit of a sine or a cosine otherwise than the
  // desktop's, so where the game plays the same its places and angles may differ by that bit: the
  // page's digests leave them out, and a desktop replay compares the rest (a replay compares the
  // parts both have).
  setup.digest = [] {
    eng::Digest digest = scenes::StateDigest(engine);
    std::erase_if(digest, [](const eng::DigestPart& p) { return p.name == "moving"; });
    return digest;
  };
  const std::string samples = web::page::Option("samples");
  if (!samples.empty()) setup.samples = std::atoi(samples.c_str());
  const double showEvery = std::strtod(web::page::Option("show-every").c_str(), nullptr);
  if (std::isfinite(showEvery) && showEvery > 0.0) {
    setup.afterFrame = [every = scenes::ShowEvery(showEvery)]() mutable {
      if (every.Due(engine)) engine.log().Write(scenes::ShownLine(engine));
    };
  }
  return web::Run(engine, std::move(setup));
}
