// The small game the recording tests record and replay: a panel with a button that writes awkward
// lines, a joystick, and a witness that notes what the game saw in each frame; a game with every
// kind of input recorded from it, and its replay.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Panel.h"
#include "engine/Digest.h"
#include "engine/Engine.h"
#include "engine/Recorder.h"
#include "engine/RecordingReader.h"
#include "engine/Replayer.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/headless/HeadlessRunner.h"

namespace recorded {

// What the game saw in one frame, from inside the step.
struct Seen {
  uint64_t frame;
  eng::Micros delta;
  std::vector<eng::Touch> touches;
  glm::vec3 tilt;
  bool back;
  glm::vec2 screen;
  bool canFullscreen, fullscreen;
  float points;  // the screen's pixels per point

  bool operator==(const Seen& o) const {
    if (frame != o.frame || delta != o.delta || tilt != o.tilt || back != o.back || screen != o.screen ||
        points != o.points || canFullscreen != o.canFullscreen || fullscreen != o.fullscreen ||
        touches.size() != o.touches.size())
      return false;
    for (size_t i = 0; i < touches.size(); ++i) {
      const eng::Touch &a = touches[i], &b = o.touches[i];
      if (a.id != b.id || a.position != b.position || a.phase != b.phase) return false;
    }
    return true;
  }
};

struct Witness final : eng::Component {
  std::vector<Seen>* seen = nullptr;
  void OnFrame() override {
    const eng::Input& in = engine().input();
    const eng::Display& d = engine().display();
    seen->push_back({engine().frameCount(), engine().clock().delta, in.touches(), in.accelerometer(), in.backPressed(),
                     in.screenSize(), d.CanFullscreen(), d.fullscreen(), in.pixelsPerPoint()});
    if (in.backPressed()) engine().log().Write("back at \"" + std::to_string(engine().frameCount()) + "\"");
    // It stands where the last finger is, as the game's aim follows its knob: a touch moves
    // something of the state.
    if (!in.touches().empty()) object().SetLocalPosition(glm::vec3(in.touches().back().position, 0.0f));
  }
};

// A panel with a button that writes awkward lines when clicked, a joystick, and a witness.
class Game {
 public:
  explicit Game(std::vector<Seen>* seen, uint64_t seed = 5) {
    eng::EngineConfig config;
    config.seed = seed;
    engine = std::make_unique<eng::Engine>(std::move(config));
    engine->log().Keep(true);
    engine->log().SetEcho(false);
    engine->scenes().Add("panel", [this, seen](eng::World& w) {
      w.engine().log().Write("built # with a hash, a tab\tand a trailing blank ");
      eng::Object& canvas = panel::Canvas(w);
      panel::Button(w, canvas, "btnPlay").clicked.push_back([this] {
        engine->log().Write("clicked \"" + std::to_string(engine->random().Range(0, 1000)) + "\" \\ \x01");
      });
      panel::Stick(w, canvas, glm::vec2(-700, -300));
      w.Create("Witness").Add<Witness>().seen = seen;
    });
  }
  std::unique_ptr<eng::Engine> engine;
};

const eng::RecordingStart kStart{5, "none", "panel", {{"SaveFx", 1}, {"Save Score", -7}}};

// A window that can fill the monitor, as a desktop's does.
struct Window final : eng::Display {
  bool full = false;
  bool CanFullscreen() const override { return true; }
  bool fullscreen() const override { return full; }
  void SetFullscreen(bool on) override { full = on; }
};

// A game with every kind of input: taps, a drag, tilt, the back button, a resized screen that
// goes fullscreen and back, and frame times that vary (one long enough to be clamped).
inline std::string RecordAGame(std::vector<Seen>& seen) {
  Game g(&seen);
  eng::Engine& e = *g.engine;
  Window window;
  e.SetDisplay(&window);
  std::string text;
  auto recorder = std::make_unique<eng::Recorder>(e, kStart, [&](std::string_view t) {
    text += t;
    return true;
  });
  e.LoadScene("panel");
  headless::HeadlessRunner r(e, 1.0 / 60.0);
  eng::FrameOutput silent;
  r.SetFrames([&](eng::FrameInput& in, double s) { eng::RunFrame(e, recorder->Around(in), silent, s); });
  r.Advance(0.5);
  r.Tap(glm::vec2(960, 540));
  r.SetFrameTime(0.0123456);
  r.TouchDown(7, glm::vec2(260.25f, 240.0f / 3.0f));
  r.Frame();
  r.TouchMove(7, glm::vec2(300.125f, 100.0f));
  r.SetTilt(glm::vec3(0.1f, -0.2f, -0.97f));
  r.Frame();
  r.SetFrameTime(0.25);
  r.Frame();
  r.PressBack();
  r.TouchUp(7);
  r.Frame();
  e.input().SetScreenSize(glm::vec2(1280, 720));
  e.input().SetPixelsPerPoint(2.0f);  // a phone's browser: two of its pixels a CSS pixel
  r.SetFrameTime(1.0 / 30.0);
  window.full = true;
  r.Advance(1.0);
  window.full = false;
  r.Tap(glm::vec2(640, 360));
  r.Advance(0.2);
  recorder->End("Levels completed: 0, score: 0");
  e.SetDisplay(nullptr);
  return text;
}

// Plays a recording back (with the engine's digest checked against its own where `digests`);
// the first difference into `divergence`, else none expected.
inline std::vector<Seen> Replay(const std::string& text, std::optional<eng::Replayer::Divergence>* divergence = nullptr,
                                bool digests = false) {
  std::vector<Seen> seen;
  const eng::RecordingRead read = eng::ReadRecording(text);
  EXPECT_EQ(read.error, "");
  Game g(&seen, read.recording.start.seed);
  eng::Engine& e = *g.engine;
  eng::Replayer replayer(e, read.recording);
  if (digests) replayer.SetDigest([&e] { return eng::EngineDigest(e); });
  e.LoadScene(read.recording.start.scene);
  eng::FrameOutput silent;
  while (!replayer.finished()) eng::RunFrame(e, replayer, silent, 0.5);
  replayer.Finish();
  if (divergence) *divergence = replayer.divergence();
  EXPECT_TRUE(divergence || !replayer.divergence()) << replayer.divergence()->what;
  return seen;
}

// The panel game from its first scene, every frame of the runner through a recorder into `out`.
struct RecordedPanel {
  explicit RecordedPanel(std::vector<Seen>* seen)
      : game(seen),
        recorder(*game.engine, kStart,
                 [this](std::string_view t) {
                   out += t;
                   return true;
                 }),
        runner(*game.engine, 1.0 / 60.0) {
    game.engine->LoadScene("panel");
    runner.SetFrames(
        [this](eng::FrameInput& in, double s) { eng::RunFrame(*game.engine, recorder.Around(in), silent, s); });
  }
  Game game;
  std::string out;  // before the recorder, which writes its start at once
  eng::Recorder recorder;
  headless::HeadlessRunner runner;
  eng::FrameOutput silent;
};

}  // namespace recorded
