// artillero: the command line. Chooses the headless or the desktop front end.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessRunner.h"
#include "scenes/Scenes.h"

#ifdef ARTILLERO_HAS_DESKTOP
#include "platform/desktop/DesktopApp.h"
#endif

namespace {

int RunHeadless(const app::Options& o, eng::Engine& engine, const std::string& scene) {
  if (!engine.LoadScene(scene)) return 1;
  headless::HeadlessRunner runner(engine, o.frameTime);
  runner.Advance(o.seconds);
  std::fprintf(stdout, "Ran %.1f s of game time in %llu frames.\n", engine.clock().sinceStart(),
               static_cast<unsigned long long>(engine.frameCount()));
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
  config.settingsPath = o.settingsPath.empty() ? eng::SettingsStore::DefaultPath() : o.settingsPath;
  config.seed = o.seedSet ? o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  config.ads = o.testAds ? eng::MakeTestAds() : eng::MakeNeverFillAds();
  eng::Engine engine(std::move(config));
  scenes::RegisterAll(engine.scenes());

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
  return desktop::Run(engine, scene, o.screenshot, o.at);
#else
  std::fprintf(stderr, "artillero: this build has no desktop front end; run with --headless\n");
  return 1;
#endif
}
