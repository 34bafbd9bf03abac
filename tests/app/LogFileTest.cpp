#include "app/LogFile.h"
#include "app/SettingsPlace.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing log shows up as a failed
// comparison.
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An environment variable set for one test and put back after it.
class Env {
 public:
  Env(const char* name, const char* value) : name_(name) {
    // The old value is copied because setenv or unsetenv may invalidate the pointer getenv
    // returned.
    if (const char* was = std::getenv(name)) was_ = was;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~Env() {
    if (was_) {
      setenv(name_, was_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Held by pointer, not copied, so the name must outlive the guard; the tests pass literals.
  const char* name_;
  std::optional<std::string> was_;
};

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("artillero-log-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removed but not created again: the log has to make its own parent folders.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(LogFileTest, LivesInTheUsersStateFolder) {
  {
    // The inner scope ends this guard before the next one reads the variable, so the two settings
    // do not nest.
    Env state("XDG_STATE_HOME", "/somewhere/state");
    EXPECT_EQ(app::DefaultLogPath(), "/somewhere/state/artillero/artillero.log");
  }
  Env state("XDG_STATE_HOME", nullptr);
  Env home("HOME", "/home/player");
  EXPECT_EQ(app::DefaultLogPath(), "/home/player/.local/state/artillero/artillero.log");
}

// The base-directory rules, as for the settings: a relative XDG_STATE_HOME is not valid and is
// ignored, and without HOME the home the user database records is used, never the folder the
// game was started in.
TEST_F(LogFileTest, FollowsTheBaseDirectoryRules) {
  Env relative("XDG_STATE_HOME", "state");
  {
    Env home("HOME", "/home/player");
    EXPECT_EQ(app::DefaultLogPath(), "/home/player/.local/state/artillero/artillero.log");
  }
  Env noHome("HOME", nullptr);
  const std::string recorded = app::RecordedHome();
  EXPECT_EQ(app::DefaultLogPath(),
            recorded.empty() ? std::string() : recorded + "/.local/state/artillero/artillero.log");
  Env noState("XDG_STATE_HOME", nullptr);
  const std::string path = app::DefaultLogPath();
  EXPECT_TRUE(path.empty() || path.front() == '/') << path;
  app::LogFile log;
  std::string error;
  EXPECT_FALSE(log.Open("", error));
  EXPECT_EQ(error, "there is no home folder to keep the log in");
}

// A link planted at the log's path, dangling or to another file, or at the name its fresh file is
// made under, is never written through: the other file stays as it was and nothing is created there.
TEST_F(LogFileTest, ALinkAtItsPathIsNeverFollowed) {
  fs::create_directories(dir);
  const fs::path path = dir / "artillero.log";
  const fs::path victim = dir / "victim.txt";
  const fs::path nowhere = dir / "created-by-the-log.txt";
  std::ofstream(victim) << "precious\n";
  struct Case {
    const char* name;
    fs::path at;
    fs::path to;
  };
  const Case cases[] = {
      {"a dangling link at the path", path, nowhere},
      {"a link to another file at the path", path, victim},
      {"a link at the fresh file's name", path.string() + ".new-" + std::to_string(::getpid()), victim},
  };
  for (const Case& c : cases) {
    fs::remove(path);
    fs::create_symlink(c.to, c.at);
    app::LogFile log;
    std::string error;
    ASSERT_TRUE(log.Open(path.string(), error)) << c.name << ": " << error;
    log.Write("Continua4");
    EXPECT_FALSE(fs::is_symlink(path)) << c.name;
    EXPECT_EQ(Read(path), "Continua4\n") << c.name;
    EXPECT_EQ(Read(victim), "precious\n") << c.name;
    EXPECT_FALSE(fs::exists(nowhere)) << c.name;
    fs::remove(c.at);
  }
}

TEST_F(LogFileTest, MakesItsFolderWritesEachLineAndKeepsTheRunBefore) {
  const fs::path path = dir / "state" / "artillero" / "artillero.log";
  {
    app::LogFile log;
    std::string error;
    ASSERT_TRUE(log.Open(path.string(), error)) << error;
    log.Write("Continua4");
    log.Write("Fin Juego");
    // Read while the log is still open, so text left in a buffer would fail here.
    EXPECT_EQ(Read(path), "Continua4\nFin Juego\n") << "each line is on disk as it is written";
  }
  app::LogFile next;
  std::string error;
  ASSERT_TRUE(next.Open(path.string(), error)) << error;
  next.Write("Continua");
  EXPECT_EQ(Read(path), "Continua\n");
  EXPECT_EQ(Read(path.string() + ".1"), "Continua4\nFin Juego\n");
}

TEST_F(LogFileTest, AFolderThatCannotBeMadeIsSaid) {
  fs::create_directories(dir);
  // A plain file stands where a folder is needed, which makes creating the folder fail whatever
  // the user's permissions.
  std::ofstream(dir / "afile") << "x";
  app::LogFile log;
  std::string error;
  EXPECT_FALSE(log.Open((dir / "afile" / "artillero.log").string(), error));
  EXPECT_NE(error.find("afile"), std::string::npos) << error;
  // No check follows: the test passes if writing after a failed Open simply returns.
  log.Write("nothing happens");
}

}  // namespace
