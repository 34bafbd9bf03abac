#include "engine/HeldRecording.h"

#include <cstdio>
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
  // As strftime's "recording-%Y%m%d-%H%M%S.txt", which in a browser would be a download of its own.
  char name[64];
  std::snprintf(name, sizeof name, "recording-%04d%02d%02d-%02d%02d%02d.txt", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return name;
}

}  // namespace eng
