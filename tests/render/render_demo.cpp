// render_demo: opens the renderer's demo scene in a window (or draws one frame of it to a PNG).
//   render_demo [--busy] [--screenshot FILE] [--at SECONDS] [--stats] [--seconds N] [--step S]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DemoScene.h"
#include "engine/Engine.h"
#include "game/Game.h"
#include "platform/desktop/DesktopApp.h"

int main(int argc, char** argv) {
  desktop::RunOptions o;
  std::string scene = render_demo::kDemoScene;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--busy") {
      scene = render_demo::kBusyScene;
    } else if (a == "--screenshot" && more) {
      o.screenshotPath = argv[++i];
    } else if (a == "--at" && more) {
      o.at = std::atof(argv[++i]);
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--seconds" && more) {
      o.quitAfter = std::atof(argv[++i]);
    } else if (a == "--step" && more) {
      o.frameStep = std::atof(argv[++i]);
    } else {
      std::fprintf(stderr,
                   "usage: render_demo [--busy] [--screenshot FILE] [--at S] [--stats] [--seconds N] [--step S]\n");
      return 2;
    }
  }
  o.content = game::Content();  // the game's content, which the demo scene shows
  o.controls.fireButton = render_demo::kFireButton;
  o.controls.torpedoButton = render_demo::kTorpedoButton;
  o.controls.settingsButton = render_demo::kSettingsButton;
  eng::Engine engine;
  render_demo::Register(engine.scenes());
  return desktop::Run(engine, scene, o);
}
