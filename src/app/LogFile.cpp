#include "app/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "app/SettingsPlace.h"

namespace app {

namespace fs = std::filesystem;

std::string DefaultLogPath() {
  const std::string state = BaseFolder("XDG_STATE_HOME", ".local/state");
  return state.empty() ? std::string() : (fs::path(state) / "artillero" / "artillero.log").string();
}

bool LogFile::Open(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "there is no home folder to keep the log in";
    return false;
  }
  std::error_code ec;
  const fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  if (ec) {
    error = "cannot make the folder " + p.parent_path().string() + ": " + ec.message();
    return false;
  }
  // A file of this run's own, made where nothing is (a link there is not followed) and renamed over
  // the path: a link planted at the path, or swapped in meanwhile, is replaced, never written through.
  const std::string fresh = path + ".new-" + std::to_string(::getpid());
  int fd = -1;
  for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
    fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) ::unlink(fresh.c_str());  // left by a run that was killed
  }
  if (fd < 0) {
    error = "cannot write " + path + " (" + std::generic_category().message(errno) + ")";
    return false;
  }
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) ::rename(path.c_str(), (path + ".1").c_str());  // the previous run's, kept once
  if (::rename(fresh.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + " (" + std::generic_category().message(errno) + ")";
    ::close(fd);
    ::unlink(fresh.c_str());
    return false;
  }
  file_.reset(::fdopen(fd, "w"));
  if (!file_) {
    ::close(fd);
    error = "cannot write " + path;
    return false;
  }
  path_ = path;
  return true;
}

void LogFile::Write(std::string_view line) {
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_.get());
  std::fputc('\n', file_.get());
  std::fflush(file_.get());
}

}  // namespace app
