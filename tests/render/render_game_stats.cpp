// render_game_stats: the real game played by the built-in player, every frame also drawn by the
// desktop renderer, for the front end's speed figures: the frame's CPU time for simulation and
// draw submission (thread CPU, waiting for the GPU left out), draw calls, the busiest frames (most
// live objects), the heap in use and the peak memory. Run it under a display (xvfb-run).
//   render_game_stats [--minutes M] [--seed S] [--shot FILE] [--fps N] [--render-scale S]
// --shot writes the last frame drawn to a PNG, to look at the game in play. --fps shows the frames
// in a window at that rate, through the frame limiter, as the game's own window does; without it
// frames are drawn as fast as they come. --render-scale as the game's option (default 1).
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HiddenWindow.h"
#include "OffscreenGame.h"
#include "app/Autoplayer.h"
#include "assets/Image.h"
#include "assets/Png.h"
#include "engine/Engine.h"
#include "engine/FrameLimiter.h"
#include "engine/World.h"
#include "game/Game.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/RasterizerThreads.h"
#include "platform/headless/HeadlessRunner.h"
#include "render/Gl.h"
#include "render/Renderer.h"

namespace {

double ThreadCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

struct Sample {
  double simulation;  // per frame
  double draw;
  double gather;  // of the draw, our own walk of the scene without GL calls
  int drawCalls;
  size_t objects;
};

}  // namespace

int main(int argc, char** argv) {
  desktop::ReturnBigBlocks();  // as the game's window does
  desktop::ChooseRasterizerThreads();
  double minutes = 3.0, fps = 0.0, scale = 1.0;
  uint64_t seed = 1;
  std::string shot;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--shot") shot = argv[i + 1];
    if (a == "--minutes") minutes = std::atof(argv[i + 1]);
    if (a == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    if (a == "--fps") fps = std::atof(argv[i + 1]);
    if (a == "--render-scale") scale = std::atof(argv[i + 1]);
  }
  HiddenWindow window(fps > 0.0);  // shown when it paces its frames as the game's window does
  if (!window.ok()) {
    std::fprintf(stderr, "render_game_stats: no display (run under xvfb-run)\n");
    return 3;
  }
  glfwSwapInterval(0);  // the limiter paces, as where the swap does not wait
  int code = 0;
  {
    OffscreenGame game(seed);
    if (!game.ok) return 1;
    eng::Engine& engine = game.engine;
    render::Renderer& renderer = game.renderer;
    renderer.SetRenderScale(static_cast<float>(scale));
    headless::HeadlessRunner runner(engine, 1.0 / 60.0);
    app::Autoplayer player;
    eng::FrameLimiter limiter;
    limiter.SetRate(fps);
    std::vector<Sample> samples;
    double peakHeap = 0.0;
    const render::Viewport vp{0, 0, 1280, 720};
    double frameStart = ThreadCpu();
    // Every frame the player's moves make is drawn.
    runner.SetAfterFrame([&] {
      const double c1 = ThreadCpu();
      renderer.BeginFrame({1280, 720});
      renderer.DrawWorld(engine.world(), vp);
      renderer.EndFrame();
      const double c2 = ThreadCpu();
      if (fps > 0.0) {
        glfwSwapBuffers(window.handle());
        glfwPollEvents();
      } else {
        glFinish();
      }
      renderer.Preload(0.004);
      samples.push_back({c1 - frameStart, c2 - c1, renderer.stats().gatherSeconds, renderer.stats().drawCalls,
                         engine.world().liveObjectCount()});
      if (samples.size() % 60 == 0) peakHeap = std::max(peakHeap, HeapInUse());
      limiter.Wait();
      frameStart = ThreadCpu();
    });
    while (engine.clock().sinceStart() < minutes * 60.0 && !engine.quitRequested()) player.Act(runner);
    if (!shot.empty()) {
      assets::Image image;
      image.width = 1280;
      image.height = 720;
      image.pixels.resize(1280u * 720u * 4u);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      glReadBuffer(fps > 0.0 ? GL_FRONT : GL_BACK);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(0, 0, 1280, 720, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
      const size_t row = 1280u * 4u;
      for (size_t y = 0; y < 360; ++y) {  // GL's rows run bottom up
        std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((719 - y) * row));
      }
      for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
      if (!assets::WritePng(shot, image)) code = 1;
    }
    // The first frames build content; leave out the first second.
    samples.erase(samples.begin(), samples.begin() + std::min<size_t>(samples.size(), 60));
    if (samples.empty()) return 1;
    const auto summary = [](const char* what, std::vector<Sample> s) {
      double sim = 0, draw = 0, gather = 0, worst = 0;
      int calls = 0;
      for (const Sample& x : s) {
        sim += x.simulation;
        draw += x.draw;
        gather += x.gather;
        worst = std::max(worst, x.simulation + x.draw);
        calls = std::max(calls, x.drawCalls);
      }
      const double n = static_cast<double>(s.size());
      std::printf(
          "%s: %zu frames; simulation %.3f ms, draw submission %.3f ms, both %.3f ms (worst %.3f); "
          "our own of both (simulation and scene walk, no GL calls) %.3f ms; draw calls up to %d\n",
          what, s.size(), sim / n * 1e3, draw / n * 1e3, (sim + draw) / n * 1e3, worst * 1e3, (sim + gather) / n * 1e3,
          calls);
    };
    summary("all", samples);
    std::vector<Sample> busy = samples;
    std::sort(busy.begin(), busy.end(), [](const Sample& a, const Sample& b) { return a.objects > b.objects; });
    busy.resize(std::max<size_t>(1, busy.size() / 20));
    std::printf("busiest 5%% of frames: %zu to %zu live objects\n", busy.back().objects, busy.front().objects);
    summary("busiest", busy);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("render scale %.2f; heap in use up to %.1f MB; peak memory %.1f MB\n", renderer.renderScale(),
                peakHeap / 1e6, static_cast<double>(usage.ru_maxrss) / 1024.0);
  }
  return code;
}
