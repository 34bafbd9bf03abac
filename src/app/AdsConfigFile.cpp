/*
 * Finds the advertising settings file and reads it whole, giving either its text or the reason
 * there is none; the reader repeats both steps at each call.
 */
#include "app/AdsConfigFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace app {

std::string AdsConfigPath(const std::string& settingsPath) {
  // A variable that is set but empty counts as unset.
  if (const char* p = std::getenv(kAdsConfigVariable); p && *p) return p;
  if (settingsPath.empty()) return {};
  return (std::filesystem::path(settingsPath).parent_path() / kAdsConfigFileName).string();
}

AdsConfigSource ReadAdsConfigFile(const std::string& path) {
  AdsConfigSource source;
  source.origin = path;
  if (path.empty()) return source;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    source.missing = "not found";
    return source;
  }
  std::string text;
  text.reserve(1024);
  char buffer[4096];
  // The last, partly filled read fails yet still delivers bytes, so the gcount test keeps the
  // file's tail.
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(file.gcount()));
    if (text.size() > kAdsConfigMaxBytes) {
      source.missing = "is too large";
      return source;
    }
  }
  // Reaching the end also stops the loop; only bad() tells a read error.
  if (file.bad()) {
    source.missing = "could not be read";
    return source;
  }
  source.text = std::move(text);
  return source;
}

AdsConfigReader AdsConfigFile(std::string settingsPath) {
  return [settingsPath = std::move(settingsPath)] { return ReadAdsConfigFile(AdsConfigPath(settingsPath)); };
}

}  // namespace app
