#include "app/SettingsPlace.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace app {

namespace {

namespace fs = std::filesystem;

std::string Variable(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// The home folder in the user database, for a run without HOME (a service, a bare container).
std::string RecordedHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return {};
  return found->pw_dir;
}

std::string InHome(const std::string& home) {
  return (fs::path(home) / ".config" / "artillero" / "settings.txt").string();
}

}  // namespace

SettingsPlace ChooseSettingsPlace(const std::string& option) {
  if (!option.empty()) return {option, {}};
  if (std::string file = Variable("ARTILLERO_SETTINGS"); !file.empty()) return {file, {}};
  // A relative XDG_CONFIG_HOME is not valid and is ignored.
  if (std::string config = Variable("XDG_CONFIG_HOME"); !config.empty() && config.front() == '/') {
    return {(fs::path(config) / "artillero" / "settings.txt").string(), {}};
  }
  if (std::string home = Variable("HOME"); !home.empty()) return {InHome(home), {}};
  // Only a real folder of its own: service accounts often record "/" or a folder that is not there.
  std::error_code ec;
  if (std::string home = RecordedHome(); !home.empty() && home != "/" && fs::is_directory(home, ec)) {
    const std::string path = InHome(home);
    return {path, "HOME is not set; settings and progress are kept in " + path};
  }
  return {{},
          "HOME is not set and the user has no home folder; settings and progress are kept for this run only "
          "(--settings FILE keeps them)"};
}

}  // namespace app
