// Recordings: a game written down frame by frame and played back gives every frame the same time
// and input and the same log lines; what is out after each frame is a readable recording that
// lacks at most the last second; damaged texts are refused with their line; and a replay that
// plays differently says at which frame and line.
#include "engine/Recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Panel.h"
#include "engine/Digest.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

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
  // The scene's lambda and the button's hold this, so a Game must stay where it was made. The
  // scene is only registered here; its builder runs at LoadScene, which leaves the caller room to
  // attach a recorder or a replayer first.
  explicit Game(std::vector<Seen>* seen, uint64_t seed = 5) {
    eng::EngineConfig config;
    config.seed = seed;
    engine = std::make_unique<eng::Engine>(std::move(config));
    engine->log().Keep(true);
    engine->log().SetEcho(false);
    engine->scenes().Add("panel", [this, seen](eng::World& w) {
      // In a recording a hash can start a comment, and blanks at the end of a line are easily
      // lost, so this text comes back whole only if it is read by its quotes.
      w.engine().log().Write("built # with a hash, a tab\tand a trailing blank ");
      eng::Object& canvas = panel::Canvas(w);
      panel::Button(w, canvas, "btnPlay").clicked.push_back([this] {
        // The random number makes the line match only if the replay has the same seed and has
        // drawn as many numbers before. The quotes, the backslash and the control byte need
        // escapes.
        engine->log().Write("clicked \"" + std::to_string(engine->random().Range(0, 1000)) + "\" \\ \x01");
      });
      panel::Stick(w, canvas, glm::vec2(-700, -300));
      w.Create("Witness").Add<Witness>().seen = seen;
    });
  }
  std::unique_ptr<eng::Engine> engine;
};

// Seed and scene are those a Game is built with by default, so the head of a recording fits the
// game behind it. One key holds a space and one value is negative, and the settings lines must
// carry both.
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
std::string RecordAGame(std::vector<Seen>& seen) {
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

// Plays a recording in a new game and returns what the witness saw. The game takes its seed and
// scene from the recording, and the replayer is there before LoadScene, as the recorder was, so
// the scene's own lines can be compared too. With divergence given, the caller judges the outcome;
// without it, a difference fails the test.
std::vector<Seen> Replay(const std::string& text, std::optional<eng::Replayer::Divergence>* divergence = nullptr) {
  std::vector<Seen> seen;
  const eng::RecordingRead read = eng::ReadRecording(text);
  EXPECT_EQ(read.error, "");
  Game g(&seen, read.recording.start.seed);
  eng::Engine& e = *g.engine;
  eng::Replayer replayer(e, read.recording);
  e.LoadScene(read.recording.start.scene);
  // The 0.5 s passed to each frame below must not reach the engine: the replayer puts the recorded
  // time in its place, or ordinary frames would come out at the 0.1 s limit.
  eng::FrameOutput silent;
  while (!replayer.finished()) eng::RunFrame(e, replayer, silent, 0.5);
  replayer.Finish();
  if (divergence) *divergence = replayer.divergence();
  EXPECT_TRUE(divergence || !replayer.divergence()) << replayer.divergence()->what;
  return seen;
}

TEST(RecordingTest, AReplayGivesEveryFrameTheRecordedTimeAndInputAndTheSameLines) {
  std::vector<Seen> recorded;
  const std::string text = RecordAGame(recorded);
  const eng::RecordingRead read = eng::ReadRecording(text);
  ASSERT_EQ(read.error, "") << text;
  EXPECT_FALSE(read.cut);
  EXPECT_EQ(read.recording.start.seed, 5u);
  EXPECT_EQ(read.recording.start.settings, kStart.settings);
  EXPECT_EQ(read.recording.summary, "Levels completed: 0, score: 0");
  EXPECT_EQ(read.recording.frameCount, recorded.size());
  EXPECT_NE(text.find("frame 100000"), std::string::npos) << "the clamped frame, as the engine used it";
  EXPECT_NE(text.find("down 100 960 540  # btnPlay"), std::string::npos) << "a comment names the control";
  const std::vector<Seen> replayed = Replay(text);
  ASSERT_EQ(replayed.size(), recorded.size());
  for (size_t i = 0; i < recorded.size(); ++i) EXPECT_TRUE(replayed[i] == recorded[i]) << "frame " << i + 1;
  EXPECT_EQ(replayed[29].screen, glm::vec2(1920, 1080));
  EXPECT_EQ(replayed.back().screen, glm::vec2(1280, 720));
  EXPECT_EQ(replayed[29].points, 1.0f);
  EXPECT_EQ(replayed.back().points, 2.0f) << "the pixels a point spans, with the screen";
  EXPECT_NE(text.find("\nscreen 1280 720 2\n"), std::string::npos) << text;
  EXPECT_TRUE(replayed[40].fullscreen);
  EXPECT_FALSE(replayed.back().fullscreen);
  EXPECT_TRUE(replayed.back().canFullscreen);
}

// The panel game from its first scene, every frame of the runner through a recorder into `out`.
struct RecordedPanel {
  // Members are built in the order they are declared, so the recorder finds the engine and out
  // ready. The lambdas hold this, which ties a RecordedPanel to its place in memory.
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

TEST(RecordingTest, WhatIsOutAfterAnyFrameReadsAndLacksLessThanASecond) {
  std::vector<Seen> seen;
  RecordedPanel p(&seen);
  eng::Engine& e = *p.game.engine;
  std::string& out = p.out;
  eng::Recorder& recorder = p.recorder;
  headless::HeadlessRunner& r = p.runner;
  for (int i = 0; i < 400; ++i) {
    if (i % 25 == 0) r.TouchDown(3, glm::vec2(960, 540));
    if (i % 25 == 3) r.TouchUp(3);
    r.SetFrameTime(i % 7 == 0 ? 0.03 : 1.0 / 60.0);
    r.Frame();
    const eng::RecordingRead read = eng::ReadRecording(out);
    ASSERT_EQ(read.error, "") << "after frame " << i + 1;
    // Times are in microseconds: less than one second of play may still be held back in the
    // recorder.
    EXPECT_GT(read.recording.length, e.clock().now - 1'000'000) << "after frame " << i + 1;
  }
  // Idle frames of one length take a line each time the text goes out (a little under a second),
  // not a line each: 3600 frames here.
  const size_t before = out.size();
  r.SetFrameTime(1.0 / 60.0);
  r.Advance(60);
  recorder.End("done");
  // One line for a little less than each second makes somewhat more than 60 lines for the 60 s; 80
  // leaves room for the rest, while a line for each frame would make 3600.
  EXPECT_LE(std::count(out.begin() + static_cast<long>(before), out.end(), '\n'), 80);
}

TEST(RecordingTest, WhatIsSentNowIsTheWholeGameSoFarAndTheGameGoesOnBeingRecorded) {
  std::vector<Seen> recorded;
  RecordedPanel p(&recorded);
  eng::Engine& e = *p.game.engine;
  std::string& out = p.out;
  eng::Recorder& recorder = p.recorder;
  headless::HeadlessRunner& r = p.runner;
  // Saved between frames at moments that split a finger's touch, a button's click and a run of
  // idle frames.
  for (int i = 0; i < 120; ++i) {
    // Touches start every 20 frames and every third frame is followed by a save, so saves fall
    // right after a press (i = 0), within a touch (i = 21) and right after a lift (i = 42).
    if (i % 20 == 0) r.TouchDown(3, glm::vec2(960, 540));
    if (i % 20 == 2) r.TouchUp(3);
    r.Frame();
    if (i % 3 != 0) continue;
    recorder.SendNow();
    const eng::RecordingRead read = eng::ReadRecording(out);
    ASSERT_EQ(read.error, "") << "after frame " << i + 1;
    // Equal, not nearly so: SendNow must also write out the idle frames still being counted, which
    // the recorder would otherwise hold back.
    EXPECT_EQ(read.recording.frameCount, e.frameCount()) << "after frame " << i + 1;
    EXPECT_EQ(read.recording.length, e.clock().now) << "after frame " << i + 1;
  }
  recorder.End("done");
  // Shows that the button was clicked; without clicks the comparison below would prove little.
  EXPECT_NE(out.find("log \"clicked"), std::string::npos);
  const std::vector<Seen> replayed = Replay(out);
  ASSERT_EQ(replayed.size(), recorded.size());
  for (size_t i = 0; i < recorded.size(); ++i) EXPECT_TRUE(replayed[i] == recorded[i]) << "frame " << i + 1;
}

TEST(RecordingTest, TouchesOutsideWhatAFingerDoesMakeTheRecordingInexact) {
  // A touch seen moving without ever coming down: no eng::Fingers gives one.
  struct Odd final : eng::FrameInput {
    // Runs before the step, when frameCount() is still the number of frames done: 3 means the
    // fourth frame, hence the 4 expected below.
    void Fill(eng::Engine& e, double&) override {
      e.input().ClearTouches();
      if (e.frameCount() == 3) e.input().AddTouch({9, glm::vec2(5, 5), eng::TouchPhase::Moved});
    }
    void AfterFrame(eng::Engine&) override {}
  } odd;
  // The round with false is the control: taps from the runner stay exact, and inexactFrame() then
  // answers 0.
  for (bool strange : {false, true}) {
    std::vector<Seen> seen;
    Game g(&seen);
    eng::Recorder recorder(*g.engine, kStart, [](std::string_view) { return true; });
    g.engine->LoadScene("panel");
    headless::HeadlessRunner r(*g.engine);
    eng::FrameOutput silent;
    for (int i = 0; i < 6; ++i) {
      if (strange) {
        eng::RunFrame(*g.engine, recorder.Around(odd), silent, 0.02);
      } else {
        r.SetFrames([&](eng::FrameInput& in, double s) { eng::RunFrame(*g.engine, recorder.Around(in), silent, s); });
        r.Tap(glm::vec2(100, 100));
      }
    }
    EXPECT_EQ(recorder.inexactFrame(), strange ? 4u : 0u);
  }
}

// A finger seen in one frame and gone in the next without being lifted: no line of the format says
// so (a replay would keep it down), so the recording is inexact from that frame.
TEST(RecordingTest, AFingerThatVanishesWithoutLiftingMakesTheRecordingInexactAtThatFrame) {
  struct Vanishing final : eng::FrameInput {
    void Fill(eng::Engine& e, double&) override {
      e.input().ClearTouches();
      const uint64_t frame = e.frameCount() + 1;
      if (frame == 2) e.input().AddTouch({9, glm::vec2(5, 5), eng::TouchPhase::Began});
      if (frame == 3 || frame == 4) e.input().AddTouch({9, glm::vec2(5, 5), eng::TouchPhase::Stationary});
      // Frame 5: gone, never lifted.
    }
    void AfterFrame(eng::Engine&) override {}
  } vanishing;
  std::vector<Seen> seen;
  Game g(&seen);
  eng::Recorder recorder(*g.engine, kStart, [](std::string_view) { return true; });
  g.engine->LoadScene("panel");
  eng::FrameOutput silent;
  for (int i = 0; i < 4; ++i) eng::RunFrame(*g.engine, recorder.Around(vanishing), silent, 0.02);
  EXPECT_EQ(recorder.inexactFrame(), 0u) << "down and held is what a finger does";
  for (int i = 0; i < 3; ++i) eng::RunFrame(*g.engine, recorder.Around(vanishing), silent, 0.02);
  EXPECT_EQ(recorder.inexactFrame(), 5u);
}

// A text that must be refused, and the whole message expected. Line numbers in messages count from
// 1; where the lack shows only at the end of the text, as with NoScene, the message names no line.
struct Damaged {
  const char* name;
  std::string text;
  std::string error;
};

std::ostream& operator<<(std::ostream& os, const Damaged& d) {
  return os << d.name;
}

class RecordingReadTest : public ::testing::TestWithParam<Damaged> {};

const std::string kHead = "# artillero recording 1\nseed 1\nads none\nscene panel\n";
const std::string kHead2 = "# artillero recording 2\nseed 1\nads none\nscene panel\n";
const std::string kDigestUsage =
    "expected 'digest NAME=HEX ...': words of small letters, each with up to 8 hexadecimal digits";

// A refused text gives no frames at all, not even the good ones ahead of the damage.
TEST_P(RecordingReadTest, IsRefusedWithItsLineAndWhy) {
  const eng::RecordingRead read = eng::ReadRecording(GetParam().text);
  EXPECT_EQ(read.error, GetParam().error);
  EXPECT_TRUE(read.recording.frames.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RecordingReadTest,
    ::testing::Values(
        Damaged{"NotARecording", "wait 1\n",
                "line 1: this is not a recording of the game (its first line would be '# artillero recording 2')"},
        Damaged{"NewerFormat", "# artillero recording 3\n",
                "line 1: the recording is of format 3; this version of the game plays formats 1 to 2"},
        Damaged{"NoSeed", "# artillero recording 1\nads none\nscene panel\nframe 5\n",
                "line 4: the recording has no 'seed' line before its frames"},
        Damaged{"NoScene", "# artillero recording 1\nseed 3\nads test\n", "the recording has no 'scene' line"},
        Damaged{"SeedTwice", kHead + "seed 2\n", "line 5: 'seed' is there twice"},
        Damaged{"SeedNotWhole", "# artillero recording 1\nseed -1\n",
                "line 2: expected 'seed N' with a whole number from 0 to 18446744073709551615"},
        Damaged{"OtherAds", "# artillero recording 1\nads real\n", "line 2: expected 'ads none' or 'ads test'"},
        Damaged{"SettingNotANumber", kHead + "setting SaveFx=on\n",
                "line 5: expected 'setting KEY=VALUE' with a whole number from -2147483648 to 2147483647"},
        Damaged{"SettingPastInt", kHead + "setting SaveFx=2147483648\n",
                "line 5: expected 'setting KEY=VALUE' with a whole number from -2147483648 to 2147483647"},
        Damaged{"SettingAlone", kHead + "setting\n", "line 5: expected 'setting KEY=VALUE'"},
        Damaged{"SettingAfterFrames", kHead + "frame 5\nsetting SaveFx=1\n",
                "line 6: 'setting' belongs before the first frame"},
        Damaged{"FrameTooLong", kHead + "frame 100001\n",
                "line 5: a frame lasts a whole number of microseconds from 0 to 100000"},
        Damaged{"FrameNegative", kHead + "frame -1\n",
                "line 5: a frame lasts a whole number of microseconds from 0 to 100000"},
        Damaged{"FrameFraction", kHead + "frame 16.5\n",
                "line 5: a frame lasts a whole number of microseconds from 0 to 100000"},
        Damaged{"NoFrames", kHead + "frames 0 16667\n",
                "line 5: a count of frames is a whole number from 1 to 360000000"},
        Damaged{"TooManyFrames", kHead + "frames 360000000 1\nframe 1\n",
                "line 6: the recording holds more than 360000000 frames"},
        Damaged{"TooMuchTime", kHead + "frames 100000000 100000\n",
                "line 5: the recording lasts more than 100000 minutes"},
        Damaged{"InputBeforeAFrame", kHead + "down 1 5 5\n",
                "line 5: 'down' comes after a 'frame' line: it belongs to a frame"},
        Damaged{"InputAfterARun", kHead + "frames 3 16667\nback\n",
                "line 6: 'back' belongs to a 'frame' line, and 'frames' lines hold nothing (make the last of them a "
                "'frame' line of its own)"},
        Damaged{"PlaceNotANumber", kHead + "frame 5\ndown 1 nan 5\n",
                "line 6: 'nan' is not a number from -100000 to 100000; expected 'down FINGER X Y'"},
        Damaged{"PlaceFarOff", kHead + "frame 5\ndown 1 5 -1e6\n",
                "line 6: '-1e6' is not a number from -100000 to 100000; expected 'down FINGER X Y'"},
        // Numbers read by the one grammar of the command line and scripts.
        Damaged{"PlaceHexadecimal", kHead + "frame 5\ndown 0 0x10 0\n",
                "line 6: '0x10' is not a number from -100000 to 100000; expected 'down FINGER X Y'"},
        Damaged{"TiltHexadecimalFloat", kHead + "frame 5\ntilt 0x1p-3 0 0\n",
                "line 6: '0x1p-3' is not a number from -16 to 16; expected 'tilt X Y Z'"},
        Damaged{"FrameHexadecimal", kHead + "frame 0x10\n",
                "line 5: a frame lasts a whole number of microseconds from 0 to 100000"},
        Damaged{"SeedHexadecimal", "# artillero recording 1\nseed 0x10\n",
                "line 2: expected 'seed N' with a whole number from 0 to 18446744073709551615"},
        // What a message quotes is escaped and short.
        Damaged{"ItemWithAnEscapeSequence", kHead + "frame 5\n\x1b[2J\n",
                "line 6: unknown item '\\x1b[2J' (items: seed, ads, scene, setting, frame, frames, screen, down, move, "
                "up, tilt, back, display, note, log, digest, summary)"},
        Damaged{"LongNumber", kHead + "frame 5\ndown 0 " + std::string(10000, '1') + "x 0\n",
                "line 6: '" + std::string(80, '1') +
                    "...' is not a number from -100000 to 100000; expected 'down FINGER X Y'"},
        Damaged{"FingerNotWhole", kHead + "frame 5\ndown one 5 5\n",
                "line 6: a finger is a whole number; expected 'down FINGER X Y'"},
        Damaged{"FingerNotDown", kHead + "frame 5\nmove 4 1 1\n", "line 6: finger 4 is not down"},
        Damaged{"FingerLiftedAFrameAgo", kHead + "frame 5\ndown 4 1 1\nframe 5\nup 4\nframe 5\nup 4\n",
                "line 10: finger 4 is not down"},
        Damaged{"FingerTwiceInAFrame", kHead + "frame 5\ndown 4 1 1\nmove 4 2 2\n",
                "line 7: finger 4 already has a line in this frame"},
        Damaged{"TiltPastSixteen", kHead + "frame 5\ntilt 0 17 0\n",
                "line 6: '17' is not a number from -16 to 16; expected 'tilt X Y Z'"},
        Damaged{"NoScreen", kHead + "frame 5\nscreen 0 720\n", "line 6: a screen is wider and higher than 0 pixels"},
        Damaged{"NoPointSize", kHead + "frame 5\nscreen 640 360 0\n",
                "line 6: '0' is not a number of pixels a point spans, above 0 and up to 16; expected 'screen WIDTH "
                "HEIGHT [PIXELS-PER-POINT]'"},
        Damaged{"PointPastSixteen", kHead + "frame 5\nscreen 640 360 17\n",
                "line 6: '17' is not a number of pixels a point spans, above 0 and up to 16; expected 'screen WIDTH "
                "HEIGHT [PIXELS-PER-POINT]'"},
        Damaged{"ScreenOfFourNumbers", kHead + "frame 5\nscreen 640 360 2 2\n",
                "line 6: expected 'screen WIDTH HEIGHT [PIXELS-PER-POINT]'"},
        Damaged{"LogWithoutQuotes", kHead + "frame 5\nlog Continua7\n",
                "line 6: expected 'log \"TEXT\"': the text goes in quotes"},
        Damaged{"QuoteNotClosed", kHead + "frame 5\nlog \"Continua7\n", "line 6: a quoted text is not closed"},
        Damaged{"UnknownEscape", kHead + "frame 5\nlog \"a\\qb\"\n",
                "line 6: a quoted text holds an unknown escape (\\\", \\\\, \\n, \\r, \\t, \\xHH)"},
        Damaged{"ShortHexEscape", kHead + "frame 5\nlog \"\\x4\"\n", "line 6: '\\x' takes two hexadecimal digits"},
        Damaged{"UnknownItem", kHead + "frame 5\ntap btnPlay\n",
                "line 6: unknown item 'tap' (items: seed, ads, scene, setting, frame, frames, screen, down, move, up, "
                "tilt, back, display, note, log, digest, summary)"},
        Damaged{"OtherDisplay", kHead + "frame 5\ndisplay tv\n",
                "line 6: expected 'display none', 'display window' or 'display fullscreen'"},
        Damaged{"NulByte", kHead + std::string("frame 5\0\n", 9), "line 5: the line holds a NUL byte"},
        Damaged{"AfterTheSummary", kHead + "frame 5\nsummary \"x\"\nframe 5\n", "line 7: nothing follows the summary"},
        // Digests: format 2, one in a frame, words with up to eight hexadecimal digits.
        Damaged{"DigestInFormatOne", kHead + "frame 5\ndigest clock=1\n",
                "line 6: 'digest' lines come with format 2 of recordings; this one is of format 1"},
        Damaged{"DigestBeforeAFrame", kHead2 + "digest clock=1\n",
                "line 5: 'digest' comes after a 'frame' line: it belongs to a frame"},
        Damaged{"DigestAfterARun", kHead2 + "frames 2 5\ndigest clock=1\n",
                "line 6: 'digest' belongs to a 'frame' line, and 'frames' lines hold nothing (make the last of them a "
                "'frame' line of its own)"},
        Damaged{"DigestTwiceInAFrame", kHead2 + "frame 5\ndigest clock=1\ndigest clock=1\n",
                "line 7: the frame has a digest already"},
        Damaged{"DigestEmpty", kHead2 + "frame 5\ndigest\n", "line 6: " + kDigestUsage},
        Damaged{"DigestNotHex", kHead2 + "frame 5\ndigest clock=12g4\n", "line 6: " + kDigestUsage},
        Damaged{"DigestTooLong", kHead2 + "frame 5\ndigest clock=123456789\n", "line 6: " + kDigestUsage},
        Damaged{"DigestNoValue", kHead2 + "frame 5\ndigest clock=\n", "line 6: " + kDigestUsage},
        Damaged{"DigestNoName", kHead2 + "frame 5\ndigest =12\n", "line 6: " + kDigestUsage},
        Damaged{"DigestCapitals", kHead2 + "frame 5\ndigest Clock=12\n", "line 6: " + kDigestUsage},
        Damaged{"DigestQuoted", kHead2 + "frame 5\ndigest \"clock=12\"\n", "line 6: " + kDigestUsage},
        Damaged{"DigestNameTwice", kHead2 + "frame 5\ndigest clock=1 clock=2\n",
                "line 6: the digest names 'clock' twice"}),
    [](const ::testing::TestParamInfo<Damaged>& info) { return std::string(info.param.name); });

// A last line that breaks off without its line end is dropped and marks the recording as cut,
// which leaves the two whole frames. A complete summary ends the recording even without a line
// end.
TEST(RecordingEndTest, AHalfWrittenLastLineIsLeftOutAndAFinishedRecordingKept) {
  const std::string frames = kHead + "frame 16667\ndown 1 5 5\nframe 16667\n";
  const eng::RecordingRead cut = eng::ReadRecording(frames + "fra");
  EXPECT_EQ(cut.error, "");
  EXPECT_TRUE(cut.cut);
  EXPECT_EQ(cut.recording.frameCount, 2u);
  EXPECT_FALSE(cut.recording.summary);
  const eng::RecordingRead ended = eng::ReadRecording(frames + "summary \"done\"");
  EXPECT_FALSE(ended.cut);
  EXPECT_EQ(ended.recording.summary, "done");
  // As a text editor may leave it: a byte-order mark and CR LF line ends.
  const eng::RecordingRead edited = eng::ReadRecording(
      "\xEF\xBB\xBF# artillero recording 1\r\nseed 1\r\nads test\r\n"
      "scene panel\r\nframe 5\r\nlog \"a\\x41\\n\"  # ok\r\n");
  EXPECT_EQ(edited.error, "");
  ASSERT_EQ(edited.recording.logs.size(), 1u);
  // The escape \x41 reads as A, and what follows the closing quote is a comment that leaves no
  // trace in the text.
  EXPECT_EQ(edited.recording.logs[0].text, "aA\n");
  EXPECT_EQ(edited.recording.start.ads, "test");
}

// A recording read piece by piece, as it comes from a file, reads as the whole text does, wherever
// the pieces are cut; signs the game never writes read as the grammar says.
TEST(RecordingEndTest, ReadInPiecesItReadsAsWhole) {
  std::vector<Seen> seen;
  const std::string text = RecordAGame(seen);
  for (const std::string& whole :
       {text, text.substr(0, text.size() - 9), kHead + "frame +5\ndown +3 +1.5 .5\n", kHead + "frame 5\nfly\n"}) {
    const eng::RecordingRead once = eng::ReadRecording(whole);
    for (size_t piece : {size_t{1}, size_t{2}, size_t{7}, size_t{64}, size_t{4096}}) {
      eng::RecordingReader reader;
      for (size_t at = 0; at < whole.size(); at += piece) reader.Feed(std::string_view(whole).substr(at, piece));
      const eng::RecordingRead read = reader.Finish();
      EXPECT_EQ(read.error, once.error) << piece;
      EXPECT_EQ(read.cut, once.cut) << piece;
      EXPECT_EQ(read.recording.frameCount, once.recording.frameCount) << piece;
      EXPECT_EQ(read.recording.length, once.recording.length) << piece;
      EXPECT_EQ(read.recording.items.size(), once.recording.items.size()) << piece;
      EXPECT_EQ(read.recording.logs.size(), once.recording.logs.size()) << piece;
      EXPECT_EQ(read.recording.summary, once.recording.summary) << piece;
    }
  }
  const eng::RecordingRead plus = eng::ReadRecording(kHead + "frame +5\ndown +3 +1.5 .5\n");
  ASSERT_EQ(plus.error, "");
  ASSERT_EQ(plus.recording.items.size(), 1u);
  EXPECT_EQ(plus.recording.items[0].finger, 3);
  EXPECT_EQ(plus.recording.items[0].value, glm::vec3(1.5f, 0.5f, 0));
}

// A recording edited by hand, or played by a game that has changed, plays differently: the first
// difference is reported with its frame and its line in the text.
TEST(ReplayerTest, TheFirstDifferenceIsReportedWithItsFrameAndLine) {
  std::vector<Seen> recorded;
  const std::string text = RecordAGame(recorded);
  // The number of the line at a place in a text.
  auto lineAt = [](const std::string& within, size_t at) {
    return static_cast<uint32_t>(std::count(within.begin(), within.begin() + static_cast<long>(at), '\n') + 1);
  };
  const std::string tap = "down 100 960 540  # btnPlay\n";
  const size_t tapAt = text.find(tap);
  ASSERT_NE(tapAt, std::string::npos) << text;
  const size_t clicked = text.find("log \"clicked", tapAt);
  const std::string clickedLine = text.substr(clicked, text.find('\n', clicked) + 1 - clicked);
  const std::string wrote = clickedLine.substr(4, clickedLine.size() - 5);  // in quotes, as written
  const size_t up = text.find("up 100\n", tapAt);
  std::string noTap = text;
  noTap.erase(up, 7);
  noTap.erase(tapAt, tap.size());
  std::string noLog = text;
  noLog.erase(clicked, clickedLine.size());
  std::string extraLog = text;
  extraLog.insert(clicked, "log \"a line this game does not write\"\n");
  std::string otherLog = text;
  otherLog.replace(clicked, clickedLine.size(), "log \"clicked 7\"\n");
  struct Case {
    const char* name;
    const std::string& edited;
    std::string what;
    uint32_t line;
  };
  const Case cases[] = {
      {"a tap taken out", noTap, "the recording has " + wrote + ", which the replay did not write",
       lineAt(noTap, noTap.find(clickedLine))},
      // Reported at the frame's own line, just before its "up".
      {"a line taken out", noLog, "the replay wrote " + wrote + ", which the recording does not have in this frame",
       lineAt(noLog, up) - 1},
      {"a line put in", extraLog,
       "the recording has \"a line this game does not write\" where the replay wrote " + wrote,
       lineAt(extraLog, clicked)},
      {"a line changed", otherLog, "the recording has \"clicked 7\" where the replay wrote " + wrote,
       lineAt(otherLog, clicked)},
  };
  for (const Case& c : cases) {
    std::optional<eng::Replayer::Divergence> d;
    Replay(c.edited, &d);
    ASSERT_TRUE(d) << c.name;
    ASSERT_TRUE(d) << c.name;
    EXPECT_EQ(d->what, c.what) << c.name;
    EXPECT_EQ(d->line, c.line) << c.name;
    // The click is written in the frame its finger lifts: the one after the tap's.
    EXPECT_EQ(d->frame, 32u) << c.name;
  }
}

// ---- Digests of the state ----

// A panel game recorded with the engine's digest: a tap, then the knob dragged about for a few
// seconds; the recording and the positions the knob was dragged to.
struct DigestedGame {
  std::string text;
  std::vector<Seen> seen;
};

DigestedGame RecordWithDigests() {
  DigestedGame out;
  RecordedPanel p(&out.seen);
  eng::Engine& e = *p.game.engine;
  p.recorder.SetDigest([&e] { return eng::EngineDigest(e); });
  headless::HeadlessRunner& r = p.runner;
  r.Advance(0.3);
  r.Tap(glm::vec2(960, 540));
  glm::vec2 stick;
  EXPECT_TRUE(eng::ScreenPointOf(*e.world().Find("Stick"), e.input().screenSize(), stick));
  r.TouchDown(7, stick);
  r.Frame();
  for (int i = 0; i < 200; ++i) {
    r.TouchMove(7, stick + glm::vec2(static_cast<float>(i % 50), 0.0f));
    r.Frame();
  }
  r.TouchUp(7);
  r.Advance(1.5);
  p.recorder.End("done");
  out.text = p.out;
  return out;
}

// Plays a recording back with the engine's digest; the first difference.
std::optional<eng::Replayer::Divergence> ReplayWithDigests(const std::string& text) {
  std::vector<Seen> seen;
  const eng::RecordingRead read = eng::ReadRecording(text);
  EXPECT_EQ(read.error, "");
  Game g(&seen, read.recording.start.seed);
  eng::Engine& e = *g.engine;
  eng::Replayer replayer(e, read.recording);
  replayer.SetDigest([&e] { return eng::EngineDigest(e); });
  e.LoadScene(read.recording.start.scene);
  eng::FrameOutput silent;
  while (!replayer.finished()) eng::RunFrame(e, replayer, silent, 0.5);
  replayer.Finish();
  return replayer.divergence();
}

TEST(DigestTest, EachPartSumsUpItsOwnPartOfTheState) {
  std::vector<Seen> seen;
  Game g(&seen);
  eng::Engine& e = *g.engine;
  e.LoadScene("panel");
  const auto part = [&](const char* name) {
    for (const eng::DigestPart& p : eng::EngineDigest(e)) {
      if (p.name == name) return p.value;
    }
    ADD_FAILURE() << "no part " << name;
    return 0u;
  };
  const auto parts = [&] {
    std::vector<uint32_t> v;
    for (const eng::DigestPart& p : eng::EngineDigest(e)) v.push_back(p.value);
    return v;
  };
  ASSERT_EQ(eng::DigestText(eng::EngineDigest(e)).substr(0, 6), "clock=");
  const std::vector<uint32_t> first = parts();
  EXPECT_EQ(parts(), first) << "reading it changes nothing";
  // What changes each part, and only it.
  struct Change {
    const char* part;
    std::function<void()> change;
  };
  const Change changes[] = {
      {"random", [&] { e.random().Next(); }},
      {"moving",
       [&] {
         e.world().Find("btnPlay")->SetLocalPosition({1.0f, 0.0f, 0.0f});
       }},
      {"moving",
       [&] {
         e.world().Find("btnPlay")->SetLocalEuler({0.0f, 0.0f, 5.0f});
       }},
  };
  for (const Change& c : changes) {
    const std::vector<uint32_t> before = parts();
    const uint32_t was = part(c.part);
    c.change();
    EXPECT_NE(part(c.part), was) << c.part;
    const std::vector<uint32_t> after = parts();
    size_t differ = 0;
    for (size_t i = 0; i < after.size(); ++i) differ += after[i] != before[i];
    EXPECT_EQ(differ, 1u) << c.part;
  }
  // An object switched off: one fewer, and its place no longer counts.
  const uint32_t objects = part("objects");
  e.world().Find("Witness")->SetActive(false);
  EXPECT_EQ(part("objects"), objects - 1);
  const uint32_t clock = part("clock");
  eng::FrameOutput silent;
  headless::HeadlessRunner r(e);
  r.Frame();
  EXPECT_NE(part("clock"), clock);
}

TEST(DigestTest, ARecordingHoldsOneAfterAFrameEachSecondAndItsOwnReplayMatchesThemAll) {
  const DigestedGame game = RecordWithDigests();
  const eng::RecordingRead read = eng::ReadRecording(game.text);
  ASSERT_EQ(read.error, "") << game.text;
  EXPECT_EQ(read.recording.format, 2);
  EXPECT_EQ(game.text.rfind("# artillero recording 2\n", 0), 0u);
  // 0.3 + 2 frames + 201 frames + 1.5 s of 1/60 s: a little over five seconds.
  ASSERT_EQ(read.recording.digests.size(), 5u) << game.text;
  for (size_t i = 0; i < read.recording.digests.size(); ++i) {
    const eng::Recording::DigestAt& d = read.recording.digests[i];
    // The frame that reached each whole second.
    EXPECT_EQ(d.frame, static_cast<uint64_t>(std::ceil((static_cast<double>(i) + 1.0) * 1e6 / 16667.0))) << i;
    ASSERT_EQ(d.parts.size(), 4u);
    EXPECT_EQ(d.parts[0].first, "clock");
    EXPECT_EQ(d.parts[3].first, "moving");
  }
  EXPECT_EQ(ReplayWithDigests(game.text), std::nullopt);
}

// The knob dragged elsewhere in one frame writes no line: the digest after that frame finds it, at
// its own frame and line, naming the part that differs. (Here what follows the finger goes back in
// the next frame, so only the digest of that frame can see it.)
TEST(DigestTest, AnInputChangedWithNoLineToShowItIsFoundByTheDigestAfterIt) {
  const DigestedGame game = RecordWithDigests();
  const eng::RecordingRead read = eng::ReadRecording(game.text);
  ASSERT_EQ(read.error, "");
  // The second digest after a frame whose knob moved, and the one before it.
  const eng::Recording::DigestAt* at = nullptr;
  const eng::Recording::DigestAt* before = nullptr;
  size_t move = std::string::npos;
  for (const eng::Recording::DigestAt& d : read.recording.digests) {
    size_t lineStart = 0;
    for (uint32_t n = 1; n < d.line; ++n) lineStart = game.text.find('\n', lineStart) + 1;
    const size_t frameLine = game.text.rfind("\nframe ", lineStart);
    const size_t found = game.text.find("\nmove 7 ", frameLine);
    if (found < lineStart && before) {
      at = &d;
      move = found + 1;
      break;
    }
    before = &d;
  }
  ASSERT_NE(at, nullptr) << game.text;
  ASSERT_NE(before, nullptr);
  std::string edited = game.text;
  edited.replace(move, edited.find('\n', move) - move, "move 7 0 0");
  const auto d = ReplayWithDigests(edited);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->frame, at->frame);
  EXPECT_EQ(d->line, at->line);
  EXPECT_EQ(d->what,
            "the digest of the game's state differs in moving (the positions and angles of what moves); the "
            "digest before, at frame " +
                std::to_string(before->frame) + ", was the same");
  // Without digests only the lines are compared, and they are the same.
  std::optional<eng::Replayer::Divergence> lines;
  Replay(edited, &lines);
  EXPECT_FALSE(lines);
}

// A recording of the format before digests plays as it did: compared by its lines.
TEST(DigestTest, ARecordingWithoutDigestsIsComparedByItsLines) {
  std::vector<Seen> recorded;
  std::string old = RecordAGame(recorded);
  ASSERT_EQ(old.rfind("# artillero recording 2\n", 0), 0u);
  old.replace(0, 24, "# artillero recording 1\n");
  ASSERT_EQ(old.find("\ndigest "), std::string::npos) << "recorded without a digest";
  const eng::RecordingRead read = eng::ReadRecording(old);
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(read.recording.format, 1);
  EXPECT_EQ(ReplayWithDigests(old), std::nullopt);
  // A line taken out is still found.
  const size_t clicked = old.find("log \"clicked");
  ASSERT_NE(clicked, std::string::npos);
  std::string edited = old;
  edited.erase(clicked, old.find('\n', clicked) + 1 - clicked);
  const auto d = ReplayWithDigests(edited);
  ASSERT_TRUE(d);
  EXPECT_NE(d->what.find("which the recording does not have in this frame"), std::string::npos) << d->what;
}

// A line of the recording the replay does not write is quoted short in the message, however long
// it is, and its control bytes escaped.
TEST(ReplayerTest, TheDifferenceQuotesALongLineShort) {
  std::vector<Seen> recorded;
  std::string text = RecordAGame(recorded);
  const size_t clicked = text.find("log \"clicked");
  ASSERT_NE(clicked, std::string::npos);
  text.insert(clicked, "log \"\\x1b[2J" + std::string(1'000'000, 'x') + "\"\n");
  std::optional<eng::Replayer::Divergence> d;
  Replay(text, &d);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->what.rfind(
                "the recording has \"\\x1b[2J" + std::string(76, 'x') + "\"... where the replay wrote \"clicked", 0),
            0u)
      << d->what.substr(0, 300);
  EXPECT_LT(d->what.size(), 300u);
}

}  // namespace
