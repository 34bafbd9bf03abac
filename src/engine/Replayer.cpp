/*
 * Feeds a recording to the engine frame by frame and keeps the first point where the replay
 * differs. Fill closes the previous frame's log comparison, turns the recorded items into touches,
 * tilt, screen and display state, and sets the window of log lines now expected. Lines the game
 * then writes reach Watch, which moves through that window; AfterFrame compares the digest and
 * ages the touches. Finish has to follow the last frame, because missing lines are otherwise
 * noticed only by the next Fill.
 */
#include "engine/Replayer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/Engine.h"
#include "engine/RecordingFormat.h"

namespace eng {

namespace {

using Kind = Recording::Item::Kind;
using recording::Lifted;

}  // namespace

std::string Replayer::Divergence::Where() const {
  if (frame == 0) return "while its first scene is built";
  if (line == 0) return "at its end";
  char where[96];
  std::snprintf(where, sizeof where, "at frame %llu (%.3f s, line %u of the recording)",
                static_cast<unsigned long long>(frame), seconds, line);
  return where;
}

// The recording is held by reference and must outlive the replayer. The log window starts as the
// whole preamble, and tilt and screen keep the Input's values until an item changes them.
Replayer::Replayer(Engine& engine, const Recording& recording)
    : engine_(engine),
      recording_(recording),
      logEnd_(recording.preamble.size()),
      tilt_(Input().accelerometer()),
      screen_(Input().screenSize()),
      points_(Input().pixelsPerPoint()) {
  engine_.log().SetWatch([this](std::string_view line) { Watch(line); });
  engine_.SetDisplay(&display_);
}

Replayer::~Replayer() {
  // The watch captures this object and the display is its member, so the engine must let go of
  // both here.
  engine_.log().SetWatch({});
  engine_.SetDisplay(nullptr);
}

void Replayer::Diverge(uint32_t line, std::string what) {
  if (divergence_) return;
  divergence_ = Divergence{frame_, engine_.clock().sinceStart(), line, std::move(what)};
}

// The recorded lines of the current frame (the preamble's before the first frame).
void Replayer::Watch(std::string_view line) {
  if (divergence_ || !engine_.runningGame()) return;
  const bool first = frame_ == 0;
  const std::deque<Recording::Line>& lines = first ? recording_.preamble : recording_.logs;
  // Order counts: with A and B expected, writing B first is reported against A.
  if (log_ < logEnd_ && lines[log_].text == line) {
    ++log_;
    return;
  }
  if (log_ < logEnd_) {
    Diverge(lines[log_].line, "the recording has " + QuoteForMessage(lines[log_].text) + " where the replay wrote " +
                                  QuoteForMessage(line));
  } else {
    // No recorded line matches an extra one, so the frame's own line is named instead.
    Diverge(first ? 0 : frameLine_,
            "the replay wrote " + QuoteForMessage(line) + ", which the recording does not have in this frame");
  }
}

void Replayer::CheckFrameDone() {
  if (divergence_ || log_ >= logEnd_) return;
  const Recording::Line& missed = frame_ == 0 ? recording_.preamble[log_] : recording_.logs[log_];
  Diverge(missed.line, "the recording has " + QuoteForMessage(missed.text) + ", which the replay did not write");
}

void Replayer::Finish() {
  CheckFrameDone();
}

// After a frame the recording has a digest for: the parts both sides have, compared.
void Replayer::CheckDigest() {
  const std::vector<Recording::DigestAt>& digests = recording_.digests;
  while (digest_ < digests.size() && digests[digest_].frame < frame_) ++digest_;
  // A frame without a recorded digest leaves the cursor where it is.
  if (!digestOf_ || digest_ >= digests.size() || digests[digest_].frame != frame_) return;
  const Recording::DigestAt& recorded = digests[digest_++];
  if (divergence_) return;
  std::string differ;
  for (const DigestPart& part : digestOf_()) {
    for (const auto& [name, value] : recorded.parts) {
      // Parts pair up by name; one that only one side has is ignored.
      if (name != part.name || value == part.value) continue;
      differ += (differ.empty() ? "" : ", ") + name + (part.what.empty() ? "" : " (" + part.what + ")");
    }
  }
  if (differ.empty()) {
    matchedAt_ = frame_;
    return;
  }
  Diverge(recorded.line,
          "the digest of the game's state differs in " + differ +
              (matchedAt_ ? "; the digest before, at frame " + std::to_string(matchedAt_) + ", was the same"
                          : "; it is the recording's first"));
}

// Notes are taken in order: those of another kind passed over are not returned later, and a failed
// search uses up the rest.
std::optional<std::vector<std::string>> Replayer::TakeNote(std::string_view what) {
  while (note_ < recording_.notes.size() && recording_.notes[note_].what != what) ++note_;
  if (note_ >= recording_.notes.size()) return std::nullopt;
  return recording_.notes[note_++].fields;
}

void Replayer::Fill(Engine& engine, double& seconds) {
  CheckFrameDone();
  if (finished()) return;  // nothing more to play: the frame stands still
  const Recording::Frames& f = recording_.frames[entry_];
  // Items apply only to the first frame of an entry. With a count of 3, repeat_ goes 1, 2, then
  // back to 0 as entry_ advances.
  if (repeat_ == 0) {
    const size_t items =
        entry_ + 1 < recording_.frames.size() ? recording_.frames[entry_ + 1].firstItem : recording_.items.size();
    for (size_t i = f.firstItem; i < items; ++i) {
      const Recording::Item& item = recording_.items[i];
      auto touch = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == item.finger; });
      switch (item.kind) {
        case Kind::Screen:
          screen_ = glm::vec2(item.value);
          points_ = item.value.z;
          break;
        case Kind::Tilt:
          tilt_ = item.value;
          break;
        case Kind::Back:
          back_ = true;
          break;
        case Kind::Display:
          display_.state = static_cast<int>(item.value.x);
          break;
        case Kind::Down:
          if (touch == touches_.end()) {
            // Inserting at the upper bound keeps touches sorted by id: finger 3 goes between 1 and
            // 4.
            touch = touches_.insert(std::upper_bound(touches_.begin(), touches_.end(), item.finger,
                                                     [](int id, const Touch& t) { return id < t.id; }),
                                    Touch{item.finger});
          }
          *touch = Touch{item.finger, glm::vec2(item.value), TouchPhase::Began};
          break;
        case Kind::Move:
        case Kind::UpAt:
          // The recording must have brought this finger down earlier, since touch is used
          // unchecked.
          touch->position = glm::vec2(item.value);
          touch->phase = item.kind == Kind::Move ? TouchPhase::Moved : TouchPhase::Ended;
          break;
        case Kind::Up:
          touch->phase = TouchPhase::Ended;
          break;
      }
    }
    const size_t logs =
        entry_ + 1 < recording_.frames.size() ? recording_.frames[entry_ + 1].firstLog : recording_.logs.size();
    log_ = f.firstLog;
    logEnd_ = logs;
  } else {
    // Repeated frames expect no log lines, so one written here is a difference.
    log_ = logEnd_ = 0;
  }
  frameLine_ = f.line;
  ++frame_;
  if (++repeat_ == f.count) {
    repeat_ = 0;
    ++entry_;
  }
  Input& in = engine.input();
  in.SetTouches(touches_);
  in.SetAccelerometer(tilt_);
  in.SetBack(back_);
  in.SetScreenSize(screen_);
  in.SetPixelsPerPoint(points_);
  engine.SetDisplay(&display_);
  seconds = ToSeconds(f.length);
}

void Replayer::AfterFrame(Engine& /*engine*/) {
  CheckDigest();
  // A lifted touch stays for the one frame that shows its end, then goes.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return Lifted(t.phase); }),
                 touches_.end());
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  back_ = false;
}

}  // namespace eng
