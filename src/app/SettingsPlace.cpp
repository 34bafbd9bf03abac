/*
 * Finds the settings file and base folders by trying sources in order and returning at the first
 * usable one. The environment is read anew on each call, and nothing is created on disk. The user
 * database is asked only when HOME gives nothing.
 */
#include "app/SettingsPlace.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace app {

namespace {

namespace fs = std::filesystem;

// Unset and empty variables both come back empty, so callers treat them alike.
std::string Variable(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string InHome(const std::string& home) {
  return (fs::path(home) / ".config" / "artillero" / "settings.txt").string();
}

}  // namespace

std::string RecordedHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf may return -1 when there is no fixed limit; 16384 bytes are used then.
  std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r returns 0 with `found` null when the user has no entry, so both are checked.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return {};
  // Service accounts often record "/" or a folder that is not there.
  const std::string home = found->pw_dir;
  // With `ec`, a folder that cannot be examined counts as missing instead of throwing.
  std::error_code ec;
  return home.empty() || home == "/" || !fs::is_directory(home, ec) ? std::string() : home;
}

std::string BaseFolder(const char* variable, const char* underHome) {
  // With the variable set to "cache", a relative path, HOME=/home/u and `underHome` ".cache", the
  // result is /home/u/.cache.
  if (std::string base = Variable(variable); !base.empty() && base.front() == '/') return base;
  std::string home = Variable("HOME");
  if (home.empty()) home = RecordedHome();
  return home.empty() ? std::string() : (fs::path(home) / underHome).string();
}

SettingsPlace ChooseSettingsPlace(const std::string& option) {
  if (!option.empty()) return {option, {}};
  if (std::string file = Variable("ARTILLERO_SETTINGS"); !file.empty()) return {file, {}};
  // A relative XDG_CONFIG_HOME is not valid and is ignored.
  if (std::string config = Variable("XDG_CONFIG_HOME"); !config.empty() && config.front() == '/') {
    return {(fs::path(config) / "artillero" / "settings.txt").string(), {}};
  }
  if (std::string home = Variable("HOME"); !home.empty()) return {InHome(home), {}};
  if (std::string home = RecordedHome(); !home.empty()) {
    const std::string path = InHome(home);
    return {path, "HOME is not set; settings and progress are kept in " + path};
  }
  return {{},
          "HOME is not set and the user has no home folder; settings and progress are kept for this run only "
          "(--settings FILE keeps them)"};
}

}  // namespace app
