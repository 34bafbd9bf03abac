// Advertising identifiers: deployment settings read from a small key=value file, so that no
// production identifier is built into the program. Without a readable file the test identifiers
// below are used, and the log says so in one line (never with the values).
//
//   # artillero advertising identifiers
//   appId=...
//   interstitialUnitId=...
//   bannerUnitId=...
//   rewardedUnitId=...
//   testDeviceId=<32 hex digits>
//
// Blank lines and lines starting with '#' are skipped; a key left out keeps its test value.
#pragma once

#include <string>

namespace eng {
class Log;
}

struct AdsConfig {
  // Obviously-test values: the SDK serves its test advertisements for them.
  static constexpr const char* kTestAppId = "test-app-id";
  static constexpr const char* kTestInterstitialUnitId = "test-interstitial-unit";
  static constexpr const char* kTestBannerUnitId = "test-banner-unit";
  static constexpr const char* kTestRewardedUnitId = "test-rewarded-unit";
  static constexpr const char* kTestDeviceId = "0123456789ABCDEF0123456789ABCDEF";

  static constexpr const char* kFileName = "ads.conf";
  static constexpr const char* kPathVariable = "ARTILLERO_ADS_CONFIG";

  std::string appId = kTestAppId;
  std::string interstitialUnitId = kTestInterstitialUnitId;
  std::string bannerUnitId = kTestBannerUnitId;
  std::string rewardedUnitId = kTestRewardedUnitId;
  std::string testDeviceId = kTestDeviceId;

  // Where the file is: $ARTILLERO_ADS_CONFIG, else "ads.conf" beside the settings file; empty when
  // the settings live in memory only and no variable is set.
  static std::string PathFor(const std::string& settingsPath);

  // Reads the file; a missing, unreadable or damaged file gives the test values and one log line.
  static AdsConfig Load(const std::string& path, eng::Log& log);

  // Parses the text of a file; false (and the line number) on the first damaged line.
  [[nodiscard]] static bool Parse(const std::string& text, AdsConfig& out, int& badLine);
};
