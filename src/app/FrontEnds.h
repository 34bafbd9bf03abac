// The command line's front ends in one table: what each draws, whether it opens a window, where
// the game's log goes, whether the run's summary is printed and whether the game is kept in
// memory for F9. A new front end is one entry here and its driver in main.cpp's table of drivers
// (platform/template/TemplateDriver.h is the list of what the driver writes); nothing else in the
// command line asks which front end runs.
#pragma once

#include <span>
#include <string_view>

namespace app {

struct Options;

enum class FrontEndId { Headless, HeadlessPicture, Window, WindowPicture };

// Where the game's log lines go.
enum class LogTo {
  Output,  // standard output: the run's record (headless, the picture drawn without a display)
  File,    // the log file (DefaultLogPath); with --verbose the terminal too
  Errors,  // standard error, and only with --log-times (the window's picture prints its own lines)
};

struct FrontEnd {
  FrontEndId id;
  std::string_view name;  // as the help and the messages say it
  bool draws;             // a renderer draws its frames
  bool window;            // it opens a window, so it needs a display
  LogTo log;
  bool summary;  // prints "Levels completed: ..." at the end
  bool keeps;    // the game is recorded in memory from its start, for F9 to keep
};

// Every front end, in the order of FrontEndId.
std::span<const FrontEnd> FrontEnds();
// The one the options choose: --headless or a window, with --screenshot or not.
const FrontEnd& ChooseFrontEnd(const Options& options);

}  // namespace app
