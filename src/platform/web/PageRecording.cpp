/*
 * Gathers recorded text in memory up to a fixed limit and names the saved file; one write past the
 * limit ends the keeping for good.
 */
#include "platform/web/PageRecording.h"

namespace web {

bool PageRecording::Write(std::string_view text) {
  if (tooLong_) return false;
  if (text_.size() + text.size() > kMaxPageRecording) {
    tooLong_ = true;
    text_.clear();
    // clear() alone may keep the capacity, up to megabytes of it.
    text_.shrink_to_fit();
    return false;
  }
  text_.append(text);
  return true;
}

std::string RecordingName(const std::tm& local) {
  char name[64];
  std::strftime(name, sizeof name, "recording-%Y%m%d-%H%M%S.txt", &local);
  return name;
}

}  // namespace web
