#include "platform/trace/TraceDriver.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Frame.h"
#include "engine/Object.h"
#include "engine/TimedLine.h"
#include "engine/World.h"
#include "host/FrameSource.h"

namespace trace {

namespace {

// Its input: none of its own; the source's (a script, a replay, the built-in player) fills the
// frames. Were one asked for, the frame would have no touches.
class Input final : public eng::FrameInput {
 public:
  void Fill(eng::Engine& /*engine*/, double& /*seconds*/) override {}
  void AfterFrame(eng::Engine& /*engine*/) override {}
};

// Its output: no sound; the frame's "picture" is what came and went since the last one.
class Output final : public eng::FrameOutput {
 public:
  explicit Output(const Setup& setup) : out_(setup.out) {}

  void Draw(eng::Engine& engine) override {
    if (!engine.hasWorld()) return;
    if (engine.worldSerial() != serial_) {
      serial_ = engine.worldSerial();
      Write(engine, "world " + std::to_string(serial_) + " " + engine.world().sceneName());
      shown_.clear();
    }
    now_.clear();
    for (const auto& o : engine.world().objects()) {
      if (!o->gone() && o->active()) now_.emplace_back(o->id(), o.get());
    }
    std::sort(now_.begin(), now_.end());
    // Both lists are sorted by id: one walk finds who came and who went.
    size_t a = 0, b = 0;
    while (a < shown_.size() || b < now_.size()) {
      if (b == now_.size() || (a < shown_.size() && shown_[a].first < now_[b].first)) {
        Write(engine, "- " + std::to_string(shown_[a].first) + " " + shown_[a].second);
        ++a;
      } else if (a == shown_.size() || now_[b].first < shown_[a].first) {
        Write(engine, "+ " + std::to_string(now_[b].first) + " " + now_[b].second->name());
        ++b;
      } else {
        ++a, ++b;
      }
    }
    shown_.clear();
    for (const auto& [id, o] : now_) shown_.emplace_back(id, o->name());
  }

 private:
  void Write(const eng::Engine& engine, const std::string& line) { out_(eng::TimedLine(engine, line)); }

  std::function<void(std::string_view)> out_;
  uint64_t serial_ = 0;
  std::vector<std::pair<uint64_t, std::string>> shown_;  // by id, as the last frame left them
  std::vector<std::pair<uint64_t, const eng::Object*>> now_;
};

// One tick: the source's frame, the shared frame run, the source told. False: no more frames.
bool Tick(eng::Engine& engine, const Setup& setup, Input& input, Output& output) {
  host::FrameRequest frame{&input, std::nullopt};
  if (!setup.source->Next(frame)) return false;
  eng::RunFrame(engine, *frame.input, output, frame.seconds ? *frame.seconds : setup.frameTime);
  setup.source->After();
  return !engine.quitRequested();
}

}  // namespace

int Run(eng::Engine& engine, const Setup& setup) {
  if (!setup.source || !setup.out) return 1;
  if (!engine.LoadScene(setup.scene)) return 1;
  Input input;
  Output output(setup);
  eng::Display screen;  // nothing to offer the game
  engine.SetDisplay(&screen);
  while (Tick(engine, setup, input, output)) {
  }
  engine.SetDisplay(nullptr);
  return 0;
}

}  // namespace trace
