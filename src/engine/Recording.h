// Recordings: a game written down frame by frame, so that it plays back exactly (headless or in a
// window) and can be read and edited by hand. This is what a recording holds as the program has
// it: what the game starts from, and its frames with their input and the lines the game wrote.
// The pieces around it, each in its own header:
//   engine/RecordingFormat.h  the text: its version, its bounds, its words, numbers and quotes
//   engine/RecordingReader.h  the text read into a Recording, every line checked
//   engine/Recorder.h         a game written down as it runs
//   engine/Replayer.h         a Recording played back, its lines and digests compared
//   engine/HeldRecording.h    a game held in memory until it is kept, and a kept game's file name
//
// A recording is made and played at the frame's boundary, input in then step, so every front end
// records the same way and none needs a window to replay.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/RecordingFormat.h"
#include "engine/Time.h"

namespace eng {

// What a game starts from.
struct RecordingStart {
  uint64_t seed = 1;
  std::string ads = "none";  // "none": the never-filling SDK; "test": the test advertisements
  std::string scene;         // the first scene
  std::map<std::string, int, std::less<>> settings;
};

// A recording as read back.
struct Recording {
  // One input of a frame; touches by finger, points in pixels.
  struct Item {
    enum class Kind { Screen, Tilt, Back, Down, Move, Up, UpAt, Display };
    Kind kind;
    int finger = 0;
    glm::vec3 value{0.0f};
  };
  // What the front end answered the game, in order.
  struct Note {
    std::string what;
    std::vector<std::string> fields;
  };
  // A "frame" line with its items and log lines, or a "frames" line (count > 1, nothing in it).
  struct Frames {
    Micros length = 0;
    uint32_t count = 1;
    uint32_t line = 0;  // where it is in the text
    uint32_t firstItem = 0, firstLog = 0;
  };
  struct Line {
    std::string text;
    uint32_t line = 0;
  };
  // A "digest" line: the state after frame `frame` (counted from 1).
  struct DigestAt {
    uint64_t frame = 0;
    uint32_t line = 0;
    std::vector<std::pair<std::string, uint32_t>> parts;
  };

  RecordingStart start;
  std::deque<Line> preamble;  // written while the first scene was built
  // Blocks, not one array each: a long game's frames grow without copying what is read.
  std::deque<Frames> frames;
  std::deque<Item> items;
  std::deque<Line> logs;
  std::vector<Note> notes;
  std::optional<std::string> summary;  // none: the recording was cut short
  uint64_t frameCount = 0;
  Micros length = 0;
  int format = kRecordingFormat;
  std::vector<DigestAt> digests;  // in frame order; none in format 1
};

}  // namespace eng
