// Host: what every drawing front end needs around the engine, written once. It starts the renderer
// (the view's scale by hand or from the frame times through render::ScaleGovernor), sounds the
// engine's voices through the front end's sound driver (frontend::SoundDevice), offers the front
// end's display to the game, runs each frame through the shared frame (eng::RunFrame) as its
// output, draws the picture in one sequence, builds the content the first picture did not need a
// budget a frame, and keeps the frame figures.
//
// A front end supplies only what is its own: its context or window (current before Start), its
// events as an eng::FrameInput, its storage (in the engine's start, host/GameSetUp.h), its life
// cycle (a page hidden, a window closed) and the tick of its loop, which calls, once a frame:
//
//   host.Place(framebuffer, viewport);            where the picture goes this frame
//   host.Govern(wall, interval, settle);          the view's scale from the frame's wall time
//   host.RunFrame(input, seconds);                input, step, sound, after-frame, draw
//
// Preloading: the content the renderer draws first, then the sounds. A page opens its sound device
// only at the player's first tap, so sounds first would hold the pictures back until then; the
// desktop's sounds are made by threads of their own meanwhile, so taking them after costs nothing.
// Neither order reaches the game: it changes no log line and no picture.
//
// The picture, each frame (Draw): the renderer's frame (the world, then what shares the screen
// with the game: the banner's strip, a covering advertisement's card), the front end's `overlay`,
// the frame's end, the figures, `present` when the picture is new (a window that keeps unchanged
// pictures swaps no buffers for one that would look the same), `firstPicture` once, then the
// preload. Start sets the particles moving (eng::Engine::SimulateVisuals), which only a drawing
// front end needs.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>

#include "engine/ContentList.h"
#include "engine/Frame.h"
#include "host/FrameFigures.h"
#include "render/Renderer.h"
#include "render/ScaleGovernor.h"
#include "render/Viewport.h"

namespace eng {
class Display;
class Engine;
class Log;
}  // namespace eng

namespace frontend {
class SoundDevice;
}  // namespace frontend

namespace host {

// A front end's clock, in seconds from a moment of its own (the process's start, the page's).
using Clock = double (*)();

// Wall time a frame may spend building content that was not needed for the first picture.
inline constexpr double kPreloadBudget = 0.004;

struct ViewSetup {
  // The font's bytes, the game's content list (which the sound driver is handed too), painter
  // threads, the device's name.
  render::RendererSetup renderer;
  // Of the 3D view's resolution (render::Renderer::SetRenderScale); 0: chosen from the frame
  // times (render::ScaleGovernor).
  float renderScale = 0.0f;
  int samples = -1;                    // multisampling of the picture; -1: the renderer chooses
  bool keepUnchangedPictures = false;  // a window keeps its picture between buffer swaps
  uint64_t figuresLeftOut = 0;         // first frames left out of the figures' sums
  Clock clock = nullptr;               // wall time (required)
  Clock cpuClock = nullptr;            // the thread's CPU time; none: not measured
};

class Host final : public eng::FrameOutput {
 public:
  explicit Host(eng::Engine& engine);
  ~Host() override;  // the engine's display and sound output are let go
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // With the front end's context current: the renderer and the view's scale; the particles move
  // from now on. False (the reason in the engine's log): nothing to draw with.
  [[nodiscard]] bool Start(ViewSetup setup);
  // The front end's sound driver, made by `make` for the engine's log and the game's content,
  // sounding the engine's voices from then on. A desktop opens it at start, a page at the first
  // tap: browsers start sound only from a player's action.
  using SoundMaker = std::unique_ptr<frontend::SoundDevice> (*)(eng::Log& log, const eng::ContentList& content);
  void OpenAudio(SoundMaker make);
  // What the game may ask of the screen (fullscreen); let go with the host.
  void SetDisplay(eng::Display* display);

  // This frame's drawable size in pixels and the picture's place in it.
  void Place(glm::ivec2 framebuffer, const render::Viewport& viewport);
  // The view's scale from the frame's wall time against the display's interval; `settle`: the
  // frame says nothing of drawing (a start, a pause, the page coming back). Frames that build
  // content or draw nothing (no viewport) settle too.
  void Govern(double wallSeconds, double interval, bool settle);
  // One shared frame through `input` (a recorder around it, a script, a replay or the front end's
  // own), sounded and drawn here.
  void RunFrame(eng::FrameInput& input, double seconds);

  // Drawn over the picture before it ends (a gamepad's pointer, a notice).
  std::function<void(render::Renderer& renderer, const render::Viewport& viewport)> overlay;
  // The picture is drawn and new: show it (swap the buffers). Not called for a picture kept.
  std::function<void()> present;
  // Once, after the first picture.
  std::function<void()> firstPicture;

  render::Renderer& renderer() { return renderer_; }
  const render::Renderer& renderer() const { return renderer_; }
  frontend::SoundDevice* audio() { return audio_.get(); }
  const frontend::SoundDevice* audio() const { return audio_.get(); }
  const std::optional<render::ScaleGovernor>& governor() const { return governor_; }
  FrameFigures& figures() { return figures_; }
  const FrameFigures& figures() const { return figures_; }
  glm::ivec2 framebuffer() const { return framebuffer_; }
  const render::Viewport& viewport() const { return viewport_; }
  bool contentLoaded() const { return contentLoaded_; }

  void Sound(eng::Engine& engine) override;
  void Draw(eng::Engine& engine) override;

 private:
  void Preload();

  eng::Engine* engine_;
  ViewSetup setup_;
  eng::ContentList content_;  // the game's, for the sound driver
  render::Renderer renderer_;
  std::optional<render::ScaleGovernor> governor_;  // none when the scale was chosen by hand
  std::unique_ptr<frontend::SoundDevice> audio_;
  bool displaySet_ = false;
  glm::ivec2 framebuffer_{0};
  render::Viewport viewport_;
  bool contentLoaded_ = false;
  bool soundsLoaded_ = false;
  // This frame: when its step began (wall and thread CPU) and how long the step with its sound took.
  double stepStart_ = 0.0;
  double cpuStart_ = 0.0;
  double stepSeconds_ = 0.0;
  FrameFigures figures_;
};

}  // namespace host
