// artillero: the command line. Chooses the headless or the desktop front end.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AdsConfigFile.h"
#include "app/LogFile.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/Session.h"
#include "app/SettingsPlace.h"
#include "engine/Engine.h"
#include "engine/FileStorage.h"
#include "platform/headless/HeadlessRunner.h"
#include "scenes/Scenes.h"

#ifdef ARTILLERO_HAS_DESKTOP
#include "platform/desktop/DesktopApp.h"
#endif

namespace {

int RunHeadless(const app::Options& o, eng::Engine& engine, const std::string& scene) {
  app::SessionOptions session;
  session.frameTime = o.frameTime;
  session.autoplay = o.autoplay;
  session.minutes = (o.autoplay || !o.script.empty() || o.minutesSet) ? o.minutes : o.seconds / 60.0;
  if (!o.script.empty()) {
    std::string text;
    if (const std::string error = app::ReadScriptFile(o.script, text); !error.empty()) {
      std::fprintf(stderr, "artillero: %s: %s\n", o.script.c_str(), error.c_str());
      return 2;
    }
    app::ScriptParse parsed = app::ParseScript(text);
    if (!parsed.error.empty()) {
      std::fprintf(stderr, "artillero: %s: %s\n", o.script.c_str(), parsed.error.c_str());
      return 2;
    }
    session.script = std::move(parsed.actions);
  }
  // The game's log lines, as they happen.
  engine.log().SetSink([](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  });
  if (!o.autoplay && o.script.empty()) {
    // A plain headless run: let the game idle for the given time.
    session.minutes = o.seconds / 60.0;
  }
  const app::SessionSummary sum = app::RunSession(engine, scene, session);
  if (!sum.error.empty()) {
    std::fprintf(stderr, "artillero: %s%s%s\n", o.script.empty() ? "" : o.script.c_str(), o.script.empty() ? "" : ": ",
                 sum.error.c_str());
    return 2;
  }
  std::printf("%s\n", sum.Line().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::Parse(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "artillero: %s\nTry 'artillero --help'.\n", parsed.error.c_str());
    return 2;
  }
  const app::Options& o = parsed.options;
  if (o.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }

  eng::EngineConfig config;
  const app::SettingsPlace place = app::ChooseSettingsPlace(o.settingsPath);
  if (!place.path.empty()) {
    // Only a regular file is ever read, replaced or set aside: never a folder, a device or a pipe.
    if (const std::string why = eng::FileStorage::Refusal(place.path); !why.empty()) {
      std::fprintf(stderr, "artillero: cannot keep settings in '%s': it %s; choose a file with --settings FILE\n",
                   place.path.c_str(), why.c_str());
      return 2;
    }
    config.settings = std::make_unique<eng::FileStorage>(place.path);
  }
  config.seed = o.seedSet ? o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  config.ads = o.testAds ? eng::MakeTestAds() : eng::MakeNeverFillAds();
  // The advertising identifiers live in a file beside the settings (or where the variable says).
  scenes::GameSetup game;
  game.adsConfig = app::AdsConfigFile(place.path);
  eng::Engine engine(std::move(config));
  if (!place.note.empty()) engine.log().Write(place.note);
  scenes::RegisterAll(engine.scenes(), std::move(game));

  if (o.listScenes) {
    for (const std::string& name : engine.scenes().names()) std::printf("%s\n", name.c_str());
    return 0;
  }
  const std::string scene = o.scene.empty() ? scenes::FirstScene() : o.scene;
  if (scene.empty()) {
    std::fprintf(stderr, "artillero: no scene to start\n");
    return 1;
  }
  if (!engine.scenes().Has(scene)) {
    std::fprintf(stderr, "artillero: there is no scene named '%s' (try --list-scenes)\n", scene.c_str());
    return 2;
  }
  if (o.headless) return RunHeadless(o, engine, scene);
#ifdef ARTILLERO_HAS_DESKTOP
  const scenes::KeyControls keys = scenes::KeyboardControls();
  desktop::RunOptions run = desktop::OptionsFromEnvironment();
  run.controls.fireButton = keys.fire;
  run.controls.torpedoButton = keys.torpedo;
  run.controls.settingsButton = keys.settings;
  run.screenshotPath = o.screenshot;
  run.at = o.at;
  run.fps = o.fps;
  run.renderScale = static_cast<float>(o.renderScale);
  run.fullscreen = o.fullscreen;
  // A window's game keeps its lines in the log file (a picture taken with --screenshot prints them).
  app::LogFile logFile;
  if (o.screenshot.empty()) {
    std::string error;
    if (logFile.Open(app::DefaultLogPath(), error)) {
      if (!o.verbose)
        std::printf("artillero: the game's log is in %s (--verbose shows it here)\n", logFile.path().c_str());
      engine.log().SetSink([&logFile, verbose = o.verbose](std::string_view line) {
        logFile.Write(line);
        if (verbose) {
          std::fwrite(line.data(), 1, line.size(), stderr);
          std::fputc('\n', stderr);
        }
      });
    } else {
      std::fprintf(stderr, "artillero: %s; the game's log goes here\n", error.c_str());
    }
  }
  return desktop::Run(engine, scene, run);
#else
  std::fprintf(stderr, "artillero: this build has no desktop front end; run with --headless\n");
  return 1;
#endif
}
