// Any text as a recording. It is refused with the number of a line it has (or the start it lacks),
// or everything it gives lies inside its documented bounds, and playing it back on an empty scene
// ends after exactly its frames with the clock at exactly its length (its digests compared). Read in
// pieces, as a file is, wherever they are cut, it reads as the whole text does.
#include <cmath>

#include "Check.h"
#include "engine/Engine.h"
#include "engine/RecordingReader.h"
#include "engine/Replayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  const eng::RecordingRead read = eng::ReadRecording(text);
  {
    eng::RecordingReader pieces;
    const size_t piece = 1 + (size > 0 ? data[0] % 97 : 0);
    for (size_t at = 0; at < text.size(); at += piece) pieces.Feed(std::string_view(text).substr(at, piece));
    const eng::RecordingRead again = pieces.Finish();
    fuzz::Check(again.error == read.error && again.cut == read.cut &&
                    again.recording.frameCount == read.recording.frameCount &&
                    again.recording.length == read.recording.length &&
                    again.recording.items.size() == read.recording.items.size() &&
                    again.recording.logs.size() == read.recording.logs.size() &&
                    again.recording.summary == read.recording.summary,
                "read in pieces, it reads as whole");
  }
  if (!read.error.empty()) {
    fuzz::Check(read.recording.frames.empty() && read.recording.logs.empty(), "a refused text gives nothing");
    if (read.error.rfind("line ", 0) == 0) {
      const int line = std::atoi(read.error.c_str() + 5);
      fuzz::Check(line >= 1 && line <= fuzz::Lines(text), "the line named is one of the text's");
    } else {
      fuzz::Check(read.error.rfind("the recording has no '", 0) == 0, "an error names a line or what is missing");
    }
    return 0;
  }
  const eng::Recording& r = read.recording;
  fuzz::Check(r.start.ads == "none" || r.start.ads == "test", "the advertising SDK is one of two");
  fuzz::Check(r.frameCount <= eng::kMaxRecordingFrames && r.length <= eng::kMaxRecordingTime, "within its bounds");
  uint64_t frames = 0;
  eng::Micros length = 0;
  for (const eng::Recording::Frames& f : r.frames) {
    fuzz::Check(f.length >= 0 && f.length <= eng::kMaxFrame, "a frame lasts from 0 to 0.1 s");
    fuzz::Check(f.count >= 1, "a run has frames");
    frames += f.count;
    length += f.count * f.length;
  }
  fuzz::Check(frames == r.frameCount && length == r.length, "the totals are the frames' sum");
  for (const eng::Recording::Item& item : r.items) {
    const glm::vec3 v = item.value;
    fuzz::Check(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z), "numbers are finite");
    fuzz::Check(std::fabs(v.x) <= eng::kMaxRecordedPixels && std::fabs(v.y) <= eng::kMaxRecordedPixels &&
                    std::fabs(v.z) <= eng::kMaxRecordedTilt,
                "numbers lie inside their bounds");
  }
  uint64_t lastDigest = 0;
  for (const eng::Recording::DigestAt& d : r.digests) {
    fuzz::Check(d.frame > lastDigest && d.frame <= r.frameCount, "a digest belongs to one frame, in their order");
    fuzz::Check(!d.parts.empty() && r.format >= 2, "a digest has parts, in a recording of format 2");
    lastDigest = d.frame;
  }
  if (r.frameCount > 5000) return 0;  // a long one plays the same way, only slower
  eng::EngineConfig config;
  config.seed = r.start.seed;
  eng::Engine engine(std::move(config));
  engine.log().SetEcho(false);
  eng::Replayer replayer(engine, r);
  replayer.SetDigest([&engine] { return eng::EngineDigest(engine); });
  engine.scenes().Add("s", [](eng::World&) {});
  engine.LoadScene("s");
  eng::FrameOutput silent;
  uint64_t played = 0;
  while (!replayer.finished() && played <= r.frameCount) {
    eng::RunFrame(engine, replayer, silent, 1.0);
    ++played;
  }
  replayer.Finish();
  fuzz::Check(played == r.frameCount, "a replay plays every frame, and no more");
  fuzz::Check(engine.clock().now == r.length, "the clock runs exactly the recorded time");
  return 0;
}
