#include "platform/web/WebApp.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Frame.h"
#include "engine/HeldRecording.h"
#include "engine/Object.h"
#include "engine/Recorder.h"
#include "engine/Ui.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "host/FrameSource.h"
#include "host/Host.h"
#include "host/Recording.h"
#include "platform/web/LandscapeRequest.h"
#include "platform/web/Motion.h"
#include "platform/web/TiltNotice.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebPage.h"
#include "render/Renderer.h"
#include "render/ScaleGovernor.h"
#include "render/ShownLayout.h"
#include "render/Viewport.h"

namespace web {

namespace {

constexpr const char* kCanvas = "#canvas";
// The first frame, and the first after the page comes back: one ordinary frame, no catch-up.
constexpr double kResumeFrame = 1.0 / 60.0;
// The frame rate the page keeps to: browsers call animation frames at the display's rate, and a
// faster display is drawn for at every other frame or so.
constexpr double kFrameInterval = 1.0 / 60.0;

// The first connected gamepad the browser lays out in the standard mapping (browsers show a pad to
// a page only once one of its buttons is pressed); empty: none.
std::optional<frontend::GamepadState> ReadGamepad() {
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return std::nullopt;
  const int count = emscripten_get_num_gamepads();
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent pad{};
    if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
    if (std::string_view(pad.mapping) != "standard") continue;
    // How far each button is pressed; a pad that says only pressed or not, fully.
    double buttons[64];
    for (int b = 0; b < pad.numButtons && b < 64; ++b)
      buttons[b] = pad.digitalButton[b] && pad.analogButton[b] <= 0.0 ? 1.0 : pad.analogButton[b];
    return GamepadOfStandardMapping(pad.axis, std::min(pad.numAxes, 64), buttons, std::min(pad.numButtons, 64));
  }
  return std::nullopt;
}

// The page as the game's display: the game's fullscreen switch fills the screen with it.
class PageDisplay final : public eng::Display {
 public:
  bool CanFullscreen() const override { return page::CanFullscreen(); }
  bool fullscreen() const override { return page::Fullscreen(); }
  void SetFullscreen(bool on) override { page::SetFullscreen(on); }
};

// The page's clock: milliseconds since its navigation began, in seconds.
double PageSeconds() {
  return emscripten_get_now() / 1000.0;
}

// The page: everything the browser's callbacks reach; the host sounds and draws its frames.
struct Page {
  explicit Page(eng::Engine& e, WebSetup s)
      : engine(&e), setup(std::move(s)), input(setup.controls), landscape(setup.scene), host(e) {}

  eng::Engine* engine;
  WebSetup setup;
  WebInput input;
  LandscapeRequest landscape;
  PageDisplay display;
  host::Host host;  // its sound device opened at the first tap: browsers start sound only then
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  glm::ivec2 framebuffer{0};
  double lastMs = 0;
  bool comeBack = true;  // the next frame is the first after a start or a return
  bool hidden = false;
  bool upright = false;  // the page is taller than wide: the game waits under the turn picture
  bool stopped = false;
  bool looping = false;       // an animation frame is asked for: the frame loop runs
  double tiltSince = -1;      // ms: when the tilt mode last began waiting for a reading
  host::Recording recording;  // the whole game, from before the first scene; none with ?record=0

  bool TiltMode() { return !setup.tiltSetting.empty() && engine->settings().GetInt(setup.tiltSetting) != 0; }

  // The canvas fills the window at the device's pixel ratio; the picture is letterboxed in it.
  void FitCanvas() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    const double ratio = emscripten_get_device_pixel_ratio();
    const glm::ivec2 want(std::max(1L, std::lround(w * ratio)), std::max(1L, std::lround(h * ratio)));
    if (want != framebuffer) {
      emscripten_set_canvas_element_size(kCanvas, want.x, want.y);
      framebuffer = want;
    }
    input.SetScreen(glm::vec2(static_cast<float>(w), static_cast<float>(h)), framebuffer,
                    render::Letterbox(framebuffer));
  }

  // The sound holds where it is while the game does not run: stopped, hidden or upright.
  void HoldSound() {
    if (host.audio()) host.audio()->SetPaused(stopped || hidden || upright);
  }

  // A tap, a click or a key: what browsers allow only from the player's own action.
  void OnGesture() {
    host.OpenAudio([](eng::Log& log, const eng::ContentList& content) -> std::unique_ptr<frontend::SoundDevice> {
      return std::make_unique<WebAudio>(log, content);
    });
    HoldSound();  // a key may open it under the turn picture
    if (TiltMode() && page::Motion() == MotionAccess::NeedsTap) page::AskMotion();
  }

  // F9 or the page's link: the game from its start up to the last frame, as a file.
  void SaveRecording() {
    const host::Recording::Keep keep = recording.CanKeep();
    if (keep == host::Recording::Keep::Nothing) {
      page::Warn("artillero: this page keeps no recording (its address says record=0)");
    } else if (keep == host::Recording::Keep::TooLong) {
      page::Warn("artillero: this game is too long to keep from its start; reload the page to record anew");
    } else {
      const std::string& text = recording.SoFar();
      const std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      const std::string name = eng::RecordingFileName(local);
      page::SaveFile(name, text);
      if (setup.verbose) std::printf("artillero: the game so far is saved as %s\n", name.c_str());
    }
  }

  void UpdateNotice() {
    TiltState tilt;
    tilt.tiltMode = TiltMode();
    tilt.securePage = page::SecureContext();
    tilt.access = page::Motion();
    tilt.readings = input.motionReadings();
    tilt.mouse = input.mouseSeen();
    const double now = emscripten_get_now();
    if (!tilt.tiltMode || tilt.access != MotionAccess::Open) {
      tiltSince = -1;
    } else if (tiltSince < 0) {
      tiltSince = now;
    }
    tilt.secondsWaiting = tiltSince < 0 ? 0.0 : (now - tiltSince) / 1000.0;
    page::SetNotice(TiltNotice(tilt));
  }

  void Stop(const std::string& why) {
    stopped = true;  // the loop asks for no frame after this one
    HoldSound();
    page::SetNotice(why);
  }

  void Frame() {
    if (stopped) return;
    const double now = emscripten_get_now();
    const double wall = (now - lastMs) / 1000.0;
    double seconds = wall;
    lastMs = now;
    if (Upright()) return;
    FitCanvas();
    host.Place(framebuffer, input.viewport());
    host.Govern(wall, kFrameInterval, comeBack);  // a frame after a pause says nothing of drawing
    if (comeBack) seconds = kResumeFrame;
    comeBack = false;
    input.SetGamepad(ReadGamepad());
    host::FrameRequest request{&input, seconds};
    if (setup.source && !setup.source->Next(request)) {
      if (setup.sourceEnded) setup.sourceEnded();
      Stop("The recording is played to its end. Reload the page to play.");
      return;
    }
    host.RunFrame(recording.Around(*request.input), request.seconds.value_or(seconds));
    if (setup.source) setup.source->After();
    if (setup.afterFrame) setup.afterFrame();
    UpdateNotice();
    if (engine->quitRequested()) Stop("The game is closed. Reload the page to play again.");
  }

  // One host frame per animation frame while the page is shown and not stopped (the browser's own
  // loop: no timer of ours).
  void Loop();

  void Hide(bool hide) {
    if (hide == hidden || stopped) return;
    hidden = hide;
    if (hide) {
      input.LetGoOfEverything();  // the loop asks for no frame while hidden
    } else {
      comeBack = true;
      Loop();
    }
    HoldSound();
  }

  // While the page is upright the game waits, as when hidden: no step, no picture, no sound, every
  // finger and key let go; the frame after the turn is an ordinary one. The frames go on being
  // called, to see the turn at once.
  bool Upright() {
    const bool now = page::Upright();
    if (now != upright) {
      upright = now;
      if (now) input.LetGoOfEverything();
      HoldSound();
    }
    if (now) comeBack = true;
    return now;
  }
};

Page* thePage = nullptr;  // the browser's callbacks reach the page through here

glm::vec2 Css(long x, long y) {
  return {static_cast<float>(x), static_cast<float>(y)};
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* /*data*/) {
  Page& p = *thePage;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const glm::vec2 at = Css(t.targetX, t.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        p.input.TouchDown(t.identifier, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        p.input.TouchMove(t.identifier, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        if (std::optional<glm::vec2> from = p.input.TouchUp(t.identifier)) {
          if (p.landscape.Tap(*p.engine, *from)) page::RequestLandscape();
        }
        break;
      default:
        p.input.TouchCancel(t.identifier);
        break;
    }
  }
  if (type == EMSCRIPTEN_EVENT_TOUCHEND) p.OnGesture();
  return EM_TRUE;  // no scrolling, zooming or emulated mouse: the game has the touches
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* /*data*/) {
  Page& p = *thePage;
  const glm::vec2 at = Css(e->targetX, e->targetY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (e->button != 0) return EM_FALSE;
      p.input.MouseDown(at);
      p.OnGesture();
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (e->button != 0) return EM_FALSE;
      p.input.MouseUp();
      return EM_TRUE;
    default:
      p.input.MouseMove(at);
      return EM_FALSE;
  }
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* /*data*/) {
  Page& p = *thePage;
  if (type == EMSCRIPTEN_EVENT_KEYUP) return p.input.KeyUp(e->code);
  const bool used = p.input.KeyDown(e->code, e->repeat);
  if (p.input.TakeKeep()) p.SaveRecording();
  p.OnGesture();
  return used;
}

EM_BOOL OnBlur(int /*type*/, const EmscriptenFocusEvent* /*e*/, void* /*data*/) {
  thePage->input.LetGoOfEverything();
  return EM_FALSE;
}

EM_BOOL OnMotion(int /*type*/, const EmscriptenDeviceMotionEvent* e, void* /*data*/) {
  // The event's supportedFields is not to be trusted: this Emscripten's page script never writes it,
  // so it holds whatever was in that memory. A value the browser does not give arrives as NaN,
  // which AccelerometerOf refuses, so the values alone say whether the reading holds gravity.
  MotionReading r;
  r.x = e->accelerationIncludingGravityX;
  r.y = e->accelerationIncludingGravityY;
  r.z = e->accelerationIncludingGravityZ;
  thePage->input.SetMotion(AccelerometerOf(r, page::ScreenAngle()));
  return EM_FALSE;
}

EM_BOOL OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* e, void* /*data*/) {
  thePage->Hide(e->hidden != 0);
  return EM_FALSE;
}

EM_BOOL OnContextLost(int /*type*/, const void* /*reserved*/, void* /*data*/) {
  thePage->engine->log().Warn("The browser took the graphics device away");
  thePage->Stop("The browser took the graphics device away. Reload the page to play on.");
  return EM_TRUE;
}

EM_BOOL OnAnimationFrame(double /*time*/, void* /*data*/) {
  Page& p = *thePage;
  if (!p.stopped && !p.hidden) p.Frame();
  p.looping = !p.stopped && !p.hidden;
  return p.looping ? EM_TRUE : EM_FALSE;
}

void Page::Loop() {
  if (looping || stopped || hidden) return;
  looping = true;
  emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
}

void Listen() {
  const char* c = kCanvas;
  emscripten_set_touchstart_callback(c, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchmove_callback(c, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchend_callback(c, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchcancel_callback(c, nullptr, EM_FALSE, OnTouch);
  emscripten_set_mousedown_callback(c, nullptr, EM_FALSE, OnMouse);
  emscripten_set_mousemove_callback(c, nullptr, EM_FALSE, OnMouse);
  // A button let go over the page's edges still lets go.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnBlur);
  emscripten_set_devicemotion_callback(nullptr, EM_FALSE, OnMotion);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  emscripten_set_webglcontextlost_callback(c, nullptr, EM_FALSE, OnContextLost);
}

// JSON for the page's figures and inspection answers: texts, and numbers to six digits.
std::string Quoted(std::string_view text) {
  return render::JsonText(text);
}
std::string Number(double v) {
  return render::JsonNumber(v, render::JsonDigits::Six);
}

// The pixels the 3D view is drawn with: the picture's at the render scale.
double ViewPixels(const Page& p) {
  const render::Viewport& v = p.input.viewport();
  const double scale = p.host.renderer().renderScale();
  return std::round(v.width * scale) * std::round(v.height * scale);
}

std::string Vector(glm::vec3 v) {
  return "[" + Number(v.x) + "," + Number(v.y) + "," + Number(v.z) + "]";
}

}  // namespace

int Run(eng::Engine& engine, WebSetup setup) {
  static std::unique_ptr<Page> page;  // as long as the page
  page = std::make_unique<Page>(engine, std::move(setup));
  thePage = page.get();
  Page& p = *page;

  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // The page shows the picture as it is: no see-through canvas, and the renderer's own
  // multisampling rather than the browser's.
  attributes.alpha = EM_FALSE;
  attributes.premultipliedAlpha = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  p.context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (p.context <= 0 || emscripten_webgl_make_context_current(p.context) != EMSCRIPTEN_RESULT_SUCCESS) {
    engine.log().Warn("This browser gives the page no WebGL 2: nothing to draw with");
    page::SetNotice("This browser cannot draw the game: it has no WebGL 2.");
    return 1;
  }
  host::ViewSetup view;
  view.renderer.font = page::FontFile();
  view.renderer.content = p.setup.content;
  view.renderer.painters = 0;
  view.renderer.deviceName = page::GpuName();
  view.renderScale = p.setup.renderScale;
  view.samples = p.setup.samples;
  view.figuresLeftOut = 10;  // the first frames build the first picture's content: start-up, not play
  view.clock = PageSeconds;
  if (!p.host.Start(std::move(view))) {
    page::SetNotice("The game's pictures do not build in this browser (see the console).");
    return 1;
  }
  page::Init();
  p.host.overlay = [&p](render::Renderer& renderer, const render::Viewport& v) {
    const auto& pad = p.input.gamepad();
    if (pad.pointerShown(p.engine->clock().sinceStart())) renderer.DrawPointer(pad.pointer(), v);
  };
  p.host.firstPicture = [] { page::FirstPicture(); };
  p.host.SetDisplay(&p.display);
  if (p.setup.record) {
    const eng::RecordingStart start{p.setup.seed, p.setup.ads, p.setup.scene, engine.settings().values()};
    p.recording.Start(engine, start, p.setup.digest);
  }
  if (!engine.LoadScene(p.setup.scene)) return 1;
  p.FitCanvas();
  Listen();
  p.lastMs = emscripten_get_now();
  p.Loop();
  return 0;
}

}  // namespace web

// ---- What the page's console (and the browser tests) may ask ----

extern "C" {

// The page's figures: the scene, game time, settings, frames and their cost.
EMSCRIPTEN_KEEPALIVE const char* artillero_status() {
  static std::string out;
  using web::Number;
  using web::Quoted;
  web::Page& p = *web::thePage;
  eng::Engine& e = *p.engine;
  const host::FrameFigures& f = p.host.figures();
  const double n = f.measured > 0 ? static_cast<double>(f.measured) : 1.0;
  const render::Renderer& renderer = p.host.renderer();
  const auto& governor = p.host.governor();
  const auto ms = [](double seconds) { return seconds < 0.0 ? seconds : seconds * 1e3; };
  out = "{\"scene\":" + Quoted(e.hasWorld() ? e.world().sceneName() : "") +
        ",\"time\":" + Number(e.clock().sinceStart()) + ",\"frames\":" + Number(static_cast<double>(f.frames)) +
        ",\"measured\":" + Number(static_cast<double>(f.measured)) +
        ",\"covered\":" + (e.guest().covering() ? "true" : "false") + ",\"stepMs\":" + Number(f.step.Mean(n) * 1e3) +
        ",\"stepMaxMs\":" + Number(f.step.max * 1e3) + ",\"drawMs\":" + Number(f.draw.Mean(n) * 1e3) +
        ",\"drawMaxMs\":" + Number(f.draw.max * 1e3) + ",\"frameMs\":" + Number(f.both.Mean(n) * 1e3) +
        ",\"frameMaxMs\":" + Number(f.both.max * 1e3) + ",\"drawCalls\":" + Number(f.lastDrawCalls) +
        ",\"firstFrameMs\":" + Number(ms(f.firstFrame)) + ",\"contentReadyMs\":" + Number(ms(f.contentReady)) +
        ",\"software\":" + (renderer.softwareRasterizer() ? "true" : "false") +
        ",\"renderScale\":" + Number(renderer.renderScale()) +
        ",\"scaleChosen\":" + (governor ? "\"frames\"" : "\"address\"") +
        ",\"scaleChanges\":" + Number(governor ? governor->changes() : 0) + ",\"viewPixels\":" + Number(ViewPixels(p)) +
        ",\"canvasPixels\":" + Number(static_cast<double>(p.framebuffer.x) * static_cast<double>(p.framebuffer.y)) +
        ",\"sound\":" + (p.host.audio() && p.host.audio()->open() ? "true" : "false") +
        ",\"upright\":" + (p.upright ? "true" : "false") + ",\"landscapeLock\":" + Number(web::page::LandscapeLock()) +
        ",\"recordingBytes\":" + Number(static_cast<double>(p.recording.heldBytes())) + ",\"settings\":{";
  bool first = true;
  for (const auto& [key, value] : e.settings().values()) {
    out += (first ? "" : ",") + Quoted(key) + ":" + Number(value);
    first = false;
  }
  out += "}}";
  return out.c_str();
}

// An active object by name: where a finger touches it on the page (CSS pixels), if it is a control
// on the screen, and its pose.
EMSCRIPTEN_KEEPALIVE const char* artillero_object(const char* name) {
  static std::string out;
  using web::Number;
  web::Page& p = *web::thePage;
  eng::Engine& e = *p.engine;
  const eng::Object* o = e.hasWorld() ? e.world().Find(name) : nullptr;
  if (!o) return out = "null", out.c_str();
  out = "{\"position\":" + web::Vector(o->position()) + ",\"forward\":" + web::Vector(o->forward()) +
        ",\"euler\":" + web::Vector(o->localEuler());
  glm::vec2 at;
  const render::Viewport& v = p.input.viewport();
  if (eng::ScreenPointOf(*o, v.size(), at)) {
    // Back from the picture's pixels to the canvas's CSS pixels.
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(web::kCanvas, &cssW, &cssH);
    const double toCss = cssW / std::max(1, p.framebuffer.x);
    const double x = (static_cast<double>(v.x) + at.x) * toCss;
    const double y = (static_cast<double>(p.framebuffer.y) - (static_cast<double>(v.y) + at.y)) * toCss;
    out += ",\"x\":" + Number(x) + ",\"y\":" + Number(y);
  }
  out += "}";
  return out.c_str();
}

// The frame figures start afresh (a benchmark's window of play); start-up times stay.
EMSCRIPTEN_KEEPALIVE void artillero_reset_figures() {
  web::thePage->host.figures().Restart();
}

// The page's link: saves the game so far, as F9 does.
EMSCRIPTEN_KEEPALIVE void artillero_save_recording() {
  web::thePage->SaveRecording();
}

// The control a finger would work at a point of the page (CSS pixels): its object's name, or
// empty when there is none (a bar beside the picture, the sea, a panel's face).
EMSCRIPTEN_KEEPALIVE const char* artillero_control_at(double x, double y) {
  static std::string out;
  web::Page& p = *web::thePage;
  eng::Engine& e = *p.engine;
  out.clear();
  bool inside = false;
  const glm::vec2 at = p.input.ToScreen({static_cast<float>(x), static_cast<float>(y)}, &inside);
  if (!inside || !e.hasWorld()) return out.c_str();
  if (const eng::Object* control = e.world().ui().ControlAt(eng::UiSystem::ToReference(at, e.input().screenSize())))
    out = control->name();
  return out.c_str();
}

// How many active objects carry a tag.
EMSCRIPTEN_KEEPALIVE int artillero_count_tagged(const char* tag) {
  eng::Engine& e = *web::thePage->engine;
  return e.hasWorld() ? static_cast<int>(e.world().FindAllWithTag(tag).size()) : 0;
}

// Where the active objects with a tag are (world units), and where the main camera looks.
EMSCRIPTEN_KEEPALIVE const char* artillero_tagged(const char* tag) {
  static std::string out;
  eng::Engine& e = *web::thePage->engine;
  if (!e.hasWorld()) return out = "null", out.c_str();
  const eng::Camera* camera = e.world().mainCamera();
  out =
      "{\"view\":" + web::Vector(camera ? camera->object().forward() : glm::vec3(0.0f, 0.0f, 1.0f)) + ",\"objects\":[";
  bool first = true;
  for (const eng::Object* o : e.world().FindAllWithTag(tag)) {
    out += (first ? "" : ",") + web::Vector(o->position());
    first = false;
  }
  out += "]}";
  return out.c_str();
}

// What the last picture shows a player to read and touch (render::LayoutJson): every text with its
// height and every control with its touch area, in CSS pixels of the canvas.
EMSCRIPTEN_KEEPALIVE const char* artillero_layout() {
  static std::string out;
  web::Page& p = *web::thePage;
  if (!p.engine->hasWorld()) return out = "null", out.c_str();
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(web::kCanvas, &cssW, &cssH);
  out = render::LayoutJson(render::LayoutOf(p.engine->world(), p.host.renderer()), p.input.viewport(), p.framebuffer.y,
                           cssW / std::max(1, p.framebuffer.x));
  return out.c_str();
}

}  // extern "C"
