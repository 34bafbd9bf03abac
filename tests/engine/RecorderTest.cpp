// The recorder: a game written down frame by frame and played back gives every frame the same
// time and input and the same log lines; what is out after each frame is a readable recording that
// lacks at most the last second; touches no finger makes are noted as inexact.
#include "engine/Recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "RecordedGame.h"
#include "engine/Engine.h"
#include "engine/RecordingReader.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

using namespace recorded;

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
    EXPECT_GT(read.recording.length, e.clock().now - 1'000'000) << "after frame " << i + 1;
  }
  // Idle frames of one length take a line each time the text goes out (a little under a second),
  // not a line each: 3600 frames here.
  const size_t before = out.size();
  r.SetFrameTime(1.0 / 60.0);
  r.Advance(60);
  recorder.End("done");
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
    if (i % 20 == 0) r.TouchDown(3, glm::vec2(960, 540));
    if (i % 20 == 2) r.TouchUp(3);
    r.Frame();
    if (i % 3 != 0) continue;
    recorder.SendNow();
    const eng::RecordingRead read = eng::ReadRecording(out);
    ASSERT_EQ(read.error, "") << "after frame " << i + 1;
    EXPECT_EQ(read.recording.frameCount, e.frameCount()) << "after frame " << i + 1;
    EXPECT_EQ(read.recording.length, e.clock().now) << "after frame " << i + 1;
  }
  recorder.End("done");
  EXPECT_NE(out.find("log \"clicked"), std::string::npos);
  const std::vector<Seen> replayed = Replay(out);
  ASSERT_EQ(replayed.size(), recorded.size());
  for (size_t i = 0; i < recorded.size(); ++i) EXPECT_TRUE(replayed[i] == recorded[i]) << "frame " << i + 1;
}

TEST(RecordingTest, TouchesOutsideWhatAFingerDoesMakeTheRecordingInexact) {
  // A touch seen moving without ever coming down: no eng::Fingers gives one.
  struct Odd final : eng::FrameInput {
    void Fill(eng::Engine& e, double&) override {
      e.input().ClearTouches();
      if (e.frameCount() == 3) e.input().AddTouch({9, glm::vec2(5, 5), eng::TouchPhase::Moved});
    }
    void AfterFrame(eng::Engine&) override {}
  } odd;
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

}  // namespace
