/*
 * Turns a running game into replay text by wrapping another input. Fill first closes the previous
 * frame, then lets the wrapped input act and notes what changed since the frame before; log lines,
 * notes and a periodic digest gather while the frame runs, and AfterFrame stores its length. A
 * frame is therefore written at the next Fill, or by SendNow, End or the destructor. Frames with
 * nothing to tell are counted in runs of equal length, and a failed write stops the recording for
 * good.
 */
#include "engine/Recorder.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/RecordingFormat.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace eng {

namespace {

using recording::kDisplays;
using recording::Lifted;
using recording::Number;
using recording::Point;

// How often the text goes out: with the frame that runs meanwhile, a crash or a kill loses less
// than a second of game time.
constexpr Micros kFlushEvery = 1'000'000 - kMaxFrame;

}  // namespace

Recorder::Recorder(Engine& engine, const RecordingStart& start, Out out)
    : engine_(engine), out_(std::move(out)), tilt_(Input().accelerometer()) {
  text_ = std::string(kRecordingHeader) +
          "\n# Play it back with: artillero --replay FILE (--headless: without a window). Every line is "
          "described in docs/SCRIPTS.md.\n";
  text_ += "seed " + std::to_string(start.seed) + "\nads " + start.ads + "\nscene " + start.scene + "\n";
  for (const auto& [key, value] : start.settings) text_ += "setting " + key + "=" + std::to_string(value) + "\n";
  Flush();
  // The watch holds this, so the recorder must stay at its address until the destructor takes the
  // watch away.
  engine_.log().SetWatch([this](std::string_view line) { Watch(line); });
}

Recorder::~Recorder() {
  engine_.log().SetWatch({});
  if (ended_ || failed_) return;
  CloseFrame();
  Flush();
}

void Recorder::Watch(std::string_view line) {
  if (ended_ || failed_ || !engine_.runningGame()) return;
  during_ += "log " + QuoteText(line) + "\n";
}

void Recorder::Note(std::string_view what, const std::vector<std::string>& fields) {
  if (ended_ || failed_) return;
  during_ += "note " + std::string(what);
  for (const std::string& f : fields) during_ += " " + QuoteText(f);
  during_ += "\n";
}

void Recorder::Fill(Engine& engine, double& seconds) {
  CloseFrame();
  if (own_) own_->Fill(engine, seconds);
  // The wrapped input has already run here, so the game goes on getting input after the recording
  // has ended or failed.
  if (ended_ || failed_) return;
  CaptureInput(engine.input());
  open_ = true;
}

void Recorder::AfterFrame(Engine& engine) {
  length_ = engine.clock().delta;
  number_ = engine.frameCount();
  endsAt_ = engine.clock().now;
  // Once a second of game time, the state as this frame left it.
  if (digestOf_ && open_ && endsAt_ >= nextDigest_) {
    digest_ = "digest " + DigestText(digestOf_()) + "\n";
    // Goes to the next whole interval rather than adding one: with an interval of 1 s, a frame
    // ending at 2.3 s sets the next digest at 3 s.
    nextDigest_ = (endsAt_ / kDigestEvery + 1) * kDigestEvery;
  }
  if (own_) own_->AfterFrame(engine);
}

void Recorder::CaptureInput(const Input& in) {
  const uint64_t frame = engine_.frameCount() + 1;
  if (in.screenSize() != screen_ || in.pixelsPerPoint() != points_) {
    screen_ = in.screenSize();
    points_ = in.pixelsPerPoint();
    items_ += "screen " + Point(screen_) + (points_ != 1.0f ? " " + Number(points_) : "") + "\n";
  }
  if (in.accelerometer() != tilt_) {
    tilt_ = in.accelerometer();
    items_ += "tilt " + Number(tilt_.x) + " " + Number(tilt_.y) + " " + Number(tilt_.z) + "\n";
  }
  if (in.backPressed()) items_ += "back\n";
  const Display& d = engine_.display();
  const int display = d.CanFullscreen() ? (d.fullscreen() ? 2 : 1) : 0;
  if (display != display_) {
    display_ = display;
    items_ += std::string("display ") + kDisplays[display] + "\n";
  }
  // Fingers of the last frame go on, still, where they were, unless a line says otherwise; a
  // lifted one is gone. A touch that fits none of the lines makes the recording inexact.
  const std::vector<Touch>& now = in.touches();
  // The lines name touches by id and carry no list order, so a list out of id order cannot be told
  // exactly.
  bool exact = std::is_sorted(now.begin(), now.end(), [](const Touch& a, const Touch& b) { return a.id < b.id; });
  size_t kept = 0;
  for (const Touch& t : now) {
    const auto was = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& p) { return p.id == t.id; });
    const bool live = was != touches_.end() && !Lifted(was->phase);
    kept += live;
    const std::string id = std::to_string(t.id);
    switch (t.phase) {
      case TouchPhase::Began: {
        items_ += "down " + id + " " + Point(t.position);
        const glm::vec2 reference = UiSystem::ToReference(t.position, in.screenSize());
        if (const Object* control = engine_.hasWorld() ? engine_.world().ui().ControlAt(reference) : nullptr) {
          items_ += "  # " + control->name();
        }
        items_ += "\n";
        break;
      }
      case TouchPhase::Moved:
        exact = exact && live;
        items_ += "move " + id + " " + Point(t.position) + "\n";
        break;
      // Writes no line, so it is exact only for a finger already down at this very spot.
      case TouchPhase::Stationary:
        exact = exact && live && was->position == t.position;
        break;
      case TouchPhase::Ended:
        exact = exact && live;
        items_ += "up " + id + (live && was->position == t.position ? "" : " " + Point(t.position)) + "\n";
        break;
      case TouchPhase::Cancelled:
        exact = false;
        break;
    }
  }
  // Two fingers live last frame and only one of them found now gives kept 1 against 2, so the
  // frame is inexact.
  const size_t wereLive = static_cast<size_t>(
      std::count_if(touches_.begin(), touches_.end(), [](const Touch& p) { return !Lifted(p.phase); }));
  if (kept != wereLive) exact = false;  // a finger gone without being lifted
  // Keeps the first such frame; frame numbers here start at 1, which leaves 0 to mean none so far.
  if (!exact && inexact_ == 0) inexact_ = frame;
  touches_ = now;
}

void Recorder::CloseFrame() {
  if (!open_) {
    // Before the first frame: what the first scene's build wrote.
    text_ += during_;
    during_.clear();
    return;
  }
  open_ = false;
  if (items_.empty() && during_.empty() && digest_.empty()) {
    // Three quiet frames of 16667 and then one of 16668 write "frames 3 16667" and start a new run
    // at 1.
    if (run_ > 0 && runLength_ != length_) WriteRun();
    runLength_ = length_;
    ++run_;
  } else {
    WriteRun();
    char when[64];
    std::snprintf(when, sizeof when, "  # %.3f s, frame %llu\n", ToSeconds(endsAt_),
                  static_cast<unsigned long long>(number_));
    text_ += "frame " + std::to_string(length_) + when + items_ + during_ + digest_;
    items_.clear();
    during_.clear();
    digest_.clear();
  }
  if (endsAt_ - flushedAt_ >= kFlushEvery) {
    flushedAt_ = endsAt_;
    Flush();
  }
}

void Recorder::WriteRun() {
  if (run_ == 1) text_ += "frame " + std::to_string(runLength_) + "\n";
  if (run_ > 1) text_ += "frames " + std::to_string(run_) + " " + std::to_string(runLength_) + "\n";
  run_ = 0;
}

void Recorder::Flush() {
  // Puts the pending run in the text first, so a long quiet stretch is split at each flush.
  WriteRun();
  if (failed_ || text_.empty()) return;
  if (!out_(text_)) failed_ = true;
  text_.clear();
}

// Call it between AfterFrame and the next Fill: CloseFrame writes the length AfterFrame stored,
// which in mid-step is still the previous frame's.
void Recorder::SendNow() {
  if (ended_ || failed_) return;
  CloseFrame();
  Flush();
}

void Recorder::End(std::string_view summary) {
  if (ended_ || failed_) return;
  CloseFrame();
  // Must come before the summary is added, or Flush would put the last quiet frames after it.
  WriteRun();
  text_ += "summary " + QuoteText(summary) + "\n";
  Flush();
  ended_ = true;
}

}  // namespace eng
