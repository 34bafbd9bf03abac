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

Engine::Engine(EngineConfig config) : random_(config.seed), ads_(std::move(config.ads)) {
  settings_ = std::make_unique<SettingsStore>(std::move(config.settings), &log_, std::move(config.settingsSaved),
                                              std::move(config.settingsRules));
  if (!ads_) ads_ = MakeNeverFillAds();
}

Engine::~Engine() {
  world_.reset();
}

bool Engine::LoadScene(const std::string& name) {
  if (!scenes_.Has(name)) {
    log_.Write("No scene named \"" + name + "\"");
    return false;
  }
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
  physicsOwed_ = 0;
  world_ = std::make_unique<World>(*this, name);
  ++worldSerial_;
  (*build)(*world_);
  inGame_ = wasInGame;
}

void Engine::Step(double seconds) {
  clock_.Advance(std::clamp<Micros>(ToMicros(seconds), 0, kMaxFrame));
  ++frames_;
  inFrame_ = true;
  inGame_ = true;
  ads_->Pump(clock_.now);
  if (ads_->covering()) {
    // A full-screen advertisement takes the screen: the touches the game's controls held end as
    // cancelled (a held fire button is released), and every touch goes to the advertisement; a tap
    // closes it.
    if (world_) world_->ui().CancelTouches();
    for (const Touch& t : input_.touches()) {
      if (t.phase == TouchPhase::Began) {
        ads_->CloseCovering();
        break;
      }
    }
    input_.ClearTouches();
  }
  RouteBannerTouches();
  if (world_) {
    World& w = *world_;
    w.ui().Route(input_);
    w.RunReadySteps();
    physicsOwed_ += clock_.delta;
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

void Engine::RouteBannerTouches() {
  const BannerOnScreen* banner = ads_->banner();
  if (!banner && bannerTouches_.empty()) return;
  const ScreenRect area = banner ? banner->Area(input_.screenSize()) : ScreenRect{};
  const auto ours = [&](int id) {
    return std::find(bannerTouches_.begin(), bannerTouches_.end(), id) != bannerTouches_.end();
  };
  // A finger that comes down on the banner belongs to it until it lifts, wherever it moves; the
  // banner opens when it lifts over it, as a button does.
  std::vector<int> still;
  std::vector<Touch> rest;
  bool tapped = false;
  for (const Touch& t : input_.touches()) {
    if (ours(t.id)) {
      if (t.phase == TouchPhase::Ended) {
        tapped = tapped || (banner && area.Contains(t.position));
      } else if (t.phase != TouchPhase::Cancelled) {
        still.push_back(t.id);
      }
    } else if (t.phase == TouchPhase::Began && banner && area.Contains(t.position)) {
      still.push_back(t.id);
    } else {
      rest.push_back(t);
    }
  }
  bannerTouches_ = std::move(still);
  if (rest.size() != input_.touches().size()) input_.SetTouches(rest);
  if (tapped) ads_->TapBanner();
}

}  // namespace eng
