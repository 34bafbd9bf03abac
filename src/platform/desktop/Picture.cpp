#include "platform/desktop/Picture.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "assets/Font.h"
#include "assets/Png.h"
#include "engine/Engine.h"
#include "engine/Frame.h"
#include "platform/common/InputMapper.h"
#include "platform/desktop/EglContext.h"
#include "platform/desktop/Offscreen.h"
#include "platform/desktop/RasterizerThreads.h"
#include "render/Renderer.h"
#include "render/Viewport.h"

namespace desktop {

namespace {

// The picture's input and output for the shared frame: the frames up to the chosen game time
// with no key held and no sound, then that one frame drawn offscreen into a PNG.
class Screenshot final : public eng::FrameInput, public eng::FrameOutput {
 public:
  Screenshot(render::Renderer& renderer, const RunOptions& o)
      : renderer_(&renderer), options_(&o), target_(o.screenshotSize), until_(eng::ToMicros(o.at)) {}

  bool ready() const { return target_.ok(); }
  bool taken() const { return code_ >= 0; }

  void Fill(eng::Engine& engine, double& /*seconds*/) override {
    input_.Fill(engine, frontend::HeldControls{}, glm::vec2(options_->screenshotSize));
  }
  void AfterFrame(eng::Engine& engine) override { input_.AfterFrame(engine); }
  void Draw(eng::Engine& engine) override {
    if (!taken() && engine.clock().now >= until_) Take(engine);
  }

  // After the frames: the picture, taken now if the frames ended before its time (the game quit,
  // a replay ended), and the exit code.
  int Finish(eng::Engine& engine) {
    if (!taken()) Take(engine);
    return code_;
  }

 private:
  void Take(eng::Engine& engine) {
    // One frame: worth four samples a pixel and the full resolution even on a software rasteriser.
    const glm::ivec2 size = options_->screenshotSize;
    renderer_->SetRenderScale(options_->renderScale > 0.0f ? options_->renderScale : 1.0f);
    renderer_->BeginFrame(size, target_.framebuffer(), 4);
    renderer_->DrawFrame(engine, render::Viewport{0, 0, size.x, size.y});
    renderer_->EndFrame();
    const assets::Image image = target_.Read();
    const std::string& path = options_->screenshotPath;
    if (!assets::WritePng(path, image)) {
      std::fprintf(stderr, "artillero: cannot write %s\n", path.c_str());
      code_ = 1;
      return;
    }
    std::printf("artillero: wrote %s (%dx%d, frame at %.2f s, %d draw calls)\n", path.c_str(), image.width,
                image.height, engine.clock().sinceStart(), renderer_->stats().drawCalls);
    std::fflush(stdout);
    code_ = 0;
  }

  render::Renderer* renderer_;
  const RunOptions* options_;
  Offscreen target_;
  frontend::InputMapper input_;
  eng::Micros until_;
  int code_ = -1;
};

}  // namespace

int DrawPicture(eng::Engine& engine, const std::string& scene, const RunOptions& o, bool choseThreads) {
  // What moves only for the eye (particles) moves in a picture too.
  engine.SimulateVisuals(true);
  render::Renderer renderer;
  render::RendererSetup setup;
  setup.font = assets::ReadFontFile(assets::kDefaultFontPath);
  setup.content = o.content;
  if (!renderer.Init(std::move(setup), &engine.log())) {
    std::fprintf(stderr, "artillero: the OpenGL renderer does not start (see the log above)\n");
    return 1;
  }
  if (choseThreads && !renderer.softwareRasterizer()) UndoRasterizerThreads();
  if (!engine.LoadScene(scene)) return 1;
  Screenshot screenshot(renderer, o);
  if (!screenshot.ready()) {
    std::fprintf(stderr, "artillero: cannot draw offscreen for the screenshot\n");
    return 1;
  }
  const double step = o.frameStep > 0.0 ? o.frameStep : 1.0 / 60.0;
  // The frames up to the picture's time, as fast as they run, drawn only at that time.
  const WindowFrame frame = [&](eng::FrameInput& input, std::optional<double> seconds) {
    if (screenshot.taken() || engine.quitRequested()) return false;
    eng::RunFrame(engine, input, screenshot, seconds.value_or(step));
    return !screenshot.taken() && !engine.quitRequested();
  };
  if (o.drive) {
    o.drive(frame, screenshot);
  } else {
    while (frame(screenshot, std::nullopt)) {
    }
  }
  return screenshot.Finish(engine);
}

int RunHeadlessPicture(eng::Engine& engine, const std::string& scene, const RunOptions& o) {
  ReturnBigBlocks();
  const bool choseThreads = ChooseRasterizerThreads();  // read when the context is made
  const EglContext context;
  if (!context.ok()) {
    if (choseThreads) UndoRasterizerThreads();
    std::fprintf(stderr,
                 "artillero: cannot draw the picture without a display: no OpenGL 3.3 context could be made "
                 "through EGL (%s); install Mesa's EGL and drivers (libegl1, libegl-mesa0, libgl1-mesa-dri) or "
                 "take the picture in a window\n",
                 context.error().c_str());
    return 2;
  }
  return DrawPicture(engine, scene, o, choseThreads);
}

}  // namespace desktop
