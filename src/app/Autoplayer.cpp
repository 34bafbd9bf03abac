#include "app/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "game/Game.h"
#include "platform/headless/HeadlessRunner.h"

namespace app {

namespace {

constexpr int kFireFinger = 60, kKnobFinger = 61, kTapFinger = 62;
constexpr double kTapEvery = 0.4;    // seconds between presses of a screen button
constexpr double kLookEvery = 0.05;  // seconds between decisions
constexpr int kReloadTo = 40;        // bullets to wait for after emptying the magazine
constexpr float kBulletSpeed = 10;   // units per second, for leading the target
constexpr float kFullYaw = 60;       // yaw at full sideways deflection
constexpr float kFullPitch = 30;     // gun elevation at full upward deflection
constexpr float kOvershoot = 0.8f;   // share of the view's lag added to the knob

float Deg(float rad) {
  return rad * 57.29578f;
}

float YawOf(const eng::Object& o) {
  const glm::vec3 f = o.forward();
  return Deg(std::atan2(f.x, f.z));
}

}  // namespace

bool Autoplayer::TapControl(headless::HeadlessRunner& r, const game::Control* control) {
  if (!control) return false;
  const double now = r.engine().clock().sinceStart();
  if (now - lastTap_ < kTapEvery) return false;
  lastTap_ = now;
  if (!control->reachable) return false;
  r.Tap(control->at);
  return true;
}

void Autoplayer::LookAgain(eng::Engine& engine) {
  look_ = game::LookAt(engine, {.progress = false});
}

void Autoplayer::LetGo(headless::HeadlessRunner& r) {
  if (holdingFire_) r.TouchUp(kFireFinger);
  if (holdingKnob_) r.TouchUp(kKnobFinger);
  holdingFire_ = holdingKnob_ = false;
}

void Autoplayer::Act(headless::HeadlessRunner& r) {
  eng::Engine& e = r.engine();
  // A player looks and decides a few times a tenth of a second, not every frame.
  if (e.clock().sinceStart() < nextLook_) {
    r.Frame();
    return;
  }
  nextLook_ = e.clock().sinceStart() + kLookEvery;
  if (e.guest().covering()) {  // a full-screen advertisement: close it like a player would
    LetGo(r);
    r.Tap(e.input().screenSize() * 0.5f);
    return;
  }
  LookAgain(e);
  if (look_.scene != game::Scene::Game) {
    LetGo(r);
    OnTitle(r);
  } else if (look_.state == game::State::None) {
    r.Frame();
  } else {
    const game::State state = look_.state;
    if (state != game::State::PlayGame) LetGo(r);
    if (state == game::State::StartGame) {
      OnStart(r);
    } else if (state == game::State::GameOver) {
      OnGameOver(r);
    } else if (state == game::State::NexGame) {
      OnNextLevel(r);
    } else if (state == game::State::PlayGame) {
      OnPlay(r);
    } else if (state == game::State::MenuGame) {
      TapControl(r, look_.Find(game::Does::Close));  // opened by a stray tap: close it
    }
  }
  r.Frame();
}

void Autoplayer::OnTitle(headless::HeadlessRunner& r) {
  // Accept the privacy terms first, then arm the launch dial and press launch.
  if (const game::Control* accept = look_.Find(game::Does::Accept)) {
    TapControl(r, accept);
    return;
  }
  const game::Control* dial = look_.Find(game::Does::LaunchDial);
  if (!dial) return;
  if (dial->turned != game::Turned::Armed) {
    TapControl(r, dial);
    return;
  }
  TapControl(r, look_.Find(game::Does::Launch));
}

void Autoplayer::OnStart(headless::HeadlessRunner& r) {
  const game::Control* selector = look_.Find(game::Does::Selector);
  const game::Control* play = look_.Find(game::Does::Play);
  if (!selector || !play) return;
  if (selector->turned != game::Turned::OnPlay) {
    TapControl(r, selector);
    return;
  }
  TapControl(r, play);  // twice through the advertising handshake
}

void Autoplayer::OnGameOver(headless::HeadlessRunner& r) {
  const game::Control* selector = look_.Find(game::Does::Selector);
  const game::Control* resume = look_.Find(game::Does::Continue);
  if (!selector || !resume) return;
  if (selector->turned != game::Turned::OnContinue) {
    TapControl(r, selector);
    return;
  }
  TapControl(r, resume);
}

void Autoplayer::OnNextLevel(headless::HeadlessRunner& r) {
  TapControl(r, look_.Find(game::Does::Play));
}

eng::Object* Autoplayer::PickTarget(eng::World& w, glm::vec3& aimPoint) {
  const double now = w.engine().clock().sinceStart();
  const double dt = std::max(1e-3, now - lastLook_);
  lastLook_ = now;
  seen_.clear();
  eng::Object* best = nullptr;
  float bestScore = 1e9f;
  for (const char* tag : {game::tags::kShipA, game::tags::kShipB, game::tags::kAircraft}) {
    w.FindAllWithTag(tag, found_);
    for (eng::Object* o : found_) {
      const glm::vec3 p = o->position();
      seen_.emplace_back(o->id(), p);         // an object carries one tag: each id comes once
      if (p.z < 3 || p.y < -0.05f) continue;  // behind the view, or a submarine diving
      const float yaw = Deg(std::atan2(p.x, p.z));
      if (std::fabs(yaw) > kFullYaw) continue;
      const float score = glm::length(p);
      if (score < bestScore) {
        bestScore = score;
        best = o;
        glm::vec3 velocity(0.0f);
        const auto it =
            std::find_if(lastSeen_.begin(), lastSeen_.end(), [id = o->id()](const auto& e) { return e.first == id; });
        if (it != lastSeen_.end()) velocity = (p - it->second) / static_cast<float>(dt);
        aimPoint = p + velocity * (glm::length(p) / kBulletSpeed);
      }
    }
  }
  lastSeen_.swap(seen_);
  return best;
}

bool Autoplayer::TapBomb(headless::HeadlessRunner& r) {
  eng::Engine& e = r.engine();
  eng::World& w = e.world();
  const glm::vec2 screen = e.input().screenSize();
  // Not under the banner: a finger there is the banner's.
  const eng::ScreenRect bannerArea = e.guest().strip(screen);
  eng::Camera* cam = w.mainCamera();
  if (!cam) return false;
  for (eng::Object* o : w.FindAllWithTag(game::tags::kBombOrTorpedo)) {
    const glm::vec3 s = cam->WorldToScreen(o->position(), screen);
    if (s.z > 0 && s.x >= 0 && s.x <= screen.x && s.y >= 0 && s.y <= screen.y && !bannerArea.Contains(glm::vec2(s))) {
      r.TouchDown(kTapFinger, glm::vec2(s));
      r.Frame();
      r.TouchUp(kTapFinger);
      return true;
    }
  }
  return false;
}

void Autoplayer::OnPlay(headless::HeadlessRunner& r) {
  eng::Engine& e = r.engine();
  eng::World& w = e.world();
  const glm::vec2 screen = e.input().screenSize();

  if (TapBomb(r)) LookAgain(e);

  // The cockpit's joystick and gun. The look is taken again after every frame below, so what it
  // says of them (the magazine, where the buttons are) is as the game stands at each use.
  const game::Control* knob = look_.Find(game::Does::Aim);
  eng::Joystick* stick = knob ? knob->object->Get<eng::Joystick>() : nullptr;
  if (!stick || !look_.bullets || !knob->reachable) return;
  const glm::vec2 base = knob->at;

  glm::vec3 aim(0.0f);
  eng::Object* target = PickTarget(w, aim);
  glm::vec2 want(0.0f);
  bool aligned = false;
  if (target) {
    const float yaw = Deg(std::atan2(aim.x, aim.z));
    const float pitch = Deg(std::atan2(aim.y, std::sqrt(aim.x * aim.x + aim.z * aim.z)));
    float viewYaw = yaw;
    if (eng::Camera* cam = w.mainCamera()) viewYaw = YawOf(cam->object());
    // The view eases toward the knob's yaw, so push the knob past the target by the lag.
    const float lead = yaw + (yaw - viewYaw) * kOvershoot;
    want = {std::clamp(lead / kFullYaw, -1.0f, 1.0f), std::clamp(pitch / kFullPitch, 0.0f, 1.0f)};
    const float tolerance = target->tag() == game::tags::kAircraft ? 6.0f : 3.0f;
    aligned = std::fabs(viewYaw - yaw) < tolerance;
  }
  // A finger put down while the joystick was not taking touches holds nothing: lift it and
  // try again.
  if (holdingKnob_ && !stick->dragging()) {
    r.TouchUp(kKnobFinger);
    r.Frame();
    LookAgain(e);
    holdingKnob_ = false;
  }
  // Drag the knob toward the wanted deflection.
  const glm::vec2 offset = want * stick->range * (screen / eng::kReferenceSize);
  if (!holdingKnob_) {
    r.TouchDown(kKnobFinger, base);
    r.Frame();
    LookAgain(e);
    holdingKnob_ = true;
    knobAt_ = glm::vec2(0.0f);  // a fresh touch starts at the centre
  }
  if (glm::length(want - knobAt_) > 0.01f) {
    r.TouchMove(kKnobFinger, base + offset);
    knobAt_ = want;
  }

  // Hold fire while aligned and the magazine has bullets; once empty, let it reload to a good
  // part before firing again (the gun reloads only while the button rests).
  const int balas = look_.bullets.value_or(0);
  if (balas == 0) reloading_ = true;
  if (reloading_ && balas >= kReloadTo) reloading_ = false;
  const bool fire = aligned && balas > 0 && !reloading_;
  if (const game::Control* trigger = look_.Find(game::Does::Fire); fire && !holdingFire_ && trigger) {
    if (trigger->reachable) {
      r.TouchDown(kFireFinger, trigger->at);
      holdingFire_ = true;
    }
  } else if (!fire && holdingFire_) {
    r.TouchUp(kFireFinger);
    holdingFire_ = false;
  }

  // A torpedo at an aligned ship now and then.
  const double now = e.clock().sinceStart();
  const game::Control* launcher = look_.Find(game::Does::Torpedo);
  if (aligned && target && target->tag() != game::tags::kAircraft && now - lastTorpedo_ > 3.0 && launcher) {
    lastTorpedo_ = now;
    if (launcher->reachable) {
      r.TouchDown(kTapFinger + 1, launcher->at);
      r.Frame();
      r.TouchUp(kTapFinger + 1);
    }
  }
}

}  // namespace app
