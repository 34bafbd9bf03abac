// Reading a recording's text (engine/RecordingFormat.h) into what it holds (engine/Recording.h):
// every line checked, every number against its bound, and a line that cannot be played refused
// with its number and why; a last line a killed recorder half wrote is left out.
//
// The bounds: kMaxRecordingTime, kMaxRecordingFrames, kMaxRecordedPixels (engine/RecordingFormat.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Recording.h"

namespace eng {

struct RecordingRead {
  Recording recording;
  std::string error;  // "line N: ..." when the text is not a recording this game can play
  bool cut = false;   // the text ends inside a line, as a killed recorder leaves it: that line is left out
};

RecordingRead ReadRecording(std::string_view text);

// Reads a recording's text piece by piece as it comes from a file or a pipe, so that the text is
// never held whole beside what is read of it.
class RecordingReader {
 public:
  RecordingReader();
  ~RecordingReader();
  RecordingReader(const RecordingReader&) = delete;
  RecordingReader& operator=(const RecordingReader&) = delete;

  // The next piece of the text, cut anywhere. False once a line is refused: the rest need not be
  // read.
  bool Feed(std::string_view piece);
  // After the last piece: the recording, or why it is refused.
  RecordingRead Finish();

 private:
  class Lines;
  std::unique_ptr<Lines> lines_;
  std::string partial_;  // a line whose end has not come yet
};

}  // namespace eng
