/*
 * Picks the log's place, keeps one earlier log beside the new one and writes lines, flushing after
 * each.
 */
#include "app/LogFile.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

std::string DefaultLogPath() {
  fs::path dir;
  if (const char* x = std::getenv("XDG_STATE_HOME"); x && *x) {
    dir = fs::path(x) / "artillero";
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    dir = fs::path(h) / ".local" / "state" / "artillero";
  } else {
    dir = fs::path(".");
  }
  return (dir / "artillero.log").string();
}

bool LogFile::Open(const std::string& path, std::string& error) {
  std::error_code ec;
  const fs::path p(path);
  // A bare file name has no folder to make.
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  if (ec) {
    error = "cannot make the folder " + p.parent_path().string() + ": " + ec.message();
    return false;
  }
  // A failed rename does not stop the log: ec is not looked at again and fopen starts the file
  // empty.
  if (fs::exists(p, ec)) fs::rename(p, fs::path(path + ".1"), ec);  // the previous run's, kept once
  // On failure file_ is null, so Write drops its lines.
  file_.reset(std::fopen(path.c_str(), "w"));
  if (!file_) {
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
