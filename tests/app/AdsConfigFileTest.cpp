// The desktop and headless front ends' file of advertising identifiers: where it is, what reading
// it finds, and the log lines the game then writes.
#include "app/AdsConfigFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, a log whose lines can be read back, and an environment
// without the variable, so the machine's own setting cannot change a result.
class AdsConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("artillero_ads_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    log.Keep(true);
    log.SetEcho(false);
    unsetenv(app::kAdsConfigVariable);
  }
  // The environment belongs to the whole process: a variable left set by one test would redirect
  // the paths of the next.
  void TearDown() override {
    unsetenv(app::kAdsConfigVariable);
    fs::remove_all(dir);
  }
  // The temporary stream closes at the end of its statement, so the bytes are in the file before
  // the path is returned. A second call replaces the first text.
  std::string Write(const std::string& text) {
    const fs::path p = dir / app::kAdsConfigFileName;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  // Clears the log first, so a line from an earlier path cannot answer for this one. When nothing
  // was logged it returns "", which matches no expected message.
  std::string LineFor(const std::string& path) {
    log.Clear();
    (void)AdsConfig::From(app::ReadAdsConfigFile(path), log);
    return log.Lines().empty() ? "" : log.Lines()[0];
  }

  fs::path dir;
  eng::Log log;
};

// The variable wins even where there is no settings path; without either, the path is empty.
TEST_F(AdsConfigFileTest, TheFileSitsBesideTheSettingsUnlessTheVariableSaysOtherwise) {
  EXPECT_EQ(app::AdsConfigPath("/home/p/.config/artillero/settings.txt"), "/home/p/.config/artillero/ads.conf");
  EXPECT_EQ(app::AdsConfigPath(""), "");
  setenv(app::kAdsConfigVariable, "/etc/artillero/ads.conf", 1);
  EXPECT_EQ(app::AdsConfigPath("/home/p/.config/artillero/settings.txt"), "/etc/artillero/ads.conf");
  EXPECT_EQ(app::AdsConfigPath(""), "/etc/artillero/ads.conf");
}

TEST_F(AdsConfigFileTest, AReadableFileIsHandedInWhole) {
  const std::string path = Write("appId=prod-app\n");
  const AdsConfigSource s = app::ReadAdsConfigFile(path);
  EXPECT_EQ(s.origin, path);
  ASSERT_TRUE(s.text);
  EXPECT_EQ(*s.text, "appId=prod-app\n");
  EXPECT_EQ(AdsConfig::From(s, log).appId, "prod-app");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AdsConfigFileTest, NoFileAMissingOneOrAnOversizedOneIsOneLine) {
  const std::string none = (dir / "none.conf").string();
  EXPECT_EQ(LineFor(none), "Ads config: " + none + " not found, using the test identifiers");
  const std::string big = Write(std::string(100000, '#'));
  EXPECT_EQ(LineFor(big), "Ads config: " + big + " is too large, using the test identifiers");
  EXPECT_EQ(LineFor(""), "Ads config: no file, using the test identifiers");  // settings in memory, no variable
}

// Read as the settings file is: a pipe put there never holds the game up, and what is there but
// may not be read is said to be so, not missing.
TEST_F(AdsConfigFileTest, OnlyARegularFileIsReadAndOneThatMayNotBeReadIsSaidToBe) {
  const std::string pipe = (dir / "pipe.conf").string();
  // No one writes to this pipe, so a plain blocking open for reading would hang the test here.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(LineFor(pipe), "Ads config: " + pipe + " is a pipe, not a file, using the test identifiers");
  EXPECT_EQ(LineFor(dir.string()),
            "Ads config: " + dir.string() + " is a folder, not a file, using the test identifiers");
  EXPECT_EQ(LineFor("/dev/null"), "Ads config: /dev/null is a device, not a file, using the test identifiers");
  // Root reads everything: the check runs in a child that gives the rights up.
  const std::string locked = Write("appId=prod-app\n");
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  // Rights given up cannot be taken back, so a child does it and the parent keeps its own for
  // TearDown.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: after setuid the process may no longer change it.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    // A failed EXPECT in the child would never reach the parent's report, so the result travels as
    // the exit code; _exit also skips the parent's cleanup.
    const AdsConfigSource s = app::ReadAdsConfigFile(locked);
    ::_exit(!s.text && s.missing == "is unreadable (Permission denied)" ? 0 : 11);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not give up root, 11: it was not said to be unreadable";
}

TEST_F(AdsConfigFileTest, TheReaderLooksForTheFileAtEachRead) {
  // Made from the settings path before the file exists; the same reader must find it later.
  const AdsConfigReader read = app::AdsConfigFile((dir / "settings.txt").string());
  EXPECT_FALSE(read().text);
  Write("appId=later\n");
  ASSERT_TRUE(read().text);
  EXPECT_EQ(*read().text, "appId=later\n");
}

}  // namespace
