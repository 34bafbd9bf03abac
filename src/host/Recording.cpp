/*
 * Sends a recorder's text either to the caller's output or to a buffer held here, and answers from
 * that choice: with an outside output, SoFar is empty and heldBytes is 0.
 */
#include "host/Recording.h"

#include <utility>

namespace host {

void Recording::Start(eng::Engine& engine, const eng::RecordingStart& start, eng::DigestOf digest,
                      eng::Recorder::Out out) {
  if (!out) {
    held_ = std::make_unique<eng::HeldRecording>();
    // The recorder writes through this bare pointer, so held_ must outlive it; being declared
    // first, it is destroyed last.
    out = [held = held_.get()](std::string_view text) { return held->Write(text); };
  }
  recorder_ = std::make_unique<eng::Recorder>(engine, start, std::move(out));
  if (digest) recorder_->SetDigest(std::move(digest));
}

Recording::Keep Recording::CanKeep(bool outTooLong) const {
  if (!recorder_) return Keep::Nothing;
  if (outTooLong || recorder_->failed() || (held_ && held_->tooLong())) return Keep::TooLong;
  return Keep::Ready;
}

const std::string& Recording::SoFar() {
  static const std::string kNone;
  if (!recorder_ || !held_) return kNone;
  recorder_->SendNow();
  return held_->text();
}

long long Recording::heldBytes() const {
  if (!recorder_) return -1;
  return held_ ? static_cast<long long>(held_->text().size()) : 0;
}

}  // namespace host
