#include "app/RecordingFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace app {

namespace {

std::string Why(int error) {
  return std::generic_category().message(error);
}

}  // namespace

RecordingFile::~RecordingFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string RecordingFile::Refusal(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};  // not there yet: it is made
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) return "it is a device";
  return {};
}

std::string RecordingFile::Open(const std::string& path, bool fresh) {
  if (const std::string why = Refusal(path); !why.empty()) return why;
  struct stat st {};
  const bool pipe = ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
  // Without waiting: a pipe nobody reads is refused at once rather than waited on for ever.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (pipe ? 0 : fresh ? O_EXCL : O_TRUNC);
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0 && errno == ENXIO) return "it is a pipe nobody reads; start its reader first, or give a file";
  if (fd < 0) return "it cannot be written (" + Why(errno) + ")";
  if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    return "it cannot be written (" + Why(error) + ")";
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  path_ = path;
  if (!WriteAll(memory_.Take())) return error_;
  return {};
}

bool RecordingFile::Write(std::string_view text) {
  if (fd_ >= 0) return WriteAll(text);
  return memory_.Write(text);
}

bool RecordingFile::WriteAll(std::string_view text) {
  if (failed_) return false;
    // A pipe whose reader has left answers with SIGPIPE, which would end the game without a word:
    // the signal is held back while the recording writes, and taken if it came, so the write fails
    // with EPIPE and the recording stops with a message.
#ifndef __EMSCRIPTEN__
  sigset_t pipeSignal, before;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
#endif
  int error = 0;
  while (!text.empty()) {
    const ssize_t n = ::write(fd_, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
#ifndef __EMSCRIPTEN__
  if (error == EPIPE) {
    const timespec now{};
    while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
#endif
  if (error == 0) return true;
  failed_ = true;
  error_ = "cannot write " + path_ + " (" + Why(error) + ")";
  return false;
}

bool RecordingFile::Finish() {
  if (fd_ < 0) return !failed_;
  // A full disk may show only here: the data reaches it, or the recording is said to be lost.
  struct stat st {};
  bool ok = !failed_;
  if (ok && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && ::fsync(fd_) != 0) {
    ok = false;
    error_ = "cannot write " + path_ + " (" + Why(errno) + ")";
  }
  if (::close(fd_) != 0 && ok) {
    ok = false;
    error_ = "cannot write " + path_ + " (" + Why(errno) + ")";
  }
  fd_ = -1;
  failed_ = !ok;
  return ok;
}

std::string NewRecordingName(const std::string& folder) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return (std::filesystem::path(folder.empty() ? "." : folder) / eng::RecordingFileName(local)).string();
}

}  // namespace app
