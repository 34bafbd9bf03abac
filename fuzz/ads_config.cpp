// Any text as the advertising identifiers file. It is refused with the number of a line it has,
// or every identifier read is one printable word, the test device is 32 hex digits, and the
// identifiers written back as a file read the same.
#include "Check.h"
#include "game/Game.h"  // the advertising identifiers a front end hands in, and their reader

namespace {

bool Word(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char c : s) {
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

bool Hex32(const std::string& s) {
  return s.size() == 32 && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  AdsConfig config;
  int badLine = -1;
  if (!AdsConfig::Parse(text, config, badLine)) {
    fuzz::Check(badLine >= 1 && badLine <= fuzz::Lines(text), "a refused file names one of its lines");
    return 0;
  }
  fuzz::Check(badLine == 0, "a file read whole names no line");
  fuzz::Check(
      Word(config.appId) && Word(config.interstitialUnitId) && Word(config.bannerUnitId) && Word(config.rewardedUnitId),
      "identifiers are printable words");
  fuzz::Check(Hex32(config.testDeviceId), "the test device is 32 hex digits");
  const std::string again = "appId=" + config.appId + "\ninterstitialUnitId=" + config.interstitialUnitId +
                            "\nbannerUnitId=" + config.bannerUnitId + "\nrewardedUnitId=" + config.rewardedUnitId +
                            "\ntestDeviceId=" + config.testDeviceId + "\n";
  AdsConfig reread;
  int line = 0;
  fuzz::Check(AdsConfig::Parse(again, reread, line), "identifiers written back read again");
  fuzz::Check(reread.appId == config.appId && reread.interstitialUnitId == config.interstitialUnitId &&
                  reread.bannerUnitId == config.bannerUnitId && reread.rewardedUnitId == config.rewardedUnitId &&
                  reread.testDeviceId == config.testDeviceId,
              "identifiers written back read the same");
  return 0;
}
