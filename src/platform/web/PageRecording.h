// PageRecording: the game played in the page, kept in memory from its first frame as the desktop
// window keeps it until F9, so the player can save it as a file at any moment (F9, or the page's
// link) and replay it on the desktop: `artillero --replay FILE --headless`. The text is the
// recorder's (eng::Recorder); this holds it and names the file.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace web {

// What the page holds of a game, as the desktop window does before F9: a few bytes a frame, so
// about a day of play. A longer game is not kept (its start is gone), and saving says so.
inline constexpr size_t kMaxPageRecording = size_t{64} << 20;

class PageRecording {
 public:
  // The recorder's output. False once the game is too long to keep; what was held is let go.
  bool Write(std::string_view text);

  const std::string& text() const { return text_; }
  bool tooLong() const { return tooLong_; }

 private:
  std::string text_;
  bool tooLong_ = false;
};

// The saved file's name for a local time: "recording-YYYYMMDD-HHMMSS.txt", as the desktop's.
std::string RecordingName(const std::tm& local);

}  // namespace web
