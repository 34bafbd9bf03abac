// A game held in memory until someone asks to keep it, and the file name a kept game gets.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace eng {

// What memory holds of a game nobody has asked to keep yet (the desktop window before F9, the
// browser page at any time): a few bytes a frame, so about a day of play. A longer game is not
// kept: its start is gone, and a recording without its start cannot be replayed.
inline constexpr size_t kMaxHeldRecording = size_t{64} << 20;

class HeldRecording {
 public:
  // The recorder's output. False once the game is too long to keep; what was held is let go.
  bool Write(std::string_view text);
  // What is held, handed over (to a file that goes on with the rest); nothing is held after.
  std::string Take();

  const std::string& text() const { return text_; }
  bool tooLong() const { return tooLong_; }

 private:
  std::string text_;
  bool tooLong_ = false;
};

// A kept game's file name for a local time: "recording-YYYYMMDD-HHMMSS.txt".
std::string RecordingFileName(const std::tm& local);

}  // namespace eng
