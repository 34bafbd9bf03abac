#include "platform/template/TemplateDriver.h"

#include <cstdio>
#include <optional>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Fingers.h"
#include "engine/Frame.h"
#include "engine/Settings.h"
#include "host/FrameSource.h"

namespace frontend_template {

namespace {

// A stub's word, once each: what a real driver would do there is not available on this target.
void NotAvailable(bool& said, const char* what) {
  if (said) return;
  said = true;
  std::fprintf(stderr, "template driver: %s is not available on this target\n", what);
}

// Its input: the frame's touches (through an eng::Fingers, by finger id and screen pixels, origin
// bottom left), accelerometer, back button and screen size go into engine.input() before the step;
// after it, the fingers move on (a touch begun becomes stationary, one ended goes).
class Input final : public eng::FrameInput {
 public:
  void Fill(eng::Engine& engine, double& /*seconds*/) override {
    NotAvailable(said_, "touch, keys and motion");  // here: the platform's events, gathered
    fingers_.Feed(engine.input());
  }
  void AfterFrame(eng::Engine& /*engine*/) override { fingers_.AfterFrame(); }

 private:
  eng::Fingers fingers_;
  bool said_ = false;
};

// Its output: the voices as the step left them (Sound) and the frame's picture (Draw). A driver
// that draws passes its context to host::Host and uses it as the output instead.
class Output final : public eng::FrameOutput {
 public:
  void Sound(eng::Engine& /*engine*/) override { NotAvailable(soundSaid_, "sound"); }
  void Draw(eng::Engine& /*engine*/) override { NotAvailable(drawSaid_, "drawing"); }

 private:
  bool soundSaid_ = false;
  bool drawSaid_ = false;
};

// What the game may ask of the screen (fullscreen); the base class offers nothing.
class Screen final : public eng::Display {
 public:
  bool CanFullscreen() const override { return false; }
};

// Its clock: the wall time since the last frame, for frames that the source does not time. The
// stub has none and gives the setup's frame time.
double FrameSeconds(const Setup& setup) {
  static bool said = false;
  NotAvailable(said, "a clock");
  return setup.frameTime;
}

// Its life cycle: a window or a context made (false: none), the platform's pause and resume (a
// page hidden: let go of every finger), and the end.
bool Start() {
  static bool said = false;
  NotAvailable(said, "a window");
  return true;
}
bool Open() {
  return true;
}  // until the platform closes the window
void Stop() {}

// One tick of its loop: the source's input and time for the frame (or the driver's own), the
// shared frame, and the source told. False: no more frames.
bool Tick(eng::Engine& engine, const Setup& setup, Input& input, Output& output) {
  host::FrameRequest frame{&input, std::nullopt};
  if (setup.source && !setup.source->Next(frame)) return false;
  eng::RunFrame(engine, *frame.input, output, frame.seconds ? *frame.seconds : FrameSeconds(setup));
  if (setup.source) setup.source->After();
  return Open() && !engine.quitRequested();
}

}  // namespace

std::unique_ptr<eng::SettingsStorage> OpenStorage() {
  static bool said = false;
  NotAvailable(said, "a settings store (they are kept in memory)");
  return nullptr;
}

int Run(eng::Engine& engine, const Setup& setup) {
  if (!Start()) return 1;
  if (!engine.LoadScene(setup.scene)) return 1;
  Input input;
  Output output;
  Screen screen;
  engine.SetDisplay(&screen);
  while (Tick(engine, setup, input, output)) {
  }
  engine.SetDisplay(nullptr);
  Stop();
  return 0;
}

}  // namespace frontend_template
