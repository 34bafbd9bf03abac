// render_shots: pictures of the real game at chosen moments, drawn by the desktop renderer while a
// script or the built-in player drives it headless, in a window of any shape. For looking at
// screens a player reaches only after playing a while (next level, bombs, game over). Run it under
// a display (xvfb-run).
//   render_shots [--size WxH] [--seed N] [--settings FILE] [--script FILE | --autoplay]
//                [--minutes M] --shot SECONDS FILE [--shot SECONDS FILE ...]
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "app/Script.h"
#include "assets/Font.h"
#include "assets/Image.h"
#include "assets/Png.h"
#include "engine/Engine.h"
#include "engine/FileStorage.h"
#include "engine/World.h"
#include "platform/headless/HeadlessRunner.h"
#include "render/Gl.h"
#include "render/Renderer.h"
#include "render/Viewport.h"
#include "scenes/Scenes.h"

namespace {

struct Shot {
  double at;
  std::string file;
  bool taken = false;
};

// Draws the world into an offscreen picture of `size` and writes it.
bool Take(eng::Engine& engine, render::Renderer& renderer, glm::ivec2 size, const std::string& file) {
  GLuint fbo = 0, rb[2] = {};
  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(2, rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
  const render::Viewport vp = render::Letterbox(size);
  renderer.BeginFrame(size, fbo, 4);
  renderer.DrawFrame(engine, vp);
  renderer.EndFrame();
  assets::Image image;
  image.width = size.x;
  image.height = size.y;
  image.pixels.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  const size_t row = static_cast<size_t>(size.x) * 4;
  for (size_t y = 0; y < static_cast<size_t>(size.y) / 2; ++y) {  // GL's rows run bottom up
    std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                     image.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     image.pixels.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(size.y) - 1 - y) * row));
  }
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(2, rb);
  const bool ok = assets::WritePng(file, image);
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
  if (!glfwInit()) {
    std::fprintf(stderr, "render_shots: no display (run under xvfb-run)\n");
    return 3;
  }
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  GLFWwindow* window = glfwCreateWindow(64, 64, "shots", nullptr, nullptr);
  if (!window) return 3;
  glfwMakeContextCurrent(window);
  int code = 0;
  {
    eng::EngineConfig config;
    config.seed = seed;
    if (!settings.empty()) config.settings = std::make_unique<eng::FileStorage>(settings);
    eng::Engine engine(std::move(config));
    engine.log().SetSink([](std::string_view) {});
    scenes::RegisterAll(engine.scenes());
    engine.SimulateVisuals(true);
    render::Renderer renderer;
    render::RendererSetup setup;
    setup.font = assets::ReadFontFile(assets::kDefaultFontPath);
    if (!renderer.Init(std::move(setup), &engine.log()) || !engine.LoadScene(scenes::FirstScene())) return 1;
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
  glfwDestroyWindow(window);
  glfwTerminate();
  return code;
}
