// The replayer: a replay that plays differently from its recording says at which frame and line,
// and quotes what differs short.
#include "engine/Replayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RecordedGame.h"

namespace {

using namespace recorded;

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
