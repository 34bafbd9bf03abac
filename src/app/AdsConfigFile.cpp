/*
 * Finds the advertising configuration file and reads it whole, within a size limit. AdsConfigFile
 * packs both steps into a reader, so the path and the contents are looked up afresh at each call.
 * The result holds either the text or the reason there is none; with an empty path it holds
 * neither.
 */
#include "app/AdsConfigFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {

// A variable that is set but empty counts as unset. Otherwise the file lies beside the settings
// file; for a bare file name that means the working directory.
std::string AdsConfigPath(const std::string& settingsPath) {
  if (const char* p = std::getenv(kAdsConfigVariable); p && *p) return p;
  if (settingsPath.empty()) return {};
  return (std::filesystem::path(settingsPath).parent_path() / kAdsConfigFileName).string();
}

AdsConfigSource ReadAdsConfigFile(const std::string& path) {
  AdsConfigSource source;
  source.origin = path;
  if (path.empty()) return source;
  // As the settings file is read: only a regular file, opened without waiting (a pipe put there
  // never holds the game up), and a file there that may not be read is not a missing one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // Kept at once, as later calls may change errno.
    const int error = errno;
    // ENOTDIR means that a part of the path is not a folder, so the file cannot exist there
    // either.
    source.missing = error == ENOENT || error == ENOTDIR
                         ? "not found"
                         : "is unreadable (" + std::generic_category().message(error) + ")";
    return source;
  }
  // Closes the descriptor on every return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // Asks about the opened descriptor, not the path, so the answer holds for the very file that is
  // read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    source.missing = S_ISDIR(st.st_mode)    ? "is a folder, not a file"
                     : S_ISFIFO(st.st_mode) ? "is a pipe, not a file"
                                            : "is a device, not a file";
    return source;
  }
  if (static_cast<uintmax_t>(st.st_size) > kAdsConfigMaxBytes) {
    source.missing = "is too large";
    return source;
  }
  std::string text;
  std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    // A signal interrupted the read before any data came; it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      source.missing = "is unreadable (" + std::generic_category().message(errno) + ")";
      return source;
    }
    if (n == 0) break;
    text.append(buffer.data(), static_cast<size_t>(n));
    // Checked again while reading, since the file may grow after fstat; text passes the limit by
    // one buffer at most.
    if (text.size() > kAdsConfigMaxBytes) {
      source.missing = "is too large";
      return source;
    }
  }
  // Set only after the end of the file, so a partial text is never returned. An empty file gives
  // an empty text, not a missing one.
  source.text = std::move(text);
  return source;
}

AdsConfigReader AdsConfigFile(std::string settingsPath) {
  return [settingsPath = std::move(settingsPath)] { return ReadAdsConfigFile(AdsConfigPath(settingsPath)); };
}

}  // namespace app
