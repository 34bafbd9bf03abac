#include "engine/HeldRecording.h"

#include <utility>

namespace eng {

bool HeldRecording::Write(std::string_view text) {
  if (tooLong_) return false;
  if (text_.size() + text.size() > kMaxHeldRecording) {
    tooLong_ = true;
    text_.clear();
    text_.shrink_to_fit();
    return false;
  }
  text_.append(text);
  return true;
}

std::string HeldRecording::Take() {
  std::string held = std::move(text_);
  text_.clear();
  return held;
}

std::string RecordingFileName(const std::tm& local) {
  char name[64];
  std::strftime(name, sizeof name, "recording-%Y%m%d-%H%M%S.txt", &local);
  return name;
}

}  // namespace eng
