// artillero in a browser page: the engine and the game's scenes, on the browser front end. The
// page's address may carry "?test-ads" (the test advertisements) and "?seed=N" (a game that
// replays), "?samples=N" (the picture's multisampling), "?render-scale=S" (the 3D view's scale,
// 0.25 to 1, instead of one chosen from the frame times), "?record=0" (no recording kept to save),
// "?show-every=S" (a console line of what the screen shows every S seconds of game time),
// "?verbose" (the game's log lines on the console, which otherwise shows only warnings) and
// "?log-times" (those lines after their game time and frame, as the desktop's --log-times).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "adsdk/SimulatedAds.h"
#include "engine/Calendar.h"
#include "engine/Engine.h"
#include "engine/TimedLine.h"
#include "game/Game.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/WebApp.h"
#include "platform/web/WebPage.h"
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
  config.settingsRules = game::SettingsRules();
  config.seed = Seed();
  const bool testAds = !web::page::Option("test-ads").empty();
  config.guest = testAds ? adsdk::MakeTestAds() : adsdk::MakeNeverFillAds();  // the advertising SDK
  const uint64_t seed = config.seed;
  // As long as the page: the browser calls the frames after main has returned.
  static eng::Engine engine(std::move(config));
  // The game's log lines go to the page's console as plain messages when its address asks for them
  // ("?verbose"), with their game time and frame as the desktop's --log-times prints them when it
  // asks for that too ("?verbose&log-times"); a player's console shows only the warnings (and the
  // browser's own).
  const bool verbose = !web::page::Option("verbose").empty();
  const bool times = !web::page::Option("log-times").empty();
  engine.log().SetSink([verbose, times](std::string_view line) {
    if (!verbose) return;
    const std::string shown = times ? eng::TimedLine(engine, line) : std::string(line);
    std::printf("%.*s\n", static_cast<int>(shown.size()), shown.data());
  });
  engine.log().SetWarningSink([](std::string_view line) { web::page::Warn(std::string(line)); });
  game::Setup gameSetup;
  gameSetup.version = version::Label();
  gameSetup.today = eng::LocalDay;  // the page's calendar, for the table of best games
  game::Register(engine.scenes(), std::move(gameSetup));

  web::WebSetup setup;
  setup.scene = game::FirstScene();
  setup.content = game::Content();
  const game::Controls keys = game::ControlTable();
  setup.tiltSetting = keys.tiltSetting;
  setup.controls.fireButton = keys.fire;
  setup.controls.torpedoButton = keys.torpedo;
  setup.controls.settingsButton = keys.settings;
  setup.seed = seed;
  setup.ads = testAds ? "test" : "none";
  setup.record = web::page::Option("record") != "0";
  setup.verbose = verbose;
  // The page's maths library rounds the last bit of a sine or a cosine otherwise than the
  // desktop's, so where the game plays the same its places and angles may differ by that bit: the
  // page's digests leave them out, and a desktop replay compares the rest (a replay compares the
  // parts both have).
  setup.digest = [] {
    eng::Digest digest = game::StateDigest(engine);
    std::erase_if(digest, [](const eng::DigestPart& p) { return p.name == "moving"; });
    return digest;
  };
  const std::string samples = web::page::Option("samples");
  if (!samples.empty()) setup.samples = std::atoi(samples.c_str());
  // The 3D view's scale by hand, as the desktop's --render-scale; otherwise from the frame times.
  const std::string scale = web::page::Option("render-scale");
  if (!scale.empty()) {
    const float asked = std::strtof(scale.c_str(), nullptr);
    if (asked >= 0.25f && asked <= 1.0f) {
      setup.renderScale = asked;
    } else {
      web::page::Warn("artillero: render-scale needs a number from 0.25 to 1, not '" + scale +
                      "'; the scale follows the frame times");
    }
  }
  // What the screen shows, asked for by the address: on the console whether or not it shows the
  // rest of the game's lines.
  const double showEvery = std::strtod(web::page::Option("show-every").c_str(), nullptr);
  if (std::isfinite(showEvery) && showEvery > 0.0) {
    setup.afterFrame = [every = game::ShowEvery(showEvery), verbose]() mutable {
      if (!every.Due(engine)) return;
      const std::string line = game::ShownLine(engine);
      engine.log().Write(line);
      if (!verbose) std::printf("%s\n", line.c_str());
    };
  }
  return web::Run(engine, std::move(setup));
}
