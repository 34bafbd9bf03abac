/*
 * Follows a script of timed inputs from text to game: ParseScript turns text into actions or an
 * error naming the line, ReadScriptFile and ReadTextPieces fetch text from files and pipes, and
 * RunScript plays the actions on a HeadlessRunner. The parse and file tests need no engine. The
 * run tests share a fixture whose scene holds btnPlay and whose frames last 0.02 s, so they can
 * state exact frame numbers; SameFrameTest adds a second button and a joystick to it. Malformed
 * text and out-of-range numbers fail in the parser, while unknown controls or scenes and points
 * off the screen fail only when their line runs.
 */
#include <gtest/gtest.h>

#include "app/Script.h"
#include "app/ScriptRunner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Panel.h"
#include "TempFolder.h"
#include "app/Session.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/TimedLine.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

TEST(ScriptParseTest, BadLinesGetTheirNumberAndAClearMessage) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"wait 1\nfly away\n",
       "line 2: unknown action 'fly' (actions: wait, at, tap, press, release, knob, tilt, touch, back, scene, call, "
       "show)"},
      {"show now\n", "line 1: expected 'show'"},
      {"tap btnPlay; show\n",
       "line 1: 'show' cannot share a line; only inputs happen in one frame (tap, press, release, knob, tilt, touch, "
       "back)"},
      {"# start\n\ntap\n", "line 3: expected 'tap CONTROL'"},
      {"wait soon", "line 1: 'soon' is not a number; expected 'wait SECONDS'"},
      {"knob 2 0", "line 1: knob deflection must be between -1 and 1"},
      {"wait -1", "line 1: time cannot be negative"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::ParseScript(c.text).error, c.error);
  const auto ok = app::ParseScript("at 2  # comment\ntap btnPlay\nknob release\ntilt 0 0 -1\n");
  EXPECT_EQ(ok.error, "");
  ASSERT_EQ(ok.actions.size(), 4u);
  EXPECT_EQ(ok.actions[1].name, "btnPlay");
  // `knob release` gets a kind of its own, so letting go is not confused with a deflection of 0 0.
  EXPECT_EQ(ok.actions[2].kind, app::ScriptAction::Kind::KnobRelease);
}

TEST(ScriptParseTest, NumbersOutsideTheirBoundsAndNulBytesAreErrorsWithTheLine) {
  struct Case {
    const char* name;
    // A std::string with an explicit length, because a C string would end at the first NUL and
    // hide the bytes under test. The 19 bytes of the first such case run through `junk`, leaving
    // out the last newline; the 6 of the second take in its newline.
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"wait nan", "wait nan", "line 1: 'nan' is not a number; expected 'wait SECONDS'"},
      {"wait inf", "wait 1\nwait inf", "line 2: 'inf' is not a number; expected 'wait SECONDS'"},
      {"at far", "at 1e12", "line 1: time must be at most 6000000 seconds"},
      {"wait past a float", "wait 1e39", "line 1: '1e39' is not a number; expected 'wait SECONDS'"},
      {"touch past a float", "touch 5 -1e39",
       "line 1: '-1e39' is not a number; expected 'touch X Y (reference pixels)'"},
      {"knob nan", "knob nan 0", "line 1: 'nan' is not a number; expected 'knob X Y (each -1..1) or knob release'"},
      {"knob far", "knob 0 -1.5", "line 1: knob deflection must be between -1 and 1"},
      {"touch inf", "touch inf 5", "line 1: 'inf' is not a number; expected 'touch X Y (reference pixels)'"},
      {"tilt nan", "tilt 0 nan 0", "line 1: 'nan' is not a number; expected 'tilt X Y Z'"},
      {"tilt far", "tilt 0 0 -17", "line 1: tilt must be between -16 and 16 on each axis (units of gravity)"},
      {"nul in a number", std::string("wait 1\nwait 2\0 junk\n", 19), "line 2: the line holds a NUL byte"},
      {"nul in a comment", std::string("# a\0b\n", 6), "line 1: the line holds a NUL byte"},
  };
  for (const Case& c : cases) {
    const auto parsed = app::ParseScript(c.text);
    EXPECT_EQ(parsed.error, c.error) << c.name;
    // One bad line voids the whole script: `wait 1` before `wait inf` is valid, yet no action
    // comes back, so a caller cannot run the first half of a broken script.
    EXPECT_TRUE(parsed.actions.empty()) << c.name;
  }
  // The limits themselves are accepted: 6000000 seconds, both corners of the 1920 by 1080
  // reference screen, 16 and -16 for tilt, -1 and 1 for the knob.
  const auto edges = app::ParseScript("wait 6000000\ntouch 1920 1080\ntouch 0 0\ntilt 16 -16 0\nknob -1 1\n");
  EXPECT_EQ(edges.error, "");
  EXPECT_EQ(edges.actions.size(), 5u);
}

// A script's numbers read by the grammar of the command line and recordings; a byte-order mark
// at the start, as some editors write, is read past; a message quotes a bad word escaped and short.
TEST(ScriptParseTest, NumbersHaveOneGrammarAByteOrderMarkIsReadPast) {
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  };
  // The quoted word is what differs between the failing cases. Control bytes are spelled out, so
  // byte 0x1b shows as the four characters `\x1b`; the bytes of a misplaced byte-order mark pass
  // through unchanged; and of 100000 sevens only the first kQuotedAtMost are kept, followed by
  // dots.
  const Case cases[] = {
      {"hexadecimal wait", "wait 0x10", "line 1: '0x10' is not a number; expected 'wait SECONDS'"},
      {"hexadecimal float", "wait 0x1p-3", "line 1: '0x1p-3' is not a number; expected 'wait SECONDS'"},
      {"hexadecimal knob", "knob 0x0 0",
       "line 1: '0x0' is not a number; expected 'knob X Y (each -1..1) or knob release'"},
      {"signs and fractions", "wait +.5\nknob -0.25 1.\ntilt 0 0 -1e0\n", ""},
      {"byte-order mark", "\xEF\xBB\xBFwait 1\ntap btnPlay\n", ""},
      {"byte-order mark on a later line", "wait 1\n\xEF\xBB\xBFwait 1\n",
       "line 2: unknown action '\xEF\xBB\xBFwait' (actions: wait, at, tap, press, release, knob, tilt, touch, back, "
       "scene, call, show)"},
      {"escape sequence", "\x1b[2Jwait 1",
       "line 1: unknown action '\\x1b[2Jwait' (actions: wait, at, tap, press, "
       "release, knob, tilt, touch, back, scene, call, show)"},
      {"bell in a number", "wait 1\a", "line 1: '1\\x07' is not a number; expected 'wait SECONDS'"},
      {"a long word", "wait " + std::string(100000, '7') + "x",
       "line 1: '" + std::string(eng::kQuotedAtMost, '7') + "...' is not a number; expected 'wait SECONDS'"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::ParseScript(c.text).error, c.error) << c.name;
  const auto marked = app::ParseScript("\xEF\xBB\xBFwait 1\ntap btnPlay\n");
  ASSERT_EQ(marked.actions.size(), 2u);
  // The mark must not stick to the first word, or `wait` would be an unknown action, as it is on a
  // later line.
  EXPECT_EQ(marked.actions[0].kind, app::ScriptAction::Kind::Wait);
  EXPECT_EQ(marked.actions[0].value.x, 1.0f);
  // The trailing underscore is needed because `signed` is a C++ keyword.
  const auto signed_ = app::ParseScript("wait +.5\nknob -0.25 1.\n");
  ASSERT_EQ(signed_.actions.size(), 2u);
  EXPECT_EQ(signed_.actions[0].value.x, 0.5f);
  EXPECT_EQ(signed_.actions[1].value.x, -0.25f);
}

TEST(ScriptFileTest, FoldersDevicesAndEndlessFilesAreRefusedPipesAreRead) {
  TempFolder folder;
  std::string text;
  EXPECT_EQ(app::ReadScriptFile(folder.path().string(), text), "the script is a folder, not a file");
  // /dev/zero never reaches an end, so it has to be refused for its kind; the size limit would
  // only stop it after reading.
  EXPECT_EQ(app::ReadScriptFile("/dev/zero", text), "the script is a device, not a file");
  EXPECT_EQ(app::ReadScriptFile(folder / "none.txt", text), "cannot read the script (No such file or directory)");
  const std::string big = folder / "big.txt";
  // One byte over the limit, the smallest size that must be refused.
  TempFolder::Write(big, std::string(app::kMaxScriptBytes + 1, '#'));
  EXPECT_EQ(app::ReadScriptFile(big, text), "the script is larger than 1 MB; a script is a list of timed actions");
  TempFolder::Write(big, "wait 1\n");
  EXPECT_EQ(app::ReadScriptFile(big, text), "");
  EXPECT_EQ(text, "wait 1\n");
  // A pipe with a writer, as a shell's process substitution gives.
  const std::string fifo = folder / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a pipe for writing blocks until a reader opens it, so the writer needs its own thread;
  // on this one the test would hang before reaching ReadScriptFile.
  std::thread writer([&] { TempFolder::Write(fifo, "tap btnPlay\n"); });
  EXPECT_EQ(app::ReadScriptFile(fifo, text), "");
  writer.join();
  // The text is replaced, not appended to: it still held `wait 1` from the read before.
  EXPECT_EQ(text, "tap btnPlay\n");
}

// A pipe is read as a shell hands it over, but one nobody writes into is refused after a while, not
// waited on for ever; a file too large is refused before a byte of it is read.
TEST(ScriptFileTest, APipeNobodyWritesIsRefusedAFileTooLargeIsNotRead) {
  TempFolder folder;
  const std::string fifo = folder / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int pieces = 0;
  // Counts the pieces handed over and returns true for each, so the count alone tells whether
  // anything was read.
  auto count = [&](std::string_view) { return ++pieces > 0; };
  const auto start = std::chrono::steady_clock::now();
  // The last argument is the patience in milliseconds: 200 gives the 0.2 s of the message. An
  // empty hint adds nothing to it.
  EXPECT_EQ(app::ReadTextPieces(fifo, "the script", app::kMaxScriptBytes, "", count, 200),
            "nobody writes into the script (a pipe silent for 0.2 s); start its writer first, or give a file");
  // Far above the 200 ms allowed, so a slow machine still passes.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // A writer that came and went before the reading began leaves what it wrote.
  std::string text;
  std::thread writer([&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    (void)!::write(fd, "wait 2\n", 7);
    ::close(fd);
  });
  // With O_NONBLOCK this open returns at once though no writer is there yet. The descriptor must
  // stay open until the read is done, because a pipe drops its unread bytes when its last end
  // closes.
  const int held = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // lets the writer in and out
  // Joined before the read, so the writer's end is already closed and only the 7 bytes it left are
  // in the pipe.
  writer.join();
  EXPECT_EQ(app::ReadScriptFile(fifo, text), "");
  ::close(held);
  EXPECT_EQ(text, "wait 2\n");
  const std::string big = folder / "big.txt";
  TempFolder::Write(big, "wait 1\n");
  // Grows the file to one byte over the limit without writing that much; the size alone must be
  // enough to refuse it.
  std::filesystem::resize_file(big, app::kMaxScriptBytes + 1);
  pieces = 0;
  EXPECT_EQ(app::ReadTextPieces(big, "the script", app::kMaxScriptBytes, "a script is a list", count),
            "the script is larger than 1 MB; a script is a list");
  EXPECT_EQ(pieces, 0) << "it was read before it was refused";
}

// An engine with a one-button scene and a runner that steps it by 0.02 s, 50 frames a second. The
// scene is built when the constructor ends, so tests and derived fixtures can look up btnPlay
// before any frame has run.
class ScriptRunTest : public ::testing::Test {
 protected:
  ScriptRunTest() : runner(engine, 0.02) {
    engine.log().SetEcho(false);
    engine.scenes().Add("panel", [this](eng::World& w) {
      panel::Button(w, panel::Canvas(w), "btnPlay").clicked.push_back([this] { ++clicks; });
    });
    engine.LoadScene("panel");
  }
  // Declared before the runner, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  eng::Engine engine;
  headless::HeadlessRunner runner;
  int clicks = 0;
  // Clicks on buttons that no finger should reach; stays 0 in a correct run.
  int stray = 0;
};

TEST_F(ScriptRunTest, TapsAreRoutedSoLockedControlsDoNotReactButCallsDo) {
  auto run = [&](const char* text) { return app::RunScript(runner, app::ParseScript(text).actions); };
  EXPECT_EQ(run("tap btnPlay\n"), "");
  EXPECT_EQ(clicks, 1);
  // Locks the button: the tap still runs without an error but clicks nothing, while `call` skips
  // the finger and clicks it, taking the count from 1 to 2.
  engine.world().Find("btnPlay")->Get<eng::UiButton>()->interactable = false;
  EXPECT_EQ(run("wait 1\ntap btnPlay\n"), "");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(run("call btnPlay\n"), "");
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(run("wait 1\ntap btnNowhere\n"), "line 2: there is no control named 'btnNowhere'");
  EXPECT_EQ(run("scene atlantis\n"), "line 1: there is no scene named 'atlantis'");
  EXPECT_EQ(run("at 10\n"), "");
  // `at` counts from the start of the engine, not of the script: the earlier runs had already used
  // over 2 seconds, and the clock still stops at 10, give or take one frame of 0.02.
  EXPECT_NEAR(engine.clock().sinceStart(), 10.0, 0.021);
}

// No finger reaches a hidden control or one parked off the screen: a script that asks for one stops
// there, and nothing else on the screen is touched in its place.
TEST_F(ScriptRunTest, ATapOfAControlNotOnTheScreenStopsTheRunAtItsLine) {
  eng::World& w = engine.world();
  eng::Object& canvas = *w.Find("Canvas");
  // Adds a 200 by 100 button under the canvas that counts its clicks in `stray`, so a finger that
  // lands on it is noticed.
  auto hidden = [&](const char* name, glm::vec3 at, bool active) {
    auto& b = w.Create(name, &canvas);
    b.Add<eng::RectBox>(glm::vec2(200, 100));
    b.Add<eng::UiImage>();
    b.Add<eng::UiButton>().clicked.push_back([this] { ++stray; });
    b.SetLocalPosition(at);
    b.SetActive(active);
  };
  hidden("btnSalir", {0, 0, 0}, false);      // a hidden menu's button, right over btnPlay
  hidden("btnAparcado", {0, 900, 0}, true);  // parked above the screen, as menus wait to slide in
  auto run = [&](const char* text) { return app::RunScript(runner, app::ParseScript(text).actions); };
  const std::string notOnScreen = "' is not on the screen (hidden, or moved off it), so no finger can reach it";
  EXPECT_EQ(run("wait 1\ntap btnSalir\n"), "line 2: 'btnSalir" + notOnScreen);
  EXPECT_EQ(run("tap btnAparcado\n"), "line 1: 'btnAparcado" + notOnScreen);
  EXPECT_EQ(run("wait 1\nwait 1\npress btnAparcado\n"), "line 3: 'btnAparcado" + notOnScreen);
  // The parser takes this point; it is the run that refuses it, since y 1500 is past 1080.
  EXPECT_EQ(run("touch 960 1500\n"),
            "line 1: that point is off the screen (x 0..1920, y 0..1080), so no finger can touch it");
  EXPECT_EQ(stray, 0);
  EXPECT_EQ(clicks, 0) << "nothing under a hidden control is touched instead";
}

// `show` writes what the screen shows between frames, as the last frame left it: the front end's
// line, after the game's own of that frame, and one more frame runs for nothing.
TEST_F(ScriptRunTest, ShowWritesTheLineItIsGivenBetweenFrames) {
  engine.log().Keep(true);
  std::vector<uint64_t> frames;
  // Called once for each `show` that runs; the text it returns goes into the log.
  const app::ShowLine show = [&] {
    frames.push_back(engine.frameCount());
    return "shown: at frame " + std::to_string(engine.frameCount());
  };
  EXPECT_EQ(app::RunScript(runner, app::ParseScript("wait 0.1\nshow\nshow\ntap btnPlay\nshow\n").actions, 1e12, show),
            "");
  // 0.1 s at 0.02 a frame is 5 frames. The second `show` still sees 5, as showing advances
  // nothing, and the tap brings the count to 7.
  EXPECT_EQ(frames, (std::vector<uint64_t>{5, 5, 7}));  // a tap is two frames
  EXPECT_TRUE(engine.log().Contains("shown: at frame 5"));
  EXPECT_EQ(app::RunScript(runner, app::ParseScript("wait 1\nshow\n").actions),
            "line 2: 'show' reads the game's "
            "screen, and this run has none to read");
  // A game that quit still shows its last frame; nothing else runs.
  engine.Quit();
  frames.clear();
  EXPECT_EQ(app::RunScript(runner, app::ParseScript("show\ntap btnPlay\nshow\n").actions, 1e12, show), "");
  EXPECT_EQ(frames.size(), 1u);
  // The one click is from the first script; the tap after Quit did nothing.
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRunTest, TheTimeBoundStopsAScript) {
  const auto actions = app::ParseScript("wait 30\ntap btnPlay\nwait 30\n").actions;
  // Reaching the bound is a normal end, not an error: the run stops inside the first wait, after
  // 12 of its 30 seconds.
  EXPECT_EQ(app::RunScript(runner, actions, 12.0), "");
  EXPECT_NEAR(engine.clock().sinceStart(), 12.0, 0.021);
  EXPECT_EQ(clicks, 0);  // the tap came after the bound
}

}  // namespace

namespace {

TEST(ScriptParseTest, InputsSeparatedBySemicolonsShareAFrame) {
  const auto ok = app::ParseScript("knob 1 0.5; press BtnDisparo  # aim and fire\ntap a; tap a;touch 5 5\nwait 1\n");
  ASSERT_EQ(ok.error, "");
  std::vector<bool> shared;
  for (const auto& a : ok.actions) shared.push_back(a.sameFrame);
  EXPECT_EQ(shared, (std::vector<bool>{false, true, false, true, true, false}));
  EXPECT_EQ(ok.actions[2].line, 2);
  EXPECT_EQ(ok.actions[4].kind, app::ScriptAction::Kind::Touch);
  struct Case {
    const char* text;
    const char* error;
  };
  // These checks need no game: `a` names no real control. One name may be tapped twice on a line,
  // but not pressed and released there.
  const Case cases[] = {
      {"tap a; wait 1",
       "line 1: 'wait' cannot share a line; only inputs happen in one frame (tap, press, release, knob, tilt, touch, "
       "back)"},
      {"scene juego; tap a",
       "line 1: 'scene' cannot share a line; only inputs happen in one frame (tap, press, release, knob, tilt, touch, "
       "back)"},
      {"knob 1 0; knob release", "line 1: the knob has one finger: it appears once on a line"},
      {"wait 1\npress a; release a", "line 2: 'a' is pressed or released twice on one line"},
      {"tap a;", "line 1: an empty action beside ';'"},
      {"tap a; ;tap b", "line 1: an empty action beside ';'"},
      {"tap a; fly",
       "line 1: unknown action 'fly' (actions: wait, at, tap, press, release, knob, tilt, touch, back, "
       "scene, call, show)"},
      {"tap a; knob 3 0", "line 1: knob deflection must be between -1 and 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::ParseScript(c.text).error, c.error) << c.text;
}

// A control that notes the frames its presses and clicks come in.
class SameFrameTest : public ScriptRunTest {
 protected:
  // The base constructor has already loaded the panel, so both lookups find their objects. The
  // pointers are borrowed from the world and hold only while this scene stays loaded.
  SameFrameTest() {
    eng::World& w = engine.world();
    other = &panel::Button(w, *w.Find("Canvas"), "btnOther", glm::vec2(500, 0));
    play = w.Find("btnPlay")->Get<eng::UiButton>();
    // `pressed` fires when the finger goes down and `clicked` when it lifts, so this records the
    // first frame of a tap.
    play->pressed.push_back([this] { presses.push_back(engine.frameCount()); });
    joystick = &panel::Stick(w, *w.Find("Canvas"), glm::vec2(-600, -300));
  }
  std::string Run(const char* text) { return app::RunScript(runner, app::ParseScript(text).actions); }

  eng::UiButton* play = nullptr;
  eng::UiButton* other = nullptr;
  eng::Joystick* joystick = nullptr;
  std::vector<uint64_t> presses;  // frames
};

TEST_F(SameFrameTest, TwoFingersTapOneButtonInOneFrame) {
  const uint64_t start = engine.frameCount();
  EXPECT_EQ(Run("tap btnPlay; tap btnPlay\n"), "");
  EXPECT_EQ(presses, (std::vector<uint64_t>{start + 1, start + 1}));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(engine.frameCount(), start + 2) << "down in one frame, up in the next";
  presses.clear();
  EXPECT_EQ(Run("tap btnPlay\ntap btnPlay\n"), "");
  // The first script ended at start + 2. The next tap is down at + 3 and up at + 4, so the second
  // goes down at + 5.
  EXPECT_EQ(presses, (std::vector<uint64_t>{start + 3, start + 5})) << "a line each: a frame apart";
}

TEST_F(SameFrameTest, TheKnobAndHeldButtonsComeTogetherEachPressWithAFingerOfItsOwn) {
  other->pressed.push_back([this] { presses.push_back(engine.frameCount()); });
  EXPECT_EQ(Run("knob 1 0; press btnPlay; press btnOther\nrelease btnOther\n"), "");
  // The script has ended with the knob never released: the end of a run lifts no finger, and the
  // next run starts with them still down.
  EXPECT_TRUE(joystick->dragging());
  EXPECT_FLOAT_EQ(joystick->value.x, 1.0f);
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0], presses[1]);
  EXPECT_TRUE(play->held()) << "its own finger still holds it";
  EXPECT_FALSE(other->held());
  // Whether a button is held is known only while running, so the parser accepts this line and the
  // run stops at it.
  EXPECT_EQ(Run("wait 1\nrelease btnOther\n"), "line 2: 'btnOther' is not held (press it first)");
}

TEST_F(SameFrameTest, WhatIsHeldIsLetGoTogether) {
  EXPECT_EQ(Run("press btnPlay; knob 0 1\nwait 0.1\nrelease btnPlay; knob release\n"), "");
  EXPECT_FALSE(play->held());
  EXPECT_FALSE(joystick->dragging());
  EXPECT_EQ(clicks, 1) << "a held button lifted over itself clicks";
}

TEST_F(ScriptRunTest, LogTimesShowTheGameTimeAndTheFrameOfEachLine) {
  engine.world().Find("btnPlay")->Get<eng::UiButton>()->clicked.push_back([this] { engine.log().Write("clicked"); });
  char* text = nullptr;
  size_t size = 0;
  // A stream that writes into memory it allocates itself. `text` and `size` are only valid after a
  // flush or close, hence the fclose before the comparison, and the buffer must be released with
  // free.
  std::FILE* out = open_memstream(&text, &size);
  ASSERT_NE(out, nullptr);
  engine.log().SetSink(app::PrintLines(engine, true, out));
  engine.log().Write("before any frame");
  // The bound of 1.0 cuts the 100-second wait short, which leaves the engine at frame 50.
  EXPECT_EQ(app::RunScript(runner, app::ParseScript("wait 0.04\ntap btnPlay\nwait 100\n").actions, 1.0), "");
  engine.log().SetSink(app::PrintLines(engine, false, out));
  engine.log().Write("plain");
  std::fclose(out);
  // Two frames of waiting, then the tap goes down in frame 3 and up in frame 4, where the click is
  // logged: 4 times 0.02 is 0.080. The last line has no prefix because the second sink was made
  // with false.
  EXPECT_EQ(std::string(text, size), "[0.000 0] before any frame\n[0.080 4] clicked\nplain\n");
  std::free(text);
  EXPECT_EQ(eng::TimedLine(engine, "x"), "[1.000 50] x");
}

}  // namespace
