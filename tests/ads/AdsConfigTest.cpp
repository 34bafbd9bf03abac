#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ads/AdsConfig.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kGood =
    "# deployment identifiers\n"
    "appId = prod-app~77\n"
    "interstitialUnitId=prod/inter/1\n"
    "\n"
    "bannerUnitId=prod/banner/2\r\n"
    "rewardedUnitId=prod/reward/3\n"
    "testDeviceId=00112233445566778899aabbccddeeff\n";

class AdsConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("artillero_ads_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    log.Keep(true);
    log.SetEcho(false);
    unsetenv(AdsConfig::kPathVariable);
  }
  void TearDown() override {
    unsetenv(AdsConfig::kPathVariable);
    fs::remove_all(dir);
  }
  std::string Write(const std::string& text) {
    const fs::path p = dir / AdsConfig::kFileName;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  static bool IsTest(const AdsConfig& c) {
    return c.appId == AdsConfig::kTestAppId && c.interstitialUnitId == AdsConfig::kTestInterstitialUnitId &&
           c.bannerUnitId == AdsConfig::kTestBannerUnitId && c.rewardedUnitId == AdsConfig::kTestRewardedUnitId &&
           c.testDeviceId == AdsConfig::kTestDeviceId;
  }

  fs::path dir;
  eng::Log log;
};

TEST_F(AdsConfigFile, ReadsEveryIdentifierWithoutALogLine) {
  const AdsConfig c = AdsConfig::Load(Write(kGood), log);
  EXPECT_EQ(c.appId, "prod-app~77");
  EXPECT_EQ(c.interstitialUnitId, "prod/inter/1");
  EXPECT_EQ(c.bannerUnitId, "prod/banner/2");
  EXPECT_EQ(c.rewardedUnitId, "prod/reward/3");
  EXPECT_EQ(c.testDeviceId, "00112233445566778899aabbccddeeff");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AdsConfigFile, KeysLeftOutKeepTheirTestValues) {
  const AdsConfig c = AdsConfig::Load(Write("appId=prod-app\n"), log);
  EXPECT_EQ(c.appId, "prod-app");
  EXPECT_EQ(c.interstitialUnitId, AdsConfig::kTestInterstitialUnitId);
  EXPECT_EQ(c.testDeviceId, AdsConfig::kTestDeviceId);
  EXPECT_TRUE(log.Lines().empty());
}

// A damaged file gives every test value back, with one line naming the line but never a value.
TEST_F(AdsConfigFile, DamagedFilesFallBackWithOneLine) {
  struct Caso {
    const char* text;
    int line;
  };
  for (const Caso c :
       {Caso{"appId=secret-a\ngarbage\n", 2}, Caso{"appId=\n", 1}, Caso{"appId=secret b\n", 1},
        Caso{"unknownKey=secret-c\n", 1}, Caso{"appId=secret-d\nappId=secret-e\n", 2}, Caso{"testDeviceId=0123\n", 1},
        Caso{"testDeviceId=0123456789ABCDEF0123456789ABCDEG\n", 1}, Caso{"\x01\x02\xff\xfe binary", 1}}) {
    SCOPED_TRACE(c.text);
    log.Clear();
    const AdsConfig got = AdsConfig::Load(Write(c.text), log);
    EXPECT_TRUE(IsTest(got));
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0];
    EXPECT_NE(line.find("damaged at line " + std::to_string(c.line)), std::string::npos) << line;
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
  }
}

TEST_F(AdsConfigFile, MissingOrOversizedFileFallsBackWithOneLine) {
  EXPECT_TRUE(IsTest(AdsConfig::Load((dir / "none.conf").string(), log)));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("not found"), std::string::npos);
  log.Clear();
  EXPECT_TRUE(IsTest(AdsConfig::Load(Write(std::string(100000, '#')), log)));
  EXPECT_EQ(log.Lines().size(), 1u);
  log.Clear();
  EXPECT_TRUE(IsTest(AdsConfig::Load("", log)));  // settings in memory, no variable
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AdsConfigFile, FileSitsBesideTheSettingsUnlessTheVariableSaysOtherwise) {
  EXPECT_EQ(AdsConfig::PathFor("/home/p/.config/artillero/settings.txt"), "/home/p/.config/artillero/ads.conf");
  EXPECT_EQ(AdsConfig::PathFor(""), "");
  setenv(AdsConfig::kPathVariable, "/etc/artillero/ads.conf", 1);
  EXPECT_EQ(AdsConfig::PathFor("/home/p/.config/artillero/settings.txt"), "/etc/artillero/ads.conf");
  EXPECT_EQ(AdsConfig::PathFor(""), "/etc/artillero/ads.conf");
}

TEST_F(AdsConfigFile, DefaultsAreObviouslyTestValues) {
  const AdsConfig c;
  for (const std::string& id : {c.appId, c.interstitialUnitId, c.bannerUnitId, c.rewardedUnitId})
    EXPECT_EQ(id.rfind("test-", 0), 0u) << id;
  EXPECT_EQ(c.testDeviceId.size(), 32u);
}

}  // namespace
