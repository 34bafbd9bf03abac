// Reading a recording's text: damaged texts are refused with their line and why; a last line a
// killed recorder half wrote is left out; read in pieces it reads as the whole text does.
#include "engine/RecordingReader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "RecordedGame.h"

namespace {

using namespace recorded;

// Hands recordings to the reader as plain text and compares what comes back: the exact message for
// a text that must be refused, the frames, items, logs and summary for one that must be read. The
// refusals are a table of rows, each with a name, a whole text and its expected message, run one
// at a time through the same parameterized test. The later tests look at how a text ends and at
// how it arrives: they call eng::ReadRecording on a whole text, or give eng::RecordingReader its
// pieces in order through Feed and call Finish once at the end.
struct Damaged {
  const char* name;
  std::string text;
  // The whole message, compared for equality: its wording, its line number and what it quotes are
  // all fixed here, so a change to the reader's wording needs the same change in the rows.
  std::string error;
};

// GoogleTest finds this by the type's namespace and prints the parameter with it. A failing row is
// then shown by its name and not by its bytes.
std::ostream& operator<<(std::ostream& os, const Damaged& d) {
  return os << d.name;
}

class RecordingReadTest : public ::testing::TestWithParam<Damaged> {};

const std::string kHead = "# artillero recording 1\nseed 1\nads none\nscene panel\n";
// The same four lines under format 2, since a 'digest' line is refused in format 1 before its
// words matter. The line numbers work out as with kHead.
const std::string kHead2 = "# artillero recording 2\nseed 1\nads none\nscene panel\n";
// One message serves a missing word, a missing name or value, a capital, quotes, a digit that is
// not hexadecimal and a ninth digit. A name given twice has its own message.
const std::string kDigestUsage =
    "expected 'digest NAME=HEX ...': words of small letters, each with up to 8 hexadecimal digits";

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

TEST(RecordingEndTest, AHalfWrittenLastLineIsLeftOutAndAFinishedRecordingKept) {
  const std::string frames = kHead + "frame 16667\ndown 1 5 5\nframe 16667\n";
  // The three letters have no line end after them, so they count as a line still being written and
  // not as an unknown item.
  const eng::RecordingRead cut = eng::ReadRecording(frames + "fra");
  EXPECT_EQ(cut.error, "");
  // The cut is told by its own flag, with the error left empty: the two whole frames before it are
  // still good to play.
  EXPECT_TRUE(cut.cut);
  EXPECT_EQ(cut.recording.frameCount, 2u);
  EXPECT_FALSE(cut.recording.summary);
  // This last line has no line end either, but it is a complete summary, so the recording counts
  // as finished and not as cut.
  const eng::RecordingRead ended = eng::ReadRecording(frames + "summary \"done\"");
  EXPECT_FALSE(ended.cut);
  EXPECT_EQ(ended.recording.summary, "done");
  // As a text editor may leave it: a byte-order mark and CR LF line ends.
  const eng::RecordingRead edited = eng::ReadRecording(
      "\xEF\xBB\xBF# artillero recording 1\r\nseed 1\r\nads test\r\n"
      "scene panel\r\nframe 5\r\nlog \"a\\x41\\n\"  # ok\r\n");
  // The header must match although three bytes of the mark stand before it and a CR ends its line.
  EXPECT_EQ(edited.error, "");
  ASSERT_EQ(edited.recording.logs.size(), 1u);
  // The reader sees the escapes as text: \x41 becomes 'A' and \n a line end, while the comment
  // after the closing quote is dropped.
  EXPECT_EQ(edited.recording.logs[0].text, "aA\n");
  EXPECT_EQ(edited.recording.start.ads, "test");
}

// A recording read piece by piece, as it comes from a file, reads as the whole text does, wherever
// the pieces are cut; signs the game never writes read as the grammar says.
TEST(RecordingEndTest, ReadInPiecesItReadsAsWhole) {
  // RecordAGame needs a place for what the game saw; only the text it returns is used here.
  std::vector<Seen> seen;
  const std::string text = RecordAGame(seen);
  // Four endings for the reader: a finished recording, the same one with its last nine bytes gone
  // so that it stops inside a line, a short one with signed numbers, and one refused for an
  // unknown item.
  for (const std::string& whole :
       {text, text.substr(0, text.size() - 9), kHead + "frame +5\ndown +3 +1.5 .5\n", kHead + "frame 5\nfly\n"}) {
    const eng::RecordingRead once = eng::ReadRecording(whole);
    // Pieces of one byte put a cut at every possible place, inside words, numbers and line ends.
    // The larger sizes leave some lines whole and split others: the 77 bytes of the signed text
    // come as 64 and 13, and in a single piece at 4096.
    for (size_t piece : {size_t{1}, size_t{2}, size_t{7}, size_t{64}, size_t{4096}}) {
      // A reader gathers one text from its pieces, so each size starts with a new one.
      eng::RecordingReader reader;
      // substr stops at the end of the text, so the last piece may be shorter and needs no case of
      // its own.
      for (size_t at = 0; at < whole.size(); at += piece) reader.Feed(std::string_view(whole).substr(at, piece));
      // Only here can the reader know that no more bytes come, and so whether an unended last line
      // was cut.
      const eng::RecordingRead read = reader.Finish();
      // Compared with the whole reading and not with a fixed message, so the refused text must
      // fail at the same line number too. The piece size is printed to tell which cutting failed.
      EXPECT_EQ(read.error, once.error) << piece;
      EXPECT_EQ(read.cut, once.cut) << piece;
      EXPECT_EQ(read.recording.frameCount, once.recording.frameCount) << piece;
      EXPECT_EQ(read.recording.length, once.recording.length) << piece;
      // Items and logs are compared by their number only; their contents are checked for the
      // signed text below.
      EXPECT_EQ(read.recording.items.size(), once.recording.items.size()) << piece;
      EXPECT_EQ(read.recording.logs.size(), once.recording.logs.size()) << piece;
      EXPECT_EQ(read.recording.summary, once.recording.summary) << piece;
    }
  }
  // A leading plus and a missing zero before the point are accepted, where the table above refuses
  // "-1" as a frame and "0x10" anywhere.
  const eng::RecordingRead plus = eng::ReadRecording(kHead + "frame +5\ndown +3 +1.5 .5\n");
  ASSERT_EQ(plus.error, "");
  // Stops the test here if the item is missing, since the lines below index it.
  ASSERT_EQ(plus.recording.items.size(), 1u);
  EXPECT_EQ(plus.recording.items[0].finger, 3);
  // A 'down' line fills x and y from its two numbers, "+1.5" and ".5", and leaves z at 0.
  EXPECT_EQ(plus.recording.items[0].value, glm::vec3(1.5f, 0.5f, 0));
}

}  // namespace
