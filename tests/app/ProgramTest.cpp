// The program as a player starts it: bad input ends it at once with a message and exit code 2,
// touching nothing; a game killed at any moment keeps its progress whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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

// One refused command line and a piece of the message it must print. The arguments come from a
// function because the folder they point into exists only once the test is running.
struct BadInput {
  const char* name;
  std::function<std::vector<std::string>(const TempFolder&)> args;  // also makes what they name
  std::string message;
};

// Lets the test framework print a case by its name when it fails.
std::ostream& operator<<(std::ostream& os, const BadInput& c) {
  return os << c.name;
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

// Builds the case's files, runs the real program on them, then compares exit code, message and
// folder contents.
TEST_P(BadInputTest, EndsWithAMessageAndExitTwoTouchingNothing) {
  TempFolder folder;
  const std::vector<std::string> args = GetParam().args(folder);
  // Taken after args() has made the case's own files, so a difference later is the program's
  // doing.
  const auto before = folder.Names();
  // The output goes beside the folder, not into it, or it would itself count as a new name.
  const std::string output = (folder.path().parent_path() / (folder.path().filename().string() + ".out")).string();
  Program run(args, output);
  ASSERT_TRUE(run.started()) << ARTILLERO_PROGRAM;
  // Wait gives -1 for a hang or a death by signal, so 2 can only come from the program exiting by
  // itself.
  EXPECT_EQ(run.Wait(std::chrono::seconds(20)), 2) << "it hung, crashed or went on";
  const std::string said = TempFolder::Read(output);
  fs::remove(output);
  EXPECT_NE(said.find(GetParam().message), std::string::npos) << said;
  EXPECT_EQ(folder.Names(), before);
  // The name comparison does not look inside folders, so each one is checked for the file Folder
  // put there. symlink_status keeps a link to a folder from being taken for one.
  for (const std::string& name : before) {
    if (fs::is_directory(fs::symlink_status(folder / name))) {
      EXPECT_TRUE(fs::exists(folder / (name + "/mine.txt")));
    }
  }
}

// Makes a folder that is not empty, so replacing or clearing it would lose mine.txt, and returns
// its path for use as an argument.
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
                 "option --frame-time needs a number from 0.0000005 to 0.1, not '1e-7'"},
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
        // An empty value is no value: a replay of "" would play a fresh game on the player's settings.
        BadInput{"ReplayOfAnEmptyName",
                 [](const TempFolder&) {
                   return std::vector<std::string>{"--replay", "", "--headless"};
                 },
                 "artillero: option --replay needs a value"},
        BadInput{"SettingsOfAnEmptyName",
                 [](const TempFolder&) {
                   return std::vector<std::string>{"--headless", "--settings", ""};
                 },
                 "artillero: option --settings needs a value"},
        BadInput{"RecordingOfAnEmptyName",
                 [](const TempFolder& f) {
                   return std::vector<std::string>{"--autoplay", "--record", "", "--settings", f / "s.txt"};
                 },
                 "artillero: option --record needs a value"},
        BadInput{"ScriptOfAnEmptyName",
                 [](const TempFolder& f) {
                   return std::vector<std::string>{"--headless", "--script", "", "--settings", f / "s.txt"};
                 },
                 "artillero: option --script needs a value"},
        BadInput{"ScreenshotOfAnEmptyName",
                 [](const TempFolder& f) {
                   return std::vector<std::string>{"--screenshot", "", "--settings", f / "s.txt"};
                 },
                 "artillero: option --screenshot needs a value"},
        // A recording never writes over a file by surprise, and what it would harm is found before
        // anything is made.
        BadInput{"RecordOverAFileThatIsThere",
                 [](const TempFolder& f) {
                   TempFolder::Write(f / "game.txt", "my notes\n");
                   return std::vector<std::string>{"--autoplay", "--record", f / "game.txt", "--settings", f / "s.txt"};
                 },
                 "game.txt: the file is there already; --force writes over it"},
        BadInput{"RecordOverTheScriptBeingPlayed",
                 [](const TempFolder& f) {
                   TempFolder::Write(f / "m.txt", "wait 1\n");
                   return std::vector<std::string>{"--script",  f / "m.txt", "--headless", "--record",
                                                   f / "m.txt", "--force",   "--settings", f / "s.txt"};
                 },
                 "m.txt would write over the script being played"},
        BadInput{
            "RecordOverSettingsNotThereYet",
            [](const TempFolder& f) {
              return std::vector<std::string>{"--autoplay", "--settings", f / "new.txt", "--record", f / "new.txt"};
            },
            "new.txt would write over the settings file"},
        BadInput{"RecordOfASceneThereIsNot",
                 [](const TempFolder& f) {
                   return std::vector<std::string>{"--headless", "--scene",    "mar",      "--record",
                                                   f / "r.txt",  "--settings", f / "s.txt"};
                 },
                 "there is no scene named 'mar'"},
        // Pipes nobody is at the other end of never keep the game waiting.
        BadInput{"RecordIntoAPipeNobodyReads",
                 [](const TempFolder& f) {
                   ::mkfifo((f / "pipe").c_str(), 0600);
                   return std::vector<std::string>{"--autoplay", "--record", f / "pipe", "--settings", f / "s.txt"};
                 },
                 "pipe': it is a pipe nobody reads; start its reader first, or give a file"},
        BadInput{"ScriptFromAPipeNobodyWrites",
                 [](const TempFolder& f) {
                   ::mkfifo((f / "pipe").c_str(), 0600);
                   return std::vector<std::string>{"--script", f / "pipe", "--headless", "--settings", f / "s.txt"};
                 },
                 "pipe: nobody writes into the script (a pipe silent for 5 s)"},
        BadInput{"ReplayOfAPipeNobodyWrites",
                 [](const TempFolder& f) {
                   ::mkfifo((f / "pipe").c_str(), 0600);
                   return std::vector<std::string>{"--replay", f / "pipe", "--headless"};
                 },
                 "pipe: nobody writes into the recording (a pipe silent for 5 s)"},
        BadInput{"ReplayFarTooLarge",
                 [](const TempFolder& f) {
                   TempFolder::Write(f / "big.txt", "# artillero recording 1\n");
                   fs::resize_file(f / "big.txt", 300u << 20);  // mostly a hole on disk
                   return std::vector<std::string>{"--replay", f / "big.txt", "--headless"};
                 },
                 "big.txt: the recording is larger than 256 MB"},
        BadInput{"RecordAScriptThatCallsAHandler",
                 [](const TempFolder& f) {
                   TempFolder::Write(f / "run.txt", "wait 1\ncall btnPlayStart\n");
                   return std::vector<std::string>{"--script",    f / "run.txt", "--headless", "--record",
                                                   f / "rec.txt", "--settings",  f / "s.txt"};
                 },
                 "run.txt: line 2: a recording holds what a player does, and 'call' is no player's input"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// How many kill runs, and games at a time on one file: a quick round by default; a longer one
// with ARTILLERO_KILL_RUNS=N and ARTILLERO_KILL_GAMES=G (at most 8).
int FromEnvironment(const char* name, int fallback, int most) {
  const char* v = std::getenv(name);
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? std::min(n, most) : fallback;
}

struct KillStart {
  const char* name;
  std::string text;
};

std::ostream& operator<<(std::ostream& os, const KillStart& k) {
  return os << k.name;
}

class CrashSafetyTest : public ::testing::TestWithParam<KillStart> {};

// Games killed at random moments, two at a time on one file, as a crash or a power cut would
// stop them. After each kill the file is there, reads whole, and no progress went down; a file
// just under the size limit, of keys the game does not know, never becomes one it refuses.
TEST_P(CrashSafetyTest, GamesKilledAtAnyMomentLeaveTheirProgressWholeAndNeverLower) {
  TempFolder folder;
  const std::string path = folder / "settings.txt";
  TempFolder::Write(path, GetParam().text);
  const char* growing[] = {"SaveNivel", "SavePuntos", "SaveRecord", "SaveTimeCount"};
  std::map<std::string, int, std::less<>> lowest{{"SaveRecord", 60000}, {"SaveTimeCount", 40}};
  const int runs = FromEnvironment("ARTILLERO_KILL_RUNS", 12, 100000);
  const int games = FromEnvironment("ARTILLERO_KILL_GAMES", 2, 8);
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
  for (int i = 0; i < runs; ++i) {
    {
      std::vector<std::unique_ptr<Program>> started;
      for (int j = 0; j < games; ++j) {
        started.push_back(std::make_unique<Program>(
            std::vector<std::string>{"--headless", "--autoplay", "--minutes", "30", "--frame-time", "0.05", "--seed",
                                     std::to_string(games * i + j), "--settings", path}));
        ASSERT_TRUE(started.back()->started()) << ARTILLERO_PROGRAM;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(i % 2 ? late(random) : early(random)));
      for (auto& g : started) g->Kill();
    }
    ASSERT_EQ(::stat(path.c_str(), &st), 0) << "run " << i << ": the settings file is gone";
    ASSERT_LE(static_cast<size_t>(st.st_size), eng::kMaxSettingsBytes) << "run " << i << ": too large to read back";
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
    EXPECT_LE(folder.Names("settings.txt.new").size(), static_cast<size_t>(games))
        << "run " << i;  // one a killed writer
    // A file near the limit is set aside when keys it does not know make room, once by each game
    // that read it whole; none is ever damaged.
    EXPECT_LE(folder.Names("settings.txt.bad").size(), GetParam().text.size() > 60000 ? static_cast<size_t>(games) : 0u)
        << "run " << i;
  }
  std::printf("%s: %d runs of %d games, %d rewrote the file, level reached %d\n", GetParam().name, runs, games,
              rewritten, lowest["SaveNivel"]);
  EXPECT_GE(rewritten, runs / 2) << "too few runs got as far as a save";
  EXPECT_GE(lowest["SaveNivel"], 1) << "no game completed a level";
}

// The game time at the end of frame `frame` of 1/60 s, as a replay reports it.
std::string FormatSeconds(uint64_t frame) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(frame) * 16667 / 1e6);
  return text;
}

std::string NearTheLimit() {
  std::string text = "SaveRecord=60000\nSaveTimeCount=40\nprivacidad=1\n";
  for (int i = 100000; text.size() + 22 < eng::kMaxSettingsBytes - 10; ++i) {
    text += "Unknown" + std::to_string(i) + "=1234567\n";
  }
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CrashSafetyTest,
    ::testing::Values(KillStart{"SmallFile",
                                "# artillero settings 1\nSaveRecord=60000\nSaveTimeCount=40\nprivacidad=1\n"},
                      KillStart{"NearTheLimit", NearTheLimit()}),
    [](const ::testing::TestParamInfo<KillStart>& info) { return std::string(info.param.name); });

// The settings as the program leaves them: a key that only grows, there twice, keeps its larger
// value from the first read (the program knows the game's keys before it reads), and a file the
// player made read-only is read and left as it is, the run saying so once.
TEST(SettingsProgramTest, ProgressThereTwiceKeepsTheLargerAndAReadOnlyFileIsLeftAlone) {
  TempFolder folder;
  const std::string path = folder / "settings.txt";
  const std::string output = folder / "out.txt";
  TempFolder::Write(path, "# artillero settings 1\nSaveNivel=20\nprivacidad=1\nSaveNivel=3\n");
  {
    Program run({"--headless", "--autoplay", "--minutes", "1", "--seed", "1", "--settings", path}, output);
    ASSERT_EQ(run.Wait(), 0) << TempFolder::Read(output);
  }
  std::string said = TempFolder::Read(output);
  EXPECT_NE(said.find("holds keys more than once: SaveNivel (lines 2, 4: kept the largest, 20)"), std::string::npos)
      << said.substr(0, 2000);
  EXPECT_NE(TempFolder::Read(path).find("\nSaveNivel=20\n"), std::string::npos) << TempFolder::Read(path);

  const std::string text = "# artillero settings 1\nSaveNivel=4\nprivacidad=1\n";
  TempFolder::Write(path, text);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  {
    Program run({"--headless", "--autoplay", "--minutes", "3", "--seed", "1", "--settings", path}, output);
    ASSERT_EQ(run.Wait(), 0) << TempFolder::Read(output);
  }
  said = TempFolder::Read(output);
  const std::string line = "Settings file " + path +
                           " is read-only; running with what it holds, keeping changes for this run only and leaving "
                           "it as it is";
  EXPECT_NE(said.find(line), std::string::npos) << said.substr(0, 2000);
  EXPECT_EQ(said.find(line), said.rfind(line)) << "said more than once";
  EXPECT_EQ(said.find("Settings could not be written"), std::string::npos);
  EXPECT_EQ(TempFolder::Read(path), text);
  EXPECT_NE(said.find("Levels completed: "), std::string::npos);
}

// What a run printed, without the wall time it took.
std::string Printed(const std::string& output) {
  std::string text = TempFolder::Read(output);
  // Cuts from the marker up to the newline and keeps the newline, so line counts stay right. On a
  // last line without a newline, the cut runs to the end of the text.
  for (size_t at; (at = text.find(", wall time: ")) != std::string::npos;) text.erase(at, text.find('\n', at) - at);
  return text;
}

// The number of the frame a place in a recording's text lies in.
uint64_t FrameAt(const std::string& text, size_t at) {
  uint64_t frames = 0;
  std::istringstream lines(text.substr(0, at));
  for (std::string line; std::getline(lines, line);) {
    // A line "frame 16667" counts as one frame, while "frames 5" stands for five, so the two
    // together give 6. The space in each prefix keeps them apart.
    if (line.rfind("frame ", 0) == 0) ++frames;
    if (line.rfind("frames ", 0) == 0) frames += std::stoull(line.substr(7));
  }
  return frames;
}

// Fixture for tests that run the program more than once in one folder, so that a later run can
// replay what an earlier one recorded.
class RecordingProgramTest : public ::testing::Test {
 protected:
  // Runs the program to its end; returns its exit code, and what it printed in `printed`.
  int Run(std::vector<std::string> args, std::string& printed) {
    // The counter gives each run its own output file, so a replay does not overwrite what the game
    // printed.
    const std::string output = folder / ("out-" + std::to_string(runs++) + ".txt");
    Program run(args, output);
    // Not an assert, since those cannot be used in a function that returns a value.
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
    const std::string recording = folder / (ads ? "r-ads.txt" : "r.txt");
    std::vector<std::string> args = {"--headless",  "--autoplay", "--minutes",
                                     "4",           "--seed",     ads ? "4" : "2",
                                     "--log-times", "--settings", folder / (ads ? "a.txt" : "n.txt"),
                                     "--record",    recording};
    if (ads) args.push_back("--test-ads");
    std::string played, replayed;
    ASSERT_EQ(Run(args, played), 0) << played;
    ASSERT_EQ(Run({"--replay", recording, "--headless", "--log-times"}, replayed), 0) << replayed;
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

TEST_F(RecordingProgramTest, AFileThatIsThereIsWrittenOverOnlyWithForce) {
  TempFolder::Write(folder / "r.txt", "my notes\n");
  std::string printed;
  const std::vector<std::string> args = {"--headless", "--autoplay", "--minutes",      "1",        "--seed",
                                         "2",          "--settings", folder / "s.txt", "--record", folder / "r.txt"};
  EXPECT_EQ(Run(args, printed), 2) << printed;
  EXPECT_EQ(TempFolder::Read(folder / "r.txt"), "my notes\n");
  std::vector<std::string> forced = args;
  forced.push_back("--force");
  ASSERT_EQ(Run(forced, printed), 0) << printed;
  EXPECT_EQ(TempFolder::Read(folder / "r.txt").rfind("# artillero recording 2\n", 0), 0u);
}

// A recording that cannot be written to its end is not reported as made: a full disk (here a limit
// on the size of files the program may write, which fails its writes the same way) and a pipe
// whose reader leaves end the run with a message and exit code 1.
TEST_F(RecordingProgramTest, ARecordingThatCannotBeWrittenEndsWithAMessageAndExitOne) {
  const std::string output = folder / "full.out";
  {
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 64 * 1024;
    // Both go to the program: a write past the limit fails with EFBIG instead of a signal.
    auto* was = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    Program game({"--headless", "--autoplay", "--minutes", "10", "--seed", "2", "--settings", folder / "s.txt",
                  "--record", folder / "full.txt"},
                 output);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, was);
    ASSERT_TRUE(game.started());
    EXPECT_EQ(game.Wait(std::chrono::seconds(60)), 1);
  }
  const std::string said = TempFolder::Read(output);
  EXPECT_NE(
      said.find("artillero: the recording stopped early: cannot write " + folder / "full.txt" + " (File too large)"),
      std::string::npos)
      << said;

  const std::string pipe = folder / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // the program's only reader
  ASSERT_GE(reader, 0);
  Program game(
      {"--headless", "--autoplay", "--minutes", "10", "--seed", "2", "--settings", folder / "p.txt", "--record", pipe},
      folder / "pipe.out");
  ASSERT_TRUE(game.started());
  // The reader takes the start of the game, then leaves.
  std::string got;
  for (int i = 0; i < 2000 && got.find("\nscene ") == std::string::npos; ++i) {
    char buffer[4096];
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    if (n > 0) got.append(buffer, static_cast<size_t>(n));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::close(reader);
  EXPECT_NE(got.find("# artillero recording 2\n"), std::string::npos) << got;
  EXPECT_EQ(game.Wait(std::chrono::seconds(60)), 1) << "it died of SIGPIPE, or went on as if recorded";
  const std::string piped = TempFolder::Read(folder / "pipe.out");
  EXPECT_NE(piped.find("artillero: the recording stopped early: cannot write " + pipe + " (Broken pipe)"),
            std::string::npos)
      << piped;
  EXPECT_NE(piped.find("Levels completed: "), std::string::npos) << "the game went on to its end";
}

// A recording is read as it comes, never held whole beside what is read of it, and one too large
// is refused before it is read: the memory a replay takes does not grow with the text.
TEST_F(RecordingProgramTest, AReplayHoldsWhatItReadsNotTheText) {
  std::string small = "# artillero recording 1\nseed 1\nads none\nscene titulo\n";
  std::string large = small;
  const std::string comment = "  # " + std::string(64 * 1024, 'c') + "\n";
  for (int i = 0; i < 1000; ++i) {
    small += "frame 16667\n";
    large += "frame 16667" + comment;  // 64 MB in all
  }
  TempFolder::Write(folder / "small.txt", small);
  TempFolder::Write(folder / "large.txt", large);
  TempFolder::Write(folder / "huge.txt", small);
  fs::resize_file(folder / "huge.txt", 300u << 20);
  auto peak = [&](const std::string& file, int code) {
    Program replay({"--replay", folder / file, "--headless"}, folder / (file + ".out"));
    EXPECT_EQ(replay.Wait(std::chrono::seconds(60)), code) << TempFolder::Read(folder / (file + ".out"));
    return replay.maxResidentKb();
  };
  const long plain = peak("small.txt", 0);
  ASSERT_GT(plain, 0);
  EXPECT_LT(peak("large.txt", 0), plain + 16 * 1024) << "the 64 MB text was held";
  EXPECT_LT(peak("huge.txt", 2), plain + 16 * 1024) << "the 300 MB text was read before it was refused";
}

}  // namespace
