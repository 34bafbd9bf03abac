// The program as a player starts it: bad input ends it at once with a message and exit code 2,
// touching nothing; a game killed at any moment keeps its progress whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <random>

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
                 "run.txt: line 2: the line holds a NUL byte"}),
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
            std::vector<std::string>{"--autoplay", "--minutes", "30", "--frame-time", "0.05", "--seed",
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

}  // namespace
