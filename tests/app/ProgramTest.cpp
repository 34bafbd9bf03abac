// The program as a player starts it: bad input ends it at once with a message and exit code 2,
// touching nothing; a game killed at any moment keeps its progress whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>

#include "Program.h"
#include "TempFolder.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SettingsStorage.h"

namespace {

namespace fs = std::filesystem;

struct BadInput {
  const char* name;
  std::function<std::vector<std::string>(const TempFolder&)> args;  // also makes what they name
  std::string message;
};

std::ostream& operator<<(std::ostream& os, const BadInput& c) {
  return os << c.name;
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, EndsWithAMessageAndExitTwoTouchingNothing) {
  TempFolder folder;
  const std::vector<std::string> args = GetParam().args(folder);
  const auto before = folder.Names();
  const std::string output = (folder.path().parent_path() / (folder.path().filename().string() + ".out")).string();
  Program run(args, output);
  ASSERT_TRUE(run.started()) << ARTILLERO_PROGRAM;
  EXPECT_EQ(run.Wait(std::chrono::seconds(20)), 2) << "it hung, crashed or went on";
  const std::string said = TempFolder::Read(output);
  fs::remove(output);
  EXPECT_NE(said.find(GetParam().message), std::string::npos) << said;
  EXPECT_EQ(folder.Names(), before);
  for (const std::string& name : before) {
    if (fs::is_directory(fs::symlink_status(folder / name))) {
      EXPECT_TRUE(fs::exists(folder / (name + "/mine.txt")));
    }
  }
}

std::string Folder(const TempFolder& f, const std::string& name) {
  fs::create_directory(f / name);
  TempFolder::Write(f / (name + "/mine.txt"), "mine");
  return f / name;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, BadInputTest,
    ::testing::Values(
        BadInput{"SettingsInAFolder",
                 [](const TempFolder& f) {
                   return std::vector<std::string>{"--headless", "--settings", Folder(f, "settings.txt")};
                 },
                 "artillero: cannot keep settings in '"},
        BadInput{"SettingsInAPipe",
                 [](const TempFolder& f) {
                   ::mkfifo((f / "settings.txt").c_str(), 0600);
                   return std::vector<std::string>{"--headless", "--settings", f / "settings.txt"};
                 },
                 "settings.txt': it is a pipe; choose a file with --settings FILE"},
        BadInput{"SettingsOnADevice",
                 [](const TempFolder&) {
                   return std::vector<std::string>{"--headless", "--settings", "/dev/null"};
                 },
                 "artillero: cannot keep settings in '/dev/null': it is a device"},
        BadInput{"FrameTimeThatNeverMovesTheClock",
                 [](const TempFolder& f) {
                   return std::vector<std::string>{"--headless", "--frame-time", "1e-7", "--settings", f / "s.txt"};
                 },
                 "option --frame-time needs a number from 0.0000005 to 1, not '1e-7'"},
        BadInput{"EndlessMinutes",
                 [](const TempFolder& f) {
                   return std::vector<std::string>{"--autoplay", "--minutes", "inf", "--settings", f / "s.txt"};
                 },
                 "option --minutes needs a number above 0 and at most 100000, not 'inf'"},
        BadInput{"ScriptThatIsAFolder",
                 [](const TempFolder& f) {
                   return std::vector<std::string>{"--script", Folder(f, "run"), "--settings", f / "s.txt"};
                 },
                 "run: the script is a folder, not a file"},
        BadInput{"ScriptFromAnEndlessDevice",
                 [](const TempFolder& f) {
                   return std::vector<std::string>{"--script", "/dev/zero", "--settings", f / "s.txt"};
                 },
                 "artillero: /dev/zero: the script is a device, not a file"},
        BadInput{"ScriptWithANulByte",
                 [](const TempFolder& f) {
                   TempFolder::Write(f / "run.txt", std::string("wait 1\nwait 2\0\n", 15));
                   return std::vector<std::string>{"--script", f / "run.txt", "--settings", f / "s.txt"};
                 },
                 "run.txt: line 2: the line holds a NUL byte"},
        BadInput{"ReplayOfAFolder",
                 [](const TempFolder& f) {
                   return std::vector<std::string>{"--replay", Folder(f, "rec"), "--headless"};
                 },
                 "rec: the recording is a folder, not a file"},
        BadInput{"ReplayOfADamagedRecording",
                 [](const TempFolder& f) {
                   TempFolder::Write(f / "rec.txt",
                                     "# artillero recording 1\nseed 1\nads none\nscene titulo\n"
                                     "frame 16667\nframe 1e9\n");
                   return std::vector<std::string>{"--replay", f / "rec.txt", "--headless"};
                 },
                 "rec.txt: line 6: a frame lasts a whole number of microseconds from 0 to 100000"},
        BadInput{"ReplayOfAnotherGamesScene",
                 [](const TempFolder& f) {
                   TempFolder::Write(f / "rec.txt", "# artillero recording 1\nseed 1\nads none\nscene mar\n");
                   return std::vector<std::string>{"--replay", f / "rec.txt", "--headless"};
                 },
                 "rec.txt: the recording starts in the scene 'mar', which this game does not have"},
        BadInput{"ReplayWithASeed",
                 [](const TempFolder& f) {
                   return std::vector<std::string>{"--replay", f / "rec.txt", "--seed", "3"};
                 },
                 "option --replay plays the recording as it was made; leave out --seed"},
        BadInput{
            "RecordInAFolder",
            [](const TempFolder& f) {
              return std::vector<std::string>{"--autoplay", "--record", Folder(f, "rec"), "--settings", f / "s.txt"};
            },
            "rec': it is a folder"},
        BadInput{"RecordOverTheSettings",
                 [](const TempFolder& f) {
                   TempFolder::Write(f / "s.txt", "# artillero settings 1\nSaveNivel=4\n");
                   return std::vector<std::string>{"--autoplay", "--record", f / "s.txt", "--settings", f / "s.txt"};
                 },
                 "s.txt would write over the settings file"},
        BadInput{"RecordAScriptThatCallsAHandler",
                 [](const TempFolder& f) {
                   TempFolder::Write(f / "run.txt", "wait 1\ncall btnPlayStart\n");
                   return std::vector<std::string>{"--script",    f / "run.txt", "--headless", "--record",
                                                   f / "rec.txt", "--settings",  f / "s.txt"};
                 },
                 "run.txt: line 2: a recording holds what a player does, and 'call' is no player's input"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// Games killed at random moments, two at a time on one file, as a crash or a power cut would
// stop them. After each kill the file is there, reads whole, and no progress went down.
TEST(CrashSafetyTest, GamesKilledAtAnyMomentLeaveTheirProgressWholeAndNeverLower) {
  TempFolder folder;
  const std::string path = folder / "settings.txt";
  TempFolder::Write(path, "# artillero settings 1\nSaveRecord=60000\nSaveTimeCount=40\nprivacidad=1\n");
  const char* growing[] = {"SaveNivel", "SavePuntos", "SaveRecord", "SaveTimeCount"};
  std::map<std::string, int, std::less<>> lowest{{"SaveRecord", 60000}, {"SaveTimeCount", 40}};
  std::mt19937 random(20240613);
  // Milliseconds: early kills land among the first saves, late ones after a level or two, also on
  // a loaded machine.
  std::uniform_int_distribution<int> early(5, 250), late(250, 700);
  int rewritten = 0;
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // Every save puts a new file in place; its time of change is the sign of one (inode numbers
  // come back).
  auto changed = [](const struct stat& s) { return std::make_pair(s.st_mtim.tv_sec, s.st_mtim.tv_nsec); };
  auto last = changed(st);
  for (int i = 0; i < 12; ++i) {
    {
      std::vector<std::unique_ptr<Program>> games;
      for (int j = 0; j < 2; ++j) {
        games.push_back(std::make_unique<Program>(
            std::vector<std::string>{"--headless", "--autoplay", "--minutes", "30", "--frame-time", "0.05", "--seed",
                                     std::to_string(2 * i + j), "--settings", path}));
        ASSERT_TRUE(games.back()->started()) << ARTILLERO_PROGRAM;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(i % 2 ? late(random) : early(random)));
      for (auto& g : games) g->Kill();
    }
    ASSERT_EQ(::stat(path.c_str(), &st), 0) << "run " << i << ": the settings file is gone";
    if (changed(st) != last) ++rewritten;
    last = changed(st);
    auto storage = std::make_unique<eng::MemoryStorage>();
    storage->text = TempFolder::Read(path);
    eng::Log log;
    log.Keep(true);
    log.SetEcho(false);
    eng::SettingsStore stored(std::move(storage), &log);
    ASSERT_TRUE(log.Lines().empty()) << "run " << i << ": " << log.Lines()[0];
    for (const char* key : growing) {
      EXPECT_GE(stored.GetInt(key), lowest[key]) << "run " << i << ": " << key << " went down";
      lowest[key] = std::max(lowest[key], stored.GetInt(key));
    }
    EXPECT_LE(folder.Names("settings.txt.new").size(), 2u) << "run " << i;  // at most one a killed writer
    EXPECT_TRUE(folder.Names("settings.txt.bad").empty()) << "run " << i;
  }
  EXPECT_GE(rewritten, 6) << "too few runs got as far as a save";
  EXPECT_GE(lowest["SaveNivel"], 1) << "no game completed a level";
}

// The game time at the end of frame `frame` of 1/60 s, as a replay reports it.
std::string FormatSeconds(uint64_t frame) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(frame) * 16667 / 1e6);
  return text;
}

// What a run printed, without the wall time it took.
std::string Printed(const std::string& output) {
  std::string text = TempFolder::Read(output);
  for (size_t at; (at = text.find(", wall time: ")) != std::string::npos;) text.erase(at, text.find('\n', at) - at);
  return text;
}

// The number of the frame a place in a recording's text lies in.
uint64_t FrameAt(const std::string& text, size_t at) {
  uint64_t frames = 0;
  std::istringstream lines(text.substr(0, at));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("frame ", 0) == 0) ++frames;
    if (line.rfind("frames ", 0) == 0) frames += std::stoull(line.substr(7));
  }
  return frames;
}

class RecordingProgramTest : public ::testing::Test {
 protected:
  // Runs the program to its end; returns its exit code, and what it printed in `printed`.
  int Run(std::vector<std::string> args, std::string& printed) {
    const std::string output = folder / ("out-" + std::to_string(runs++) + ".txt");
    Program run(args, output);
    EXPECT_TRUE(run.started()) << ARTILLERO_PROGRAM;
    const int code = run.Wait(std::chrono::seconds(60));
    printed = Printed(output);
    return code;
  }
  TempFolder folder;
  int runs = 0;
};

TEST_F(RecordingProgramTest, AGameOfTheBuiltInPlayerRecordedReplaysToTheSameLogAndSummary) {
  for (bool ads : {false, true}) {
    std::vector<std::string> args = {"--headless",  "--autoplay",    "--minutes",
                                     "4",           "--seed",        ads ? "4" : "2",
                                     "--log-times", "--settings",    folder / (ads ? "a.txt" : "n.txt"),
                                     "--record",    folder / "r.txt"};
    if (ads) args.push_back("--test-ads");
    std::string played, replayed;
    ASSERT_EQ(Run(args, played), 0) << played;
    ASSERT_EQ(Run({"--replay", folder / "r.txt", "--headless", "--log-times"}, replayed), 0) << replayed;
    EXPECT_EQ(replayed, played);
    EXPECT_NE(played.find("Levels completed: "), std::string::npos);
    EXPECT_GT(std::count(played.begin(), played.end(), '\n'), 100) << played;
    if (ads) {
      EXPECT_NE(played.find("] HandleInterstitialClosed event received"), std::string::npos) << "an advert covered it";
    }
  }
}

// A tap taken out of a recording by hand: the replay says it differs where the game wrote the
// first line the tap caused.
TEST_F(RecordingProgramTest, ATapTakenOutByHandIsReportedAtTheFrameItChanged) {
  std::string played, replayed;
  ASSERT_EQ(Run({"--headless", "--autoplay", "--minutes", "1", "--seed", "9", "--settings", folder / "s.txt",
                 "--record", folder / "r.txt"},
                played),
            0);
  std::string text = TempFolder::Read(folder / "r.txt");
  const size_t tap = text.find("  # btnPlayStart\n");
  ASSERT_NE(tap, std::string::npos) << text.substr(0, 2000);
  const size_t down = text.rfind('\n', tap) + 1;
  const std::string finger = text.substr(down + 5, text.find(' ', down + 5) - down - 5);
  const size_t up = text.find("\nup " + finger + "\n", tap) + 1;
  const size_t firstLine = text.find("\nlog ", up) + 1;
  const uint64_t frame = FrameAt(text, firstLine);
  text.erase(up, 4 + finger.size());
  text.erase(down, tap + 17 - down);
  TempFolder::Write(folder / "edited.txt", text);
  EXPECT_EQ(Run({"--replay", folder / "edited.txt", "--headless"}, replayed), 1);
  EXPECT_NE(replayed.find("edited.txt: the replay differs from the recording at frame " + std::to_string(frame) + " ("),
            std::string::npos)
      << replayed;
  EXPECT_NE(replayed.find(", which the replay did not write"), std::string::npos) << replayed;
}

TEST_F(RecordingProgramTest, AGameKilledWhileRecordedReplaysTheSameUpToWhereItStopped) {
  {
    Program game({"--headless", "--autoplay", "--minutes", "300", "--frame-time", "0.05", "--seed", "3", "--settings",
                  folder / "s.txt", "--record", folder / "r.txt"});
    ASSERT_TRUE(game.started());
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    game.Kill();
  }
  const std::string text = TempFolder::Read(folder / "r.txt");
  EXPECT_EQ(text.find("\nsummary "), std::string::npos) << "it was killed before its end";
  EXPECT_GT(FrameAt(text, text.size()), 100u) << "what had been played reached the file";
  std::string replayed;
  EXPECT_EQ(Run({"--replay", folder / "r.txt", "--headless"}, replayed), 0) << replayed;
  EXPECT_NE(replayed.find(" without its summary (it was saved or stopped during the game)"), std::string::npos)
      << replayed;
  EXPECT_EQ(replayed.find("differs"), std::string::npos) << replayed;
}

// A recording of the format before digests (kept as the game wrote it then): it replays, compared
// by its lines, and a tap taken out of it is still found.
TEST_F(RecordingProgramTest, ARecordingWithoutDigestsReplaysComparedByItsLines) {
  const std::string old = TempFolder::Read(std::string(ARTILLERO_APP_TEST_DATA) + "/recording-format-1.txt");
  ASSERT_EQ(old.rfind("# artillero recording 1\n", 0), 0u);
  ASSERT_EQ(old.find("\ndigest "), std::string::npos);
  TempFolder::Write(folder / "old.txt", old);
  std::string replayed;
  EXPECT_EQ(Run({"--replay", folder / "old.txt", "--headless"}, replayed), 0) << replayed;
  EXPECT_NE(replayed.find("Interstitial is not ready yet\n"), std::string::npos) << replayed;
  EXPECT_NE(replayed.find("Levels completed: 0, score: 0, game overs: 0, game time: 9.3 s"), std::string::npos);
  EXPECT_EQ(replayed.find("differs"), std::string::npos) << replayed;
  // The second press of Play taken out: the game never starts, and its first line is missed.
  const size_t tap = old.rfind("  # btnPlayStart\n");
  const size_t down = old.rfind('\n', tap) + 1;
  std::string edited = old;
  edited.erase(old.find("\nup 100\n", tap) + 1, 7);
  edited.erase(down, tap + 17 - down);
  TempFolder::Write(folder / "edited.txt", edited);
  EXPECT_EQ(Run({"--replay", folder / "edited.txt", "--headless"}, replayed), 1);
  EXPECT_NE(replayed.find("the recording has \"Continua2\", which the replay did not write"), std::string::npos)
      << replayed;
}

// One knob move of the built-in player's game changed to the screen's corner writes no other line
// at once, but the aim goes elsewhere: the digest after it says so, with the frame, the line and
// the part of the state that differs.
TEST_F(RecordingProgramTest, AKnobMoveChangedIsReportedByTheDigestAfterIt) {
  std::string played, replayed;
  ASSERT_EQ(Run({"--headless", "--autoplay", "--minutes", "1", "--seed", "6", "--settings", folder / "s.txt",
                 "--record", folder / "r.txt"},
                played),
            0);
  std::string text = TempFolder::Read(folder / "r.txt");
  ASSERT_EQ(text.rfind("# artillero recording 2\n", 0), 0u);
  // The 40th move of a finger: the knob's, dragged by the player.
  size_t move = 0;
  for (int i = 0; i < 40 && move != std::string::npos; ++i) move = text.find("\nmove ", move + 1);
  ASSERT_NE(move, std::string::npos);
  ++move;
  const uint64_t frame = FrameAt(text, move);
  const size_t digest = text.find("\ndigest ", move) + 1;
  const uint64_t digestFrame = FrameAt(text, digest);
  const size_t before = text.rfind("\ndigest ", move);
  ASSERT_NE(before, std::string::npos);
  const uint64_t beforeFrame = FrameAt(text, before + 1);
  const uint32_t digestLine =
      static_cast<uint32_t>(std::count(text.begin(), text.begin() + static_cast<long>(digest), '\n') + 1);
  const std::string finger = text.substr(move + 5, text.find(' ', move + 5) - move - 5);
  text.replace(move, text.find('\n', move) - move, "move " + finger + " 0 0");
  TempFolder::Write(folder / "edited.txt", text);
  EXPECT_EQ(Run({"--replay", folder / "edited.txt", "--headless"}, replayed), 1);
  EXPECT_LE(frame, digestFrame);
  EXPECT_NE(replayed.find("edited.txt: the replay differs from the recording at frame " + std::to_string(digestFrame) +
                          " (" + FormatSeconds(digestFrame) + " s, line " + std::to_string(digestLine) +
                          " of the recording): the digest of the game's state differs in moving (the positions and "
                          "angles of what moves)"),
            std::string::npos)
      << replayed;
  EXPECT_NE(replayed.find("; the digest before, at frame " + std::to_string(beforeFrame) + ", was the same"),
            std::string::npos)
      << replayed;
}

}  // namespace
