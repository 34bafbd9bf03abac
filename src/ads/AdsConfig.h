// Advertising identifiers: deployment settings in a small key=value text, so that no production
// identifier is built into the program. The game decides no file paths: a front end finds the text
// (the desktop reads a file, see app/AdsConfigFile.h) and hands it in through an AdsConfigReader.
// Without usable text the test identifiers below are used, and the log says so in one line (never
// with the values).
//
//   # artillero advertising identifiers
//   appId=...
//   interstitialUnitId=...
//   bannerUnitId=...
//   rewardedUnitId=...
//   testDeviceId=<32 hex digits>
//
// Blank lines and lines starting with '#' are skipped; a key left out keeps its test value.
// An example is src/ads/ads.conf.example. The reader is asked at each build of "juego";
// no reader, a missing or a damaged file means the test identifiers, with one log line.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace eng {
class Log;
}

// The configuration as a front end found it: its text and where it came from, or no text and why.
struct AdsConfigSource {
  std::string origin;               // where it lives, for the log; empty: there is nowhere to look
  std::optional<std::string> text;  // its contents
  std::string missing;  // without text: "not found", "is too large", "is unreadable (why)", "is a pipe, not a file"
};
// Asked each time the game scene is built, so an edited file counts at the next game.
using AdsConfigReader = std::function<AdsConfigSource()>;

struct AdsConfig {
  // Obviously-test values: the SDK serves its test advertisements for them.
  static constexpr const char* kTestAppId = "test-app-id";
  static constexpr const char* kTestInterstitialUnitId = "test-interstitial-unit";
  static constexpr const char* kTestBannerUnitId = "test-banner-unit";
  static constexpr const char* kTestRewardedUnitId = "test-rewarded-unit";
  static constexpr const char* kTestDeviceId = "0123456789ABCDEF0123456789ABCDEF";

  std::string appId = kTestAppId;
  std::string interstitialUnitId = kTestInterstitialUnitId;
  std::string bannerUnitId = kTestBannerUnitId;
  std::string rewardedUnitId = kTestRewardedUnitId;
  std::string testDeviceId = kTestDeviceId;

  // The identifiers in what a front end found; none, or damaged text, gives the test values and one
  // log line.
  static AdsConfig From(const AdsConfigSource& source, eng::Log& log);

  // Parses the text of a file; false (and the line number) on the first damaged line.
  [[nodiscard]] static bool Parse(const std::string& text, AdsConfig& out, int& badLine);
};
