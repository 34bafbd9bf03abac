/*
 * Checks where the log goes by default, how opening it treats the log of the run before, and what
 * a failed opening reports. The path test swaps environment variables through a guard that
 * restores them on leaving its scope. The other tests open real files in a folder named after the
 * process and the test, then read them back from disk independently of the logger. A LogFile has
 * to be opened before its lines reach a file.
 */
#include "app/LogFile.h"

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
