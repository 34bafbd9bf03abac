// render_shots: pictures of the real game at chosen moments, drawn by the desktop renderer while a
// script or the built-in player drives it headless, in a window of any shape. For looking at
// screens a player reaches only after playing a while (next level, bombs, game over). Run it under
// a display (xvfb-run).
//   render_shots [--size WxH] [--seed N] [--settings FILE] [--script FILE | --autoplay]
//                [--minutes M] --shot SECONDS FILE [--shot SECONDS FILE ...]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HiddenWindow.h"
#include "OffscreenGame.h"
#include "app/Autoplayer.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "assets/Image.h"
#include "assets/Png.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "platform/desktop/Offscreen.h"
#include "platform/headless/HeadlessRunner.h"
#include "render/Renderer.h"
#include "render/Viewport.h"

namespace {

struct Shot {
  double at;
  std::string file;
  bool taken = false;
};

// Draws the frame into an offscreen picture of `size`, the game letterboxed in it, and writes it.
bool Take(eng::Engine& engine, render::Renderer& renderer, glm::ivec2 size, const std::string& file) {
  desktop::Offscreen target(size);
  renderer.BeginFrame(size, target.framebuffer(), 4);
  renderer.DrawFrame(engine, render::Letterbox(size));
  renderer.EndFrame();
  const bool ok = target.ok() && assets::WritePng(file, target.Read());
  std::printf("%s %s at %.2f s\n", ok ? "wrote" : "cannot write", file.c_str(), engine.clock().sinceStart());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  glm::ivec2 size{1280, 720};
  uint64_t seed = 1;
  double minutes = 0;
  std::string settings, scriptFile;
  bool autoplay = false;
  std::vector<Shot> shots;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--autoplay") {
      autoplay = true;
    } else if (a == "--size" && more) {
      if (std::sscanf(argv[++i], "%dx%d", &size.x, &size.y) != 2 || size.x < 16 || size.y < 16) {
        std::fprintf(stderr, "render_shots: --size needs WIDTHxHEIGHT\n");
        return 2;
      }
    } else if (a == "--seed" && more) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--settings" && more) {
      settings = argv[++i];
    } else if (a == "--script" && more) {
      scriptFile = argv[++i];
    } else if (a == "--minutes" && more) {
      minutes = std::atof(argv[++i]);
    } else if (a == "--shot" && i + 2 < argc) {
      shots.push_back({std::atof(argv[i + 1]), argv[i + 2]});
      i += 2;
    } else {
      std::fprintf(stderr, "render_shots: unknown or incomplete option '%s'\n", a.c_str());
      return 2;
    }
  }
  if (shots.empty()) {
    std::fprintf(stderr, "render_shots: nothing to do (give --shot SECONDS FILE)\n");
    return 2;
  }
  std::sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) { return a.at < b.at; });
  std::vector<app::ScriptAction> script;
  if (!scriptFile.empty()) {
    std::ifstream in(scriptFile);
    std::stringstream text;
    text << in.rdbuf();
    app::ScriptParse parsed = app::ParseScript(text.str());
    if (!in || !parsed.error.empty()) {
      std::fprintf(stderr, "render_shots: %s: %s\n", scriptFile.c_str(),
                   in ? parsed.error.c_str() : "cannot read the file");
      return 2;
    }
    script = std::move(parsed.actions);
  }
  HiddenWindow window;
  if (!window.ok()) {
    std::fprintf(stderr, "render_shots: no display (run under xvfb-run)\n");
    return 3;
  }
  int code = 0;
  {
    OffscreenGame game(seed, settings);
    if (!game.ok) return 1;
    eng::Engine& engine = game.engine;
    render::Renderer& renderer = game.renderer;
    renderer.SetRenderScale(1.0f);  // pictures at full size, as the game's screenshots are
    engine.input().SetScreenSize(render::Letterbox(size).size());
    headless::HeadlessRunner runner(engine, 1.0 / 60.0);
    runner.SetAfterFrame([&] {
      for (Shot& s : shots) {
        if (s.taken || engine.clock().sinceStart() < s.at) continue;
        s.taken = true;
        if (!Take(engine, renderer, size, s.file)) code = 1;
      }
    });
    const double last = std::max(shots.back().at + 0.05, minutes * 60.0);
    if (!script.empty()) {
      const std::string error = app::RunScript(runner, script, last);
      if (!error.empty()) {
        std::fprintf(stderr, "render_shots: %s: %s\n", scriptFile.c_str(), error.c_str());
        code = 2;
      }
    }
    app::Autoplayer player;
    while (code != 2 && engine.clock().sinceStart() < last && !engine.quitRequested()) {
      if (autoplay) {
        player.Act(runner);
      } else {
        runner.Frame();
      }
    }
  }
  return code;
}
