// Digests of the state: each part sums up its own part of the state; a recording holds one after
// a frame each second, its own replay matches them all, and an input changed with no line to show
// it is found by the digest after it; a recording of the format before digests is compared by its
// lines.
#include "engine/Digest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "RecordedGame.h"
#include "engine/Engine.h"
#include "engine/RecordingReader.h"
#include "engine/Replayer.h"
#include "engine/World.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

using namespace recorded;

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
  std::optional<eng::Replayer::Divergence> divergence;
  Replay(text, &divergence, true);
  return divergence;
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

}  // namespace
