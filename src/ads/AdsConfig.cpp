/*
 * Turns key=value text into advertising identifiers, starting from the built-in test values. From
 * handles a source that has no text and passes the rest to Parse, which fills a local copy and
 * hands it over only once the whole text is accepted. One bad line therefore discards every
 * identifier read so far, and the caller gets the test values for all of them.
 */
#include "ads/AdsConfig.h"

#include <algorithm>
#include <string_view>

#include "engine/Log.h"

namespace {

// A '\r' is dropped only at the end, so lines that end in CRLF read the same as those that end in
// LF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool PrintableWithoutBlanks(std::string_view s) {
  // Taken as unsigned, bytes from 0x80 up pass the test below; as negative chars they would count
  // as blanks.
  for (unsigned char c : s) {
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

bool Hex32(std::string_view s) {
  if (s.size() != 32) return false;
  for (char c : s) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
  }
  return true;
}

}  // namespace

bool AdsConfig::Parse(const std::string& text, AdsConfig& out, int& badLine) {
  AdsConfig read;
  bool seen[5] = {};
  int number = 0;
  // A byte-order mark, as some editors begin a file with.
  for (size_t at = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0; at < text.size();) {
    // The last line may have no '\n': find then gives npos, which min cuts to the text's size.
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = Trim(std::string_view(text).substr(at, end - at));
    at = end + 1;
    ++number;
    if (line.empty() || line.front() == '#') continue;
    // Only the first '=' splits the line, so "appId=a=b" gives the value "a=b".
    const size_t eq = line.find('=');
    // Set ahead of the checks, so each failure below reports this line. Blank and '#' lines are
    // counted too, which keeps the number equal to the one an editor shows.
    badLine = number;
    if (eq == std::string_view::npos) return false;
    const std::string_view key = Trim(line.substr(0, eq));
    const std::string_view value = Trim(line.substr(eq + 1));
    if (value.empty() || !PrintableWithoutBlanks(value)) return false;
    int slot = -1;
    if (key == "appId") {
      slot = 0;
      read.appId = value;
    } else if (key == "interstitialUnitId") {
      slot = 1;
      read.interstitialUnitId = value;
    } else if (key == "bannerUnitId") {
      slot = 2;
      read.bannerUnitId = value;
    } else if (key == "rewardedUnitId") {
      slot = 3;
      read.rewardedUnitId = value;
    } else if (key == "testDeviceId") {
      if (!Hex32(value)) return false;
      slot = 4;
      read.testDeviceId = value;
    }
    if (slot < 0 || seen[slot]) return false;  // unknown or repeated key
    seen[slot] = true;
  }
  badLine = 0;
  out = std::move(read);
  return true;
}

AdsConfig AdsConfig::From(const AdsConfigSource& source, eng::Log& log) {
  if (source.origin.empty()) {
    log.Write("Ads config: no file, using the test identifiers");
    return {};
  }
  if (!source.text) {
    log.Write("Ads config: " + source.origin + " " + source.missing + ", using the test identifiers");
    return {};
  }
  AdsConfig config;
  int badLine = 0;
  if (!Parse(*source.text, config, badLine)) {
    // The line number only: the line itself may hold an identifier.
    log.Write("Ads config: " + source.origin + " is damaged at line " + std::to_string(badLine) +
              ", using the test identifiers");
    return {};
  }
  return config;
}
