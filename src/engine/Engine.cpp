/*
 * Loads scenes by name and runs the game one frame at a time. Step advances the clock, lets the
 * screen guest take its touches, then gives the rest to the interface before the ready steps,
 * physics, frame steps and routines. Objects that are gone are released after those, and a scene
 * asked for during the frame is loaded last.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <utility>

#include "engine/Physics.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace eng {

const SceneRegistry::Builder* SceneRegistry::Find(std::string_view name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, build] : scenes_) out.push_back(name);
  return out;
}

Engine::Engine(EngineConfig config) : random_(config.seed), guest_(std::move(config.guest)) {
  settings_ = std::make_unique<SettingsStore>(std::move(config.settings), &log_, std::move(config.settingsSaved),
                                              std::move(config.settingsRules));
}

Engine::~Engine() {
  // The world goes first, while the engine its objects refer to still has all its members.
  world_.reset();
}

bool Engine::LoadScene(const std::string& name) {
  if (!scenes_.Has(name)) {
    log_.Write("No scene named \"" + name + "\"");
    return false;
  }
  // Loading at once would destroy the world whose steps are running, so the name waits for the end
  // of Step; a second request in the same frame replaces the first.
  if (inFrame_) {
    pendingScene_ = name;
  } else {
    LoadNow(name);
  }
  return true;
}

void Engine::LoadNow(const std::string& name) {
  const SceneRegistry::Builder* build = scenes_.Find(name);
  if (!build) return;
  const bool wasInGame = std::exchange(inGame_, true);
  if (world_) world_->DestroyAll();
  world_.reset();
  // Physics time left over from the old world must not run in the new one.
  physicsOwed_ = 0;
  world_ = std::make_unique<World>(*this, name);
  ++worldSerial_;
  (*build)(*world_);
  inGame_ = wasInGame;
}

void Engine::Step(double seconds) {
  // Negative time counts as 0 and a long stall is cut to kMaxFrame, which also bounds the physics
  // steps below.
  clock_.Advance(std::clamp<Micros>(ToMicros(seconds), 0, kMaxFrame));
  ++frames_;
  inFrame_ = true;
  inGame_ = true;
  ScreenGuest& g = guest();
  g.Deliver(clock_.now);
  if (g.covering()) {
    // The guest covers the game: the touches the game's controls held end as cancelled (a held
    // fire button is released), and every touch is the guest's.
    if (world_) world_->ui().CancelTouches();
    for (const Touch& t : input_.touches()) {
      if (t.phase == TouchPhase::Began) {
        g.CoverTouched();
        break;
      }
    }
    input_.ClearTouches();
  }
  RouteStripTouches();
  if (world_) {
    World& w = *world_;
    w.ui().Route(input_);
    w.RunReadySteps();
    physicsOwed_ += clock_.delta;
    // Physics runs in fixed steps and carries the remainder: 2.5 steps owed run two now and leave
    // half for later frames.
    while (physicsOwed_ >= kPhysicsStep) {
      physicsOwed_ -= kPhysicsStep;
      w.physics().Step(static_cast<float>(ToSeconds(kPhysicsStep)));
    }
    w.RunFrameSteps();
    w.RunRoutines();
    w.ReleaseGone();
  }
  inFrame_ = false;
  if (!pendingScene_.empty()) {
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    LoadNow(name);
  }
  inGame_ = false;
}

void Engine::RouteStripTouches() {
  ScreenGuest& g = guest();
  const ScreenRect area = g.strip(input_.screenSize());
  const bool shown = area.size.x > 0.0f && area.size.y > 0.0f;
  // A hidden strip still has to follow the fingers it already holds until they lift.
  if (!shown && stripTouches_.empty()) return;
  const auto ours = [&](int id) {
    return std::find(stripTouches_.begin(), stripTouches_.end(), id) != stripTouches_.end();
  };
  // A finger that comes down on the strip belongs to it until it lifts, wherever it moves; lifted
  // over the strip it taps it, as a button is clicked.
  std::vector<int> still;
  std::vector<Touch> rest;
  bool tapped = false;
  for (const Touch& t : input_.touches()) {
    // Looks in last frame's list, since the new one is still being filled; a held finger never
    // reaches rest, so the game does not see it.
    if (ours(t.id)) {
      if (t.phase == TouchPhase::Ended) {
        tapped = tapped || area.Contains(t.position);
      } else if (t.phase != TouchPhase::Cancelled) {
        still.push_back(t.id);
      }
    } else if (t.phase == TouchPhase::Began && area.Contains(t.position)) {
      still.push_back(t.id);
    } else {
      rest.push_back(t);
    }
  }
  stripTouches_ = std::move(still);
  // Touches are only left out, never changed, so comparing sizes is enough to tell whether the
  // input must be replaced.
  if (rest.size() != input_.touches().size()) input_.SetTouches(rest);
  if (tapped) g.StripTapped();
}

}  // namespace eng
