// The desktop game's log: the game's diagnostic lines go to a file in the user's state folder,
// so the terminal stays quiet (with --verbose the terminal too); the run before keeps its file
// beside it as "<name>.1". Headless runs and pictures print their lines instead (app/FrontEnds.h).
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace app {

// $XDG_STATE_HOME/artillero/artillero.log (an absolute XDG_STATE_HOME; a relative one is ignored,
// as for the settings), else ~/.local/state/artillero/artillero.log, with ~ from HOME or the user
// database; empty with no home at all (the lines stay on the terminal).
std::string DefaultLogPath();

class LogFile {
 public:
  // Creates the folder if needed and starts a fresh file of its own, renamed into place: whatever
  // was at the path (a link too, never followed) becomes "<path>.1". False, with the reason in
  // `error`, when it cannot be written (the caller keeps the lines on the terminal then).
  [[nodiscard]] bool Open(const std::string& path, std::string& error);
  void Write(std::string_view line);  // one line, on disk at once (a crash keeps it)
  const std::string& path() const { return path_; }

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  std::string path_;
};

}  // namespace app
