#include "platform/desktop/DesktopApp.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "assets/Font.h"
#include "engine/Engine.h"
#include "engine/Frame.h"
#include "engine/FrameLimiter.h"
#include "host/FrameSource.h"
#include "host/Host.h"
#include "platform/common/AlAudio.h"
#include "platform/common/Gamepad.h"
#include "platform/common/InputMapper.h"
#include "platform/desktop/Picture.h"
#include "platform/desktop/RasterizerThreads.h"
#include "render/Gl.h"
#include "render/Renderer.h"
#include "render/ScaleGovernor.h"
#include "render/Viewport.h"

namespace desktop {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr double kNoticeSeconds = 5.0;  // F9's word stays this long on the picture

// Taken while the program starts, before main(): the base of the start-to-first-frame figure.
const SteadyClock::time_point kProcessStart = SteadyClock::now();

double SecondsSince(SteadyClock::time_point t) {
  return std::chrono::duration<double>(SteadyClock::now() - t).count();
}

// CPU time of the calling thread: the frame's own work, without time spent waiting for the GPU
// (or for a software rasteriser's threads).
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int GlfwKeyOf(std::string_view code) {
  static constexpr std::pair<std::string_view, int> kNamed[] = {
      {"ArrowLeft", GLFW_KEY_LEFT},       {"ArrowRight", GLFW_KEY_RIGHT}, {"ArrowUp", GLFW_KEY_UP},
      {"ArrowDown", GLFW_KEY_DOWN},       {"Space", GLFW_KEY_SPACE},      {"Enter", GLFW_KEY_ENTER},
      {"NumpadEnter", GLFW_KEY_KP_ENTER}, {"Escape", GLFW_KEY_ESCAPE},    {"Tab", GLFW_KEY_TAB},
      {"Backspace", GLFW_KEY_BACKSPACE}};
  for (const auto& [name, key] : kNamed) {
    if (code == name) return key;
  }
  const auto between = [](char c, char lo, char hi) { return c >= lo && c <= hi; };
  if (code.size() == 4 && code.starts_with("Key") && between(code[3], 'A', 'Z')) return GLFW_KEY_A + (code[3] - 'A');
  if (code.size() == 6 && code.starts_with("Digit") && between(code[5], '0', '9')) return GLFW_KEY_0 + (code[5] - '0');
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && between(code[1], '1', '9')) {
    const int n =
        code.size() == 2 ? code[1] - '0' : (between(code[2], '0', '9') ? (code[1] - '0') * 10 + (code[2] - '0') : 0);
    if (n >= 1 && n <= 25) return GLFW_KEY_F1 + (n - 1);
  }
  return GLFW_KEY_UNKNOWN;
}

namespace {

// GLFW's gamepad reading in the standard layout's terms (its triggers run from -1 to 1).
frontend::GamepadState StandardLayout(const GLFWgamepadstate& p) {
  using B = frontend::GamepadState;
  frontend::GamepadState s;
  s.leftStick = {p.axes[GLFW_GAMEPAD_AXIS_LEFT_X], p.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]};
  s.rightStick = {p.axes[GLFW_GAMEPAD_AXIS_RIGHT_X], p.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y]};
  s.leftTrigger = (p.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] + 1.0f) * 0.5f;
  s.rightTrigger = (p.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] + 1.0f) * 0.5f;
  static constexpr std::pair<int, int> kButtons[] = {
      {B::A, GLFW_GAMEPAD_BUTTON_A},
      {B::B, GLFW_GAMEPAD_BUTTON_B},
      {B::X, GLFW_GAMEPAD_BUTTON_X},
      {B::Y, GLFW_GAMEPAD_BUTTON_Y},
      {B::LeftBumper, GLFW_GAMEPAD_BUTTON_LEFT_BUMPER},
      {B::RightBumper, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER},
      {B::Back, GLFW_GAMEPAD_BUTTON_BACK},
      {B::Start, GLFW_GAMEPAD_BUTTON_START},
      {B::DpadUp, GLFW_GAMEPAD_BUTTON_DPAD_UP},
      {B::DpadDown, GLFW_GAMEPAD_BUTTON_DPAD_DOWN},
      {B::DpadLeft, GLFW_GAMEPAD_BUTTON_DPAD_LEFT},
      {B::DpadRight, GLFW_GAMEPAD_BUTTON_DPAD_RIGHT},
  };
  for (const auto& [ours, glfw] : kButtons) s.buttons[static_cast<size_t>(ours)] = p.buttons[glfw] == GLFW_PRESS;
  return s;
}

std::string& GlfwError() {
  static std::string text;
  return text;
}

void OnGlfwError(int /*code*/, const char* text) {
  GlfwError() = text ? text : "";
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// glfwInit and glfwTerminate as a pair.
struct GlfwSession {
  bool ok = glfwInit() == GLFW_TRUE;
  ~GlfwSession() {
    if (ok) glfwTerminate();
  }
};

struct WindowDeleter {
  void operator()(GLFWwindow* w) const { glfwDestroyWindow(w); }
};
using WindowPtr = std::unique_ptr<GLFWwindow, WindowDeleter>;

WindowPtr OpenWindow(glm::ivec2 size, bool visible) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  return WindowPtr(glfwCreateWindow(size.x, size.y, "Artillero", nullptr, nullptr));
}

// The window: everything its callbacks reach, and its input for the shared frame (the host draws
// and sounds it).
struct App final : eng::FrameInput {
  GLFWwindow* window = nullptr;
  host::Host* host = nullptr;
  frontend::InputMapper input;
  glm::ivec2 framebuffer{0};
  render::Viewport viewport;  // the picture's place in the framebuffer
  glm::vec2 mouse{0.0f};
  bool mouseInside = false;
  bool escape = false;
  bool torpedo = false;
  bool centre = false;
  glm::ivec2 windowedPos{100, 100};
  glm::ivec2 windowedSize{1280, 720};
  frontend::Gamepad gamepad;          // the sticks and buttons, and the pointer it shows while it is used
  double frameStart = 0.0;            // game time before this frame's step
  std::function<std::string()> keep;  // F9
  // What F9 did, shown over the picture until `noticeUntil` (game time).
  std::string notice;
  double noticeUntil = 0.0;

  explicit App(frontend::Controls controls) : input(std::move(controls)) {}

  void Fill(eng::Engine& e, double& seconds) override {
    frameStart = e.clock().sinceStart();
    input.Fill(e, Gather(frameStart, seconds), viewport.size());
  }
  void AfterFrame(eng::Engine& e) override { input.AfterFrame(e); }
  // Over the picture: the gamepad's pointer while it is used, and what F9 did.
  void Overlay(render::Renderer& renderer, const render::Viewport& view) const {
    if (gamepad.pointerShown(frameStart)) renderer.DrawPointer(gamepad.pointer(), view);
    if (frameStart < noticeUntil) renderer.DrawNotice(notice, view);
  }
  glm::vec2 ToViewport(double x, double y, bool* inside) const {
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetWindowSize(window, &ww, &wh);
    glfwGetFramebufferSize(window, &fw, &fh);
    return render::WindowToViewport({static_cast<float>(x), static_cast<float>(y)}, {ww, wh}, {fw, fh}, viewport,
                                    inside);
  }

  void ToggleFullscreen() {
    if (glfwGetWindowMonitor(window)) {
      glfwSetWindowMonitor(window, nullptr, windowedPos.x, windowedPos.y, windowedSize.x, windowedSize.y, 0);
      return;
    }
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) return;
    glfwGetWindowPos(window, &windowedPos.x, &windowedPos.y);
    glfwGetWindowSize(window, &windowedSize.x, &windowedSize.y);
    glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
  }

  // Keys and gamepad, summed up for this frame.
  frontend::HeldControls Gather(double now, double seconds) {
    frontend::HeldControls held = frontend::HeldByKeys([&](std::string_view code) {
      const int k = GlfwKeyOf(code);
      return k != GLFW_KEY_UNKNOWN && glfwGetKey(window, k) == GLFW_PRESS;
    });
    held.centre = std::exchange(centre, false);
    held.seconds = static_cast<float>(seconds);
    held.torpedo = std::exchange(torpedo, false);
    held.escape = std::exchange(escape, false);
    if (mouseInside) held.tilt = (mouse - viewport.size() * 0.5f) / (viewport.size() * 0.5f);

    for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
      GLFWgamepadstate pad{};
      if (!glfwJoystickIsGamepad(jid) || !glfwGetGamepadState(jid, &pad)) continue;
      gamepad.Into(StandardLayout(pad), held, input, viewport.size(), now);
      break;
    }
    return held;
  }
};

// The primary display's refresh rate, 60 when it gives none (virtual displays often do not).
double DisplayRate() {
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  return mode && mode->refreshRate > 0 ? mode->refreshRate : 60.0;
}

// The window as the game's display: it can fill the primary monitor and come back to its window.
class WindowDisplay final : public eng::Display {
 public:
  explicit WindowDisplay(App& app) : app_(app) {}
  bool CanFullscreen() const override { return glfwGetPrimaryMonitor() != nullptr; }
  bool fullscreen() const override { return glfwGetWindowMonitor(app_.window) != nullptr; }
  void SetFullscreen(bool on) override {
    if (on != fullscreen()) app_.ToggleFullscreen();
  }

 private:
  App& app_;
};

App* AppOf(GLFWwindow* w) {
  return static_cast<App*>(glfwGetWindowUserPointer(w));
}

void OnKey(GLFWwindow* w, int key, int /*scancode*/, int action, int /*mods*/) {
  if (action != GLFW_PRESS || key == GLFW_KEY_UNKNOWN) return;
  App& app = *AppOf(w);
  for (const frontend::KeyBinding& binding : frontend::kKeyTable) {
    if (GlfwKeyOf(binding.code) != key) continue;
    if (binding.action == frontend::KeyAction::Escape) app.escape = true;
    if (binding.action == frontend::KeyAction::Torpedo) app.torpedo = true;
    if (binding.action == frontend::KeyAction::Centre) app.centre = true;
    if (binding.action == frontend::KeyAction::Fullscreen) app.ToggleFullscreen();
    if (binding.action == frontend::KeyAction::Keep && app.keep) {
      app.notice = app.keep();
      app.noticeUntil = app.frameStart + kNoticeSeconds;
    }
  }
}

void OnCursor(GLFWwindow* w, double x, double y) {
  App& app = *AppOf(w);
  app.mouse = app.ToViewport(x, y, &app.mouseInside);
  app.input.PointerMove(frontend::InputMapper::kMouse, app.mouse);
}

// The window was uncovered or must be painted again: its picture is gone.
void OnRefresh(GLFWwindow* w) {
  App& app = *AppOf(w);
  if (app.host) app.host->renderer().PictureLost();
}

void OnMouseButton(GLFWwindow* w, int button, int action, int /*mods*/) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  App& app = *AppOf(w);
  double x = 0, y = 0;
  glfwGetCursorPos(w, &x, &y);
  app.mouse = app.ToViewport(x, y, &app.mouseInside);
  if (action == GLFW_PRESS && app.mouseInside) app.input.PointerDown(frontend::InputMapper::kMouse, app.mouse);
  if (action == GLFW_RELEASE) app.input.PointerUp(frontend::InputMapper::kMouse);
}

// Frames of a fixed game time (a script, a replay) keep to the wall clock: each waits until the wall
// time since the first has caught up with the game time since then. A machine that falls behind
// starts counting afresh rather than rushing to catch up.
class Pacer {
 public:
  void Keep(const eng::Engine& engine) {
    const auto now = SteadyClock::now();
    const auto due = wall_ + std::chrono::microseconds(engine.clock().now - game_);
    if (!started_ || now - due > std::chrono::milliseconds(250)) {
      started_ = true;
      wall_ = now;
      game_ = engine.clock().now;
      return;
    }
    if (due > now) std::this_thread::sleep_until(due);
  }

 private:
  bool started_ = false;
  SteadyClock::time_point wall_;
  eng::Micros game_ = 0;
};

}  // namespace

void ReturnBigBlocks() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

namespace {

double SinceProcessStart() {
  return SecondsSince(kProcessStart);
}

// The frame figures and the view's scale at exit (ARTILLERO_STATS=1).
void PrintStats(const host::Host& host) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%s\n", host.figures().CostLine(static_cast<double>(usage.ru_maxrss) / 1024.0).c_str());
  std::printf("%s\n", host.figures().StartupLine().c_str());
  const auto& governor = host.governor();
  std::printf("artillero: the 3D view drawn at %.3f of the window's pixels%s\n", host.renderer().renderScale(),
              governor ? (" (chosen from the frame times, " + std::to_string(governor->changes()) + " changes)").c_str()
                       : " (chosen by hand)");
}

// The window's events reach `app`.
void Listen(GLFWwindow* window, App& app) {
  glfwSetWindowUserPointer(window, &app);
  glfwSetKeyCallback(window, OnKey);
  glfwSetCursorPosCallback(window, OnCursor);
  glfwSetMouseButtonCallback(window, OnMouseButton);
  glfwSetWindowRefreshCallback(window, OnRefresh);
}

// The renderer on the window's context and the sound device. False: the renderer does not start.
bool StartHost(host::Host& host, const RunOptions& o, bool choseThreads) {
  host::ViewSetup view;
  view.renderer.font = assets::ReadFontFile(assets::kDefaultFontPath);
  view.renderer.content = o.content;
  // The window's 3D view follows its frame times, from the renderer's choice for the device,
  // unless the command line chose a scale.
  view.renderScale = o.renderScale;
  view.keepUnchangedPictures = true;  // the window keeps its picture between buffer swaps
  view.clock = SinceProcessStart;
  view.cpuClock = ThreadCpuSeconds;
  if (!host.Start(std::move(view))) {
    std::fprintf(stderr, "artillero: the OpenGL renderer does not start (see the log above)\n");
    return false;
  }
  host.figures().Mark("renderer", SinceProcessStart());
  if (choseThreads && !host.renderer().softwareRasterizer()) UndoRasterizerThreads();
  host.OpenAudio([](eng::Log& log, const eng::ContentList& content) -> std::unique_ptr<frontend::SoundDevice> {
    return std::make_unique<frontend::AlAudio>(log, content);
  });
  host.figures().Mark("sound device", SinceProcessStart());
  return true;
}

// The game played in the open window, on its current context, until it is closed or the game quits.
int PlayInWindow(eng::Engine& engine, const std::string& scene, const RunOptions& o, GLFWwindow* window,
                 bool choseThreads) {
  glfwSwapInterval(o.stats ? 0 : 1);
  const double windowAt = SinceProcessStart();
  glfwSetWindowSizeLimits(window, 320, 180, GLFW_DONT_CARE, GLFW_DONT_CARE);

  App app(o.controls);
  app.window = window;
  app.keep = o.keep;
  Listen(window, app);

  WindowDisplay display(app);
  host::Host host(engine);  // let go before the window and its context
  host.figures().Mark("window", windowAt);
  if (!StartHost(host, o, choseThreads)) return 1;
  if (!engine.LoadScene(scene)) return 1;
  host.figures().Mark("scene", SinceProcessStart());
  app.host = &host;
  host.overlay = [&app](render::Renderer& renderer, const render::Viewport& v) { app.Overlay(renderer, v); };
  host.present = [&] {
    glfwSwapBuffers(window);
    // Timing: wait here for the GPU, so the next frame's submission is measured on its own.
    if (o.stats) glFinish();
  };
  // The window's frames: drawn no more often than the display shows them, and offering the game
  // the window's fullscreen.
  eng::FrameLimiter limiter;
  limiter.SetRate(o.fps >= 0.0 ? o.fps : DisplayRate());
  host.SetDisplay(&display);
  if (o.fullscreen) display.SetFullscreen(true);
  auto last = SteadyClock::now();
  Pacer pacer;
  // One frame in the window: `input` fills it and the step runs for `seconds` (none: the wall time
  // since the last frame), kept to the wall clock when its time is fixed. False once the window is
  // closed or the game quits.
  const auto frame = [&](eng::FrameInput& input, std::optional<double> seconds) {
    if (glfwWindowShouldClose(window) || engine.quitRequested()) return false;
    glfwPollEvents();
    const auto now = SteadyClock::now();
    const double wall = std::chrono::duration<double>(now - last).count();
    last = now;
    glm::ivec2& fb = app.framebuffer;
    glfwGetFramebufferSize(window, &fb.x, &fb.y);
    if (fb.x <= 0 || fb.y <= 0) glfwWaitEventsTimeout(0.05);  // minimised: the game runs on, slowly
    app.viewport = render::Letterbox(fb);
    host.Place(fb, app.viewport);
    host.Govern(wall, 1.0 / (limiter.rate() > 0.0 ? limiter.rate() : DisplayRate()), false);
    app.frameStart = engine.clock().sinceStart();
    host.RunFrame(input, seconds ? *seconds : o.frameStep > 0.0 ? o.frameStep : wall);
    if (seconds) {
      pacer.Keep(engine);
    } else {
      limiter.Wait();
    }
    if (o.quitAfter > 0.0 && engine.clock().sinceStart() >= o.quitAfter) return false;
    return !glfwWindowShouldClose(window) && !engine.quitRequested();
  };
  for (bool open = true; open;) {
    host::FrameRequest request{&app, std::nullopt};
    if (o.source && !o.source->Next(request)) break;
    open = frame(*request.input, request.seconds);
    if (o.source) o.source->After();
  }
  if (o.stats) PrintStats(host);
  return 0;
}

}  // namespace

int Run(eng::Engine& engine, const std::string& scene, const RunOptions& o) {
  const bool shot = !o.screenshotPath.empty();
  if (!HasDisplay()) {
    std::fprintf(stderr, "%s\n", shot ? kNoDisplayForPictureMessage : kNoDisplayMessage);
    return 3;
  }
  ReturnBigBlocks();
  const bool choseThreads = ChooseRasterizerThreads();  // read when the first context is made
  glfwSetErrorCallback(OnGlfwError);
  GlfwSession glfw;
  if (!glfw.ok) {
    std::fprintf(stderr, "%s\n", kNoDisplayMessage);
    return 3;
  }
  // Multisampling is the renderer's own (see BeginFrame), so the window needs none.
  WindowPtr window = OpenWindow(o.windowSize, !shot);
  if (!window) {
    std::fprintf(stderr, "artillero: cannot open an OpenGL 3.3 window (%s); try 'artillero --headless'\n",
                 GlfwError().c_str());
    return 3;
  }
  glfwMakeContextCurrent(window.get());
  // A picture is drawn offscreen on the hidden window's context, as it is headless on one of its own.
  if (shot) return DrawPicture(engine, scene, o, choseThreads);
  return PlayInWindow(engine, scene, o, window.get(), choseThreads);
}

RunOptions OptionsFromEnvironment() {
  RunOptions o;
  const char* stats = std::getenv("ARTILLERO_STATS");
  o.stats = stats && *stats && std::string(stats) != "0";
  if (const char* quit = std::getenv("ARTILLERO_QUIT_AFTER")) o.quitAfter = std::atof(quit);
  return o;
}

}  // namespace desktop
