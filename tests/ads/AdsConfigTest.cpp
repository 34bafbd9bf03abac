// The advertising identifiers in the text a front end hands in: every key read, keys left out at
// their test values, and one log line (never with a value) when there is nothing usable.
#include "ads/AdsConfig.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

namespace {

// Mixes a comment, a blank line, spaces around an equals sign and one CRLF ending, so the exact
// values expected below also prove that all of these are stripped or skipped.
constexpr const char* kGood =
    "# deployment identifiers\n"
    "appId = prod-app~77\n"
    "interstitialUnitId=prod/inter/1\n"
    "\n"
    "bannerUnitId=prod/banner/2\r\n"
    "rewardedUnitId=prod/reward/3\n"
    "testDeviceId=00112233445566778899aabbccddeeff\n";

class AdsConfigText : public ::testing::Test {
 protected:
  void SetUp() override {
    log.Keep(true);
    log.SetEcho(false);
  }
  AdsConfig From(const std::string& text) { return AdsConfig::From({"/etc/artillero/ads.conf", text}, log); }
  // Compares all five fields, so a single value kept from damaged text is enough to fail.
  static bool IsTest(const AdsConfig& c) {
    return c.appId == AdsConfig::kTestAppId && c.interstitialUnitId == AdsConfig::kTestInterstitialUnitId &&
           c.bannerUnitId == AdsConfig::kTestBannerUnitId && c.rewardedUnitId == AdsConfig::kTestRewardedUnitId &&
           c.testDeviceId == AdsConfig::kTestDeviceId;
  }

  eng::Log log;
};

TEST_F(AdsConfigText, ReadsEveryIdentifierWithoutALogLine) {
  const AdsConfig c = From(kGood);
  EXPECT_EQ(c.appId, "prod-app~77");
  EXPECT_EQ(c.interstitialUnitId, "prod/inter/1");
  EXPECT_EQ(c.bannerUnitId, "prod/banner/2");
  EXPECT_EQ(c.rewardedUnitId, "prod/reward/3");
  EXPECT_EQ(c.testDeviceId, "00112233445566778899aabbccddeeff");
  EXPECT_TRUE(log.Lines().empty());
}

// As some editors save it: a byte-order mark before the first line.
TEST_F(AdsConfigText, AByteOrderMarkIsReadPast) {
  const AdsConfig c = From(std::string("\xEF\xBB\xBF") + kGood);
  EXPECT_EQ(c.appId, "prod-app~77");
  EXPECT_TRUE(log.Lines().empty());
  const AdsConfig first = From(
      "\xEF\xBB\xBF"
      "appId=prod-first\n");
  EXPECT_EQ(first.appId, "prod-first");
  EXPECT_TRUE(log.Lines().empty());
}

// One good key alone is valid text: it is taken, the others keep their defaults, and nothing is
// logged.
TEST_F(AdsConfigText, KeysLeftOutKeepTheirTestValues) {
  const AdsConfig c = From("appId=prod-app\n");
  EXPECT_EQ(c.appId, "prod-app");
  EXPECT_EQ(c.interstitialUnitId, AdsConfig::kTestInterstitialUnitId);
  EXPECT_EQ(c.testDeviceId, AdsConfig::kTestDeviceId);
  EXPECT_TRUE(log.Lines().empty());
}

// Damaged text gives every test value back, with one line naming the line but never a value.
TEST_F(AdsConfigText, DamagedTextFallsBackWithOneLine) {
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
    // Values read before the damage are dropped too: secret-a stands on a good line and still must
    // not survive.
    EXPECT_TRUE(IsTest(From(c.text)));
    // Stops here on a wrong count, since the next check reads the first line.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "Ads config: /etc/artillero/ads.conf is damaged at line " + std::to_string(c.line) +
                                  ", using the test identifiers");
  }
}

TEST_F(AdsConfigText, NothingFoundIsOneLineSayingWhy) {
  // A source with neither a name nor text, then one with a name and a reason but no text; each
  // adds its own line to the same log.
  EXPECT_TRUE(IsTest(AdsConfig::From({}, log)));
  EXPECT_TRUE(IsTest(AdsConfig::From({"/etc/artillero/ads.conf", std::nullopt, "not found"}, log)));
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "Ads config: no file, using the test identifiers",
                             "Ads config: /etc/artillero/ads.conf not found, using the test identifiers",
                         }));
}

TEST_F(AdsConfigText, DefaultsAreObviouslyTestValues) {
  const AdsConfig c;
  // Searching backwards from position 0 can only match at the very start, so this tests for a
  // prefix.
  for (const std::string& id : {c.appId, c.interstitialUnitId, c.bannerUnitId, c.rewardedUnitId})
    EXPECT_EQ(id.rfind("test-", 0), 0u) << id;
  EXPECT_EQ(c.testDeviceId.size(), 32u);
}

}  // namespace
