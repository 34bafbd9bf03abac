// Where the command line's recordings go and come from: a file named on the command line, or
// memory until the player asks to keep the game (F9 in the window), then a new file beside the
// settings. Also what a recording keeps of the advertising identifiers' file: where it was and
// what reading it found, never the identifiers.
//
// `--record FILE` is looked at before anything is made (not a file that is there unless --force,
// never the settings file or the script being played: exit code 2) and opened once nothing else
// can refuse the run; a recording that cannot be written to its end (a full disk, a reader gone
// from its pipe) ends the run with a message and exit code 1. A replay's file is read as it comes
// (eng::RecordingReader, through app::ReadTextPieces), never held whole as text, and the game is
// made from the recording's start (host::MakeGame) with its settings in memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/HeldRecording.h"
#include "game/Game.h"
#include "host/AdsNote.h"

namespace app {

// Recordings are a few bytes a frame: a day of play is a few tens of megabytes.
inline constexpr size_t kMaxRecordingBytes = size_t{256} << 20;

class RecordingFile {
 public:
  RecordingFile() = default;
  ~RecordingFile();
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  // Why `path` cannot take a recording (a folder, a device), or empty.
  static std::string Refusal(const std::string& path);
  // Starts writing to `path` (replacing what is there; with `fresh`, only a file that is not
  // there yet), beginning with what memory holds. A pipe is written into only while something
  // reads it. Empty, or why not.
  std::string Open(const std::string& path, bool fresh = false);
  // After the last piece: the file reaches the disk and is closed. False: it did not (error()
  // says why), or a write failed before.
  bool Finish();
  // The recorder's output: to the file once open, to memory before. False: it cannot be written
  // (error() says why), or memory would hold too much.
  bool Write(std::string_view text);

  bool open() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }
  bool tooLongForMemory() const { return memory_.tooLong(); }

 private:
  bool WriteAll(std::string_view text);

  int fd_ = -1;
  bool failed_ = false;
  std::string path_;
  eng::HeldRecording memory_;  // until open
  std::string error_;
};

// A new name for a kept game, in `folder`: "recording-YYYYMMDD-HHMMSS.txt" of the local time.
std::string NewRecordingName(const std::string& folder);

// The advertising identifiers' file as a recording keeps it: where it is and what reading found
// (missing and why, damaged at which line, read), and the source that gives the game the same.
using host::AdsConfigFromNote;
using host::AdsConfigNote;

}  // namespace app
