// The desktop and headless front ends' file of advertising identifiers: where it is, what reading
// it finds, and the log lines the game then writes.
#include "app/AdsConfigFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

// Fixture that gives each test its own folder, an unset path variable and a private log, so the
// file's path, its contents and the lines logged about it can be checked apart from the machine's
// own setup.
class AdsConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("artillero_ads_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    log.Keep(true);
    log.SetEcho(false);
    // The variable takes precedence over the settings path, so a value inherited from the
    // developer's shell would make the path checks fail.
    unsetenv(app::kAdsConfigVariable);
  }
  void TearDown() override {
    unsetenv(app::kAdsConfigVariable);
    fs::remove_all(dir);
  }
  std::string Write(const std::string& text) {
    const fs::path p = dir / app::kAdsConfigFileName;
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the path is returned. Binary mode keeps the bytes exactly as given.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  std::string LineFor(const std::string& path) {
    // Clearing first makes Lines()[0] belong to this read, since one test calls this several times
    // on the same log.
    log.Clear();
    (void)AdsConfig::From(app::ReadAdsConfigFile(path), log);
    return log.Lines().empty() ? "" : log.Lines()[0];
  }

  fs::path dir;
  eng::Log log;
};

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
  // An assert, because the next line dereferences the text.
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

TEST_F(AdsConfigFileTest, TheReaderLooksForTheFileAtEachRead) {
  // The reader is made while the file does not exist yet. The same object must find it after
  // Write, so it may hold on to the path but not to the result of an earlier look.
  const AdsConfigReader read = app::AdsConfigFile((dir / "settings.txt").string());
  EXPECT_FALSE(read().text);
  Write("appId=later\n");
  ASSERT_TRUE(read().text);
  EXPECT_EQ(*read().text, "appId=later\n");
}

}  // namespace
