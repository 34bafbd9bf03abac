// Recordings: a game written down frame by frame, so that it plays back exactly (headless or in a
// window) and can be read and edited by hand. A recorder sits between a front end's input and the
// step (a FrameInput around the front end's own), so every front end records the same way, and
// what it writes is what reached the engine: the frame's time in whole microseconds, as the engine
// used it, and the input as it stood after the front end's fill.
//
// The text, one item a line (docs/SCRIPTS.md has the reference):
//
//   # artillero recording 2       what this is, and the version of the format (the first line)
//   seed 1234                     the random seed
//   ads none                      the advertising SDK: none (never fills) or test
//   scene titulo                  the first scene
//   setting SaveFx=0              the settings store at the start, one key a line
//   log "..."                     before the first frame: a line the first scene's build wrote
//   frame 16667                   a frame of that many microseconds; the lines after it are its own:
//   screen 1280 720                 the screen size in pixels (the first frame, then when it changes)
//   down 0 640.5 360                a finger put down at a point (pixels, origin at the bottom left)
//   move 0 700 360                  a finger moved to a point
//   up 0                            a finger lifted where it was ("up 0 X Y": at another point)
//   tilt 0.2 -0.1 -0.97             the accelerometer, in units of gravity, when it changes
//   back                            the back button
//   display window                  what the screen offers: none, window or fullscreen, when it changes
//   note ads-config "..." "..."     what the front end answered the game during the frame
//   log "Continua7"                 a line the game wrote during the frame
//   digest clock=... moving=...     a digest of the state after the frame (every second; format 2)
//   frames 120 16667              that many frames of that length with nothing in them
//   summary "Levels completed: 3, score: 4210, game overs: 1, game time: 600.0 s"
//
// Text in quotes takes \" \\ \n \r \t and \xHH; '#' outside quotes starts a comment.
#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Digest.h"
#include "engine/Display.h"
#include "engine/Frame.h"
#include "engine/Input.h"
#include "engine/Time.h"

namespace eng {

class Engine;

// Format 2 adds the digests of the game's state; format 1 (without them) still plays.
inline constexpr int kRecordingFormat = 2;
inline constexpr int kOldestRecordingFormat = 1;
inline constexpr std::string_view kRecordingHeader = "# artillero recording 2";
// Bounds of what a recording may hold: its total game time (100,000 minutes), its frames (as many
// as that time holds at 60 a second), and the places of touches and the screen's size (pixels).
inline constexpr Micros kMaxRecordingTime = 6'000'000 * Micros{1'000'000};
inline constexpr uint64_t kMaxRecordingFrames = 360'000'000;
inline constexpr float kMaxRecordedPixels = 100'000;
inline constexpr float kMaxRecordedTilt = 16;    // units of gravity
inline constexpr float kMaxPixelsPerPoint = 16;  // a screen's pixels to a point (a CSS pixel)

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

// Writes a game down as it runs. Make it before the first scene loads and run every frame through
// it (Around); the text goes out in pieces at least once a second of game time, so a crash or a
// kill loses at most the last second.
class Recorder final : public FrameInput {
 public:
  // Takes a piece of the text; false: it could not be written, and the recording stops.
  using Out = std::function<bool(std::string_view text)>;

  Recorder(Engine& engine, const RecordingStart& start, Out out);
  ~Recorder() override;  // what is left goes out, without a summary
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // This frame's input is `own`, the front end's, seen on its way in.
  FrameInput& Around(FrameInput& own) {
    own_ = &own;
    return *this;
  }
  // What the front end answered the game in this frame (a replay hands the game the same).
  void Note(std::string_view what, const std::vector<std::string>& fields);
  // The last piece: the run's summary. Later frames are not written.
  void End(std::string_view summary);
  // Everything recorded up to the last frame goes out now rather than within the next second: a
  // page saves the game so far between two frames, and the game goes on being recorded.
  void SendNow();

  // The digest of the state written after a frame once a second of game time (none: no digests).
  void SetDigest(DigestOf digest) { digestOf_ = std::move(digest); }

  bool failed() const { return failed_; }
  // The first frame whose touches this format cannot hold exactly (a finger seen without being
  // put down, or gone without being lifted); 0: none. Every front end here uses eng::Fingers,
  // whose touches it always holds.
  uint64_t inexactFrame() const { return inexact_; }

  void Fill(Engine& engine, double& seconds) override;
  void AfterFrame(Engine& engine) override;

 private:
  void Watch(std::string_view line);
  void CaptureInput(const Input& in);
  void CloseFrame();
  void WriteRun();
  void Flush();

  Engine& engine_;
  Out out_;
  FrameInput* own_ = nullptr;
  std::string text_;  // not yet out
  Micros flushedAt_ = 0;
  bool failed_ = false;
  bool ended_ = false;
  uint64_t inexact_ = 0;
  // The frame being recorded.
  bool open_ = false;
  std::string items_, during_;
  Micros length_ = 0;
  uint64_t number_ = 0;
  Micros endsAt_ = 0;
  // Empty frames of one length not yet written.
  uint32_t run_ = 0;
  Micros runLength_ = 0;
  // The input as the last frame left it.
  std::vector<Touch> touches_;
  glm::vec3 tilt_;
  glm::vec2 screen_{0.0f};
  float points_ = 1.0f;  // the screen's pixels per point
  int display_ = 0;      // none, window, fullscreen
  // The digest due after the frame being recorded, and when the next one is due.
  DigestOf digestOf_;
  std::string digest_;
  Micros nextDigest_ = kDigestEvery;
};

// Plays a recording back: each frame gets the recorded time and input, and the log lines the game
// writes are compared with the recorded ones as they come. Make it (on an engine made from the
// recording's start) before the first scene loads.
class Replayer final : public FrameInput {
 public:
  struct Divergence {
    uint64_t frame = 0;  // 0: while the first scene was built
    double seconds = 0;  // game time
    uint32_t line = 0;   // where in the recording
    std::string what;
  };

  Replayer(Engine& engine, const Recording& recording);
  ~Replayer() override;
  Replayer(const Replayer&) = delete;
  Replayer& operator=(const Replayer&) = delete;

  bool finished() const { return frame_ == recording_.frameCount; }
  uint64_t frame() const { return frame_; }  // frames given so far
  // The next answer of that kind the recorded game got; none: the recording holds no more.
  std::optional<std::vector<std::string>> TakeNote(std::string_view what);
  // After the last frame: the lines the recording still expects count as a difference.
  void Finish();
  // The first difference between the recording and the replay.
  const std::optional<Divergence>& divergence() const { return divergence_; }
  void Diverge(uint32_t line, std::string what);  // a difference found elsewhere (the summary)
  // The digest of the replay's state, compared after each frame the recording has a digest for
  // (none: the recording's lines alone are compared).
  void SetDigest(DigestOf digest) { digestOf_ = std::move(digest); }

  void Fill(Engine& engine, double& seconds) override;
  void AfterFrame(Engine& engine) override;

 private:
  void Watch(std::string_view line);
  void CheckFrameDone();
  void CheckDigest();

  Engine& engine_;
  const Recording& recording_;
  size_t entry_ = 0;     // the "frame" or "frames" line being played
  uint32_t repeat_ = 0;  // frames of it given
  uint64_t frame_ = 0;   // frames given
  size_t log_ = 0;       // the next recorded line expected
  size_t logEnd_ = 0;    // past the current frame's lines
  uint32_t frameLine_ = 0;
  size_t note_ = 0;
  std::vector<Touch> touches_;
  glm::vec3 tilt_;
  glm::vec2 screen_;
  float points_ = 1.0f;
  bool back_ = false;
  // The screen as the recorded game saw it: whether it could go fullscreen, and was.
  class RecordedDisplay final : public Display {
   public:
    int state = 0;  // none, window, fullscreen
    bool CanFullscreen() const override { return state > 0; }
    bool fullscreen() const override { return state == 2; }
    // At once, as a window does; the recording's next frame says how it came out.
    void SetFullscreen(bool on) override {
      if (state > 0) state = on ? 2 : 1;
    }
  } display_;
  std::optional<Divergence> divergence_;
  DigestOf digestOf_;
  size_t digest_ = 0;       // the next recorded digest
  uint64_t matchedAt_ = 0;  // the last frame whose digest matched
};

// Text in quotes, as recordings write it.
std::string QuoteText(std::string_view text);
// The same for a message: at most eng::kQuotedAtMost bytes of it, cut at a character and marked
// "..." after the quotes.
std::string QuoteForMessage(std::string_view text);

}  // namespace eng
