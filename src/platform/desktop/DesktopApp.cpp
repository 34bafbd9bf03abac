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

// Wall time a frame may spend building content that was not needed for the first picture.
constexpr double kPreloadBudget = 0.004;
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

struct FrameFigures {
  uint64_t frames = 0;
  uint64_t pictures = 0;  // frames whose picture was drawn and shown
  double simulation = 0, simulationMax = 0;
  double draw = 0, drawMax = 0;
  double cpu = 0, cpuMax = 0;  // thread CPU time of simulation and draw submission together
  long drawCalls = 0;
  int drawCallsMax = 0;
  double firstFrame = -1;
  std::vector<std::pair<const char*, double>> startup;  // what was ready how long after start

  void Mark(const char* what) { startup.push_back({what, SecondsSince(kProcessStart)}); }

  void Add(double sim, double drawCpu, double threadCpu, int calls, bool drawn) {
    ++frames;
    pictures += drawn;
    cpu += threadCpu;
    cpuMax = std::max(cpuMax, threadCpu);
    simulation += sim;
    simulationMax = std::max(simulationMax, sim);
    draw += drawCpu;
    drawMax = std::max(drawMax, drawCpu);
    drawCalls += calls;
    drawCallsMax = std::max(drawCallsMax, calls);
  }
  void Print() const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double n = frames ? static_cast<double>(frames) : 1.0;
    std::printf(
        "artillero: %llu frames, %llu pictures drawn; simulation %.3f ms (max %.3f); draw submission %.3f ms (max "
        "%.3f); "
        "thread CPU of both %.3f ms (max %.3f); draw calls %.0f (max %d); first frame %.0f ms after start; "
        "peak memory %.1f MB\n",
        static_cast<unsigned long long>(frames), static_cast<unsigned long long>(pictures), simulation / n * 1e3,
        simulationMax * 1e3, draw / n * 1e3, drawMax * 1e3, cpu / n * 1e3, cpuMax * 1e3,
        static_cast<double>(drawCalls) / n, drawCallsMax, firstFrame * 1e3,
        static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::printf("artillero: start-up:");
    for (const auto& [what, at] : startup) std::printf(" %s %.0f ms;", what, at * 1e3);
    std::printf(" first frame %.0f ms\n", firstFrame * 1e3);
  }
};

// The window: everything its callbacks reach, and its input and output for the shared frame.
struct App final : eng::FrameInput, eng::FrameOutput {
  GLFWwindow* window = nullptr;
  render::Renderer* renderer = nullptr;
  frontend::AlAudio* audio = nullptr;
  FrameFigures* figures = nullptr;
  bool stats = false;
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
  frontend::Gamepad gamepad;  // the sticks and buttons, and the pointer it shows while it is used
  // This frame: game time before its step, and when the step began (wall and thread CPU).
  double frameStart = 0.0;
  SteadyClock::time_point stepStart;
  double stepCpuStart = 0.0;
  double simulation = 0.0;  // the step and its sound
  // What was not needed for the first picture is built after it, a little each frame.
  bool soundsLoaded = false;
  bool contentLoaded = false;
  std::function<std::string()> keep;  // F9
  // What F9 did, shown over the picture until `noticeUntil` (game time).
  std::string notice;
  double noticeUntil = 0.0;

  explicit App(frontend::Controls controls) : input(std::move(controls)) {}

  // The step begins now (an input other than the window's own fills the frame before it).
  void MarkStep(const eng::Engine& e) {
    frameStart = e.clock().sinceStart();
    stepStart = SteadyClock::now();
    stepCpuStart = ThreadCpuSeconds();
  }
  void Fill(eng::Engine& e, double& seconds) override {
    frameStart = e.clock().sinceStart();
    input.Fill(e, Gather(frameStart, seconds), viewport.size());
    MarkStep(e);
  }
  void Sound(eng::Engine& /*e*/) override {
    audio->Update();
    simulation = SecondsSince(stepStart);
  }
  void AfterFrame(eng::Engine& e) override { input.AfterFrame(e); }
  void Draw(eng::Engine& e) override {
    renderer->BeginFrame(framebuffer);
    renderer->DrawFrame(e, viewport);
    if (gamepad.pointerShown(frameStart)) renderer->DrawPointer(gamepad.pointer(), viewport);
    if (frameStart < noticeUntil) renderer->DrawNotice(notice, viewport);
    // A picture that would look the same as the one on screen is not drawn nor shown again.
    const bool drawn = renderer->EndFrame();
    figures->Add(simulation, renderer->stats().cpuSeconds, ThreadCpuSeconds() - stepCpuStart,
                 renderer->stats().drawCalls, drawn);
    if (drawn) glfwSwapBuffers(window);
    // Timing: wait here for the GPU, so the next frame's submission is measured on its own.
    if (stats && drawn) glFinish();
    if (figures->firstFrame < 0) figures->firstFrame = SecondsSince(kProcessStart);
    if (!soundsLoaded) {
      soundsLoaded = audio->Preload(kPreloadBudget);
    } else if (!contentLoaded) {
      contentLoaded = renderer->Preload(kPreloadBudget);
    }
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
  if (app.renderer) app.renderer->PictureLost();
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
  FrameFigures figures;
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
  glfwSwapInterval(o.stats ? 0 : 1);
  figures.Mark("window");
  glfwSetWindowSizeLimits(window.get(), 320, 180, GLFW_DONT_CARE, GLFW_DONT_CARE);

  App app(o.controls);
  app.window = window.get();
  app.figures = &figures;
  app.stats = o.stats;
  glfwSetWindowUserPointer(window.get(), &app);
  glfwSetKeyCallback(window.get(), OnKey);
  glfwSetCursorPosCallback(window.get(), OnCursor);
  glfwSetMouseButtonCallback(window.get(), OnMouseButton);
  glfwSetWindowRefreshCallback(window.get(), OnRefresh);

  // The window draws what moves only for the eye (particles) too.
  engine.SimulateVisuals(true);
  int code = 0;
  {
    render::Renderer renderer;
    render::RendererSetup setup;
    setup.font = assets::ReadFontFile(assets::kDefaultFontPath);
    setup.content = o.content;
    if (!renderer.Init(std::move(setup), &engine.log())) {
      std::fprintf(stderr, "artillero: the OpenGL renderer does not start (see the log above)\n");
      return 1;
    }
    figures.Mark("renderer");
    if (choseThreads && !renderer.softwareRasterizer()) UndoRasterizerThreads();
    renderer.SetRenderScale(o.renderScale);
    // The window's 3D view follows its frame times, from the renderer's choice for the device,
    // unless the command line chose a scale.
    std::optional<render::ScaleGovernor> governor;
    if (o.renderScale <= 0.0f) governor.emplace(renderer.renderScale());
    auto audio = std::make_unique<frontend::AlAudio>(engine.log(), o.content);
    engine.audio().SetOutput(audio.get());
    figures.Mark("sound device");
    if (!engine.LoadScene(scene)) {
      engine.audio().SetOutput(nullptr);
      return 1;
    }
    figures.Mark("scene");
    app.renderer = &renderer;
    app.audio = audio.get();
    app.keep = o.keep;
    renderer.KeepUnchangedPictures(true);  // the window keeps its picture between buffer swaps
    // The window's frames: drawn no more often than the display shows them, and offering the
    // game the window's fullscreen.
    eng::FrameLimiter limiter;
    limiter.SetRate(o.fps >= 0.0 ? o.fps : DisplayRate());
    WindowDisplay display(app);
    engine.SetDisplay(&display);
    if (o.fullscreen) display.SetFullscreen(true);
    auto last = SteadyClock::now();
    Pacer pacer;
    const WindowFrame frame = [&](eng::FrameInput& input, std::optional<double> seconds) {
      if (glfwWindowShouldClose(window.get()) || engine.quitRequested()) return false;
      glfwPollEvents();
      const auto now = SteadyClock::now();
      const double wall = std::chrono::duration<double>(now - last).count();
      last = now;
      glm::ivec2& fb = app.framebuffer;
      glfwGetFramebufferSize(window.get(), &fb.x, &fb.y);
      if (fb.x <= 0 || fb.y <= 0) glfwWaitEventsTimeout(0.05);  // minimised: the game runs on, slowly
      app.viewport = render::Letterbox(fb);
      if (governor && !app.contentLoaded) {
        governor->Settle();  // frames that build content say nothing of drawing
      } else if (governor && !app.viewport.empty()) {
        governor->SetViewport({app.viewport.width, app.viewport.height});
        governor->Frame(wall, 1.0 / (limiter.rate() > 0.0 ? limiter.rate() : DisplayRate()));
        renderer.SetRenderScale(governor->scale());
      } else if (governor) {
        governor->Settle();  // minimised: nothing is drawn, and frames say nothing of drawing
      }
      app.MarkStep(engine);
      eng::RunFrame(engine, input, app, seconds ? *seconds : o.frameStep > 0.0 ? o.frameStep : wall);
      if (seconds) {
        pacer.Keep(engine);
      } else {
        limiter.Wait();
      }
      if (o.quitAfter > 0.0 && engine.clock().sinceStart() >= o.quitAfter) return false;
      return !glfwWindowShouldClose(window.get()) && !engine.quitRequested();
    };
    if (o.drive) {
      o.drive(frame, app);
    } else {
      while (frame(app, std::nullopt)) {
      }
    }
    if (o.stats) {
      figures.Print();
      std::printf("artillero: the 3D view drawn at %.3f of the window's pixels%s\n", renderer.renderScale(),
                  governor
                      ? (" (chosen from the frame times, " + std::to_string(governor->changes()) + " changes)").c_str()
                      : " (chosen by hand)");
    }
    engine.SetDisplay(nullptr);
    engine.audio().SetOutput(nullptr);
  }
  return code;
}

RunOptions OptionsFromEnvironment() {
  RunOptions o;
  const char* stats = std::getenv("ARTILLERO_STATS");
  o.stats = stats && *stats && std::string(stats) != "0";
  if (const char* quit = std::getenv("ARTILLERO_QUIT_AFTER")) o.quitAfter = std::atof(quit);
  return o;
}

}  // namespace desktop
