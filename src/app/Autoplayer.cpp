#include "app/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "flow/Estados.h"
#include "flow/Etiquetas.h"
#include "flow/GameManager.h"
#include "platform/headless/HeadlessRunner.h"
#include "screens/CanvasGameOver.h"
#include "screens/CanvasNexLevel.h"
#include "screens/CanvasStartGame.h"
#include "screens/OndaInicio.h"
#include "screens/Privacidad.h"
#include "weapons/DisparoArma.h"

namespace app {

namespace {

constexpr int kFireFinger = 60, kKnobFinger = 61, kTapFinger = 62;
constexpr double kTapEvery = 0.4;              // seconds between presses of a screen button
constexpr double kLookEvery = 0.05;            // seconds between decisions
constexpr int kReloadTo = 40;                  // bullets to wait for after emptying the magazine
constexpr float kBulletSpeed = 10;             // units per second, for leading the target
constexpr float kFullYaw = 60;                 // yaw at full sideways deflection
constexpr float kFullPitch = 30;               // gun elevation at full upward deflection
constexpr float kOvershoot = 0.8f;             // share of the view's lag added to the knob
constexpr const char* kAccept = "btnAceptar";  // the consent panel's accept button
constexpr const char* kLaunch = "btnLanzar";   // the title console's launch button

float Deg(float rad) {
  return rad * 57.29578f;
}

bool Near(float a, float b) {
  return std::fabs(a - b) < 0.01f;
}

// The first interactable button on an active object at or under `root`.
eng::Object* ButtonUnder(eng::Object& root) {
  if (root.gone() || !root.active()) return nullptr;
  if (auto* b = root.Get<eng::UiButton>(); b && b->interactable) return &root;
  for (eng::Object* c : root.children()) {
    if (eng::Object* f = ButtonUnder(*c)) return f;
  }
  return nullptr;
}

float YawOf(const eng::Object& o) {
  const glm::vec3 f = o.forward();
  return Deg(std::atan2(f.x, f.z));
}

}  // namespace

bool Autoplayer::TapControl(headless::HeadlessRunner& r, const eng::Object* control) {
  if (!control) return false;
  const double now = r.engine().clock().sinceStart();
  if (now - lastTap_ < kTapEvery) return false;
  lastTap_ = now;
  glm::vec2 at;
  if (!eng::ScreenPointOf(*control, r.engine().input().screenSize(), at)) return false;
  r.Tap(at);
  return true;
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
  const std::string& scene = e.world().sceneName();
  if (scene != "juego") {
    LetGo(r);
    OnTitle(r);
  } else if (!GameManager::instancia) {
    r.Frame();
  } else {
    const std::string& state = GameManager::instancia->gameState;
    if (state != estados::PlayGame) LetGo(r);
    if (state == estados::StartGame) {
      OnStart(r);
    } else if (state == estados::GameOver) {
      OnGameOver(r);
    } else if (state == estados::NexGame) {
      OnNextLevel(r);
    } else if (state == estados::PlayGame) {
      OnPlay(r);
    } else if (state == estados::MenuGame && GameManager::instancia->btnAjustes) {
      TapControl(r, GameManager::instancia->btnAjustes.get());  // opened by a stray tap: close it
    }
  }
  r.Frame();
}

void Autoplayer::OnTitle(headless::HeadlessRunner& r) {
  eng::World& w = r.engine().world();
  // Accept the privacy terms first, then arm the launch dial and press launch.
  if (auto* p = w.FindComponent<Privacidad>(); p && p->panelPrivacidad && p->panelPrivacidad->active()) {
    TapControl(r, p->panelPrivacidad->FindChild(kAccept));
    return;
  }
  OndaInicio* title = OndaInicio::instancia;
  if (!title || !title->btnAjustes) return;
  if (!Near(title->btnAjustes->localEuler().z, 128)) {
    TapControl(r, title->btnAjustes.get());
    return;
  }
  TapControl(r, w.Find(kLaunch));
}

void Autoplayer::OnStart(headless::HeadlessRunner& r) {
  CanvasStartGame* s = CanvasStartGame::instancia;
  if (!s || !s->btnAjustes || !s->btnPlay) return;
  if (!Near(s->btnAjustes->localEuler().z, 318)) {  // the selector on Play
    TapControl(r, s->btnAjustes.get());
    return;
  }
  TapControl(r, &s->btnPlay->object());  // twice through the advertising handshake
}

void Autoplayer::OnGameOver(headless::HeadlessRunner& r) {
  CanvasGameOver* g = CanvasGameOver::instancia;
  if (!g || !g->btnAjustes || !g->btnContinua) return;
  if (!Near(g->btnAjustes->localEuler().z, 42)) {  // the selector on Continue
    TapControl(r, g->btnAjustes.get());
    return;
  }
  TapControl(r, &g->btnContinua->object());
}

void Autoplayer::OnNextLevel(headless::HeadlessRunner& r) {
  CanvasNexLevel* n = CanvasNexLevel::instancia;
  if (!n || !n->btnPlay) return;
  if (eng::Object* b = ButtonUnder(n->btnPlay->object())) TapControl(r, b);
}

eng::Object* Autoplayer::PickTarget(eng::World& w, glm::vec3& aimPoint) {
  const double now = w.engine().clock().sinceStart();
  const double dt = std::max(1e-3, now - lastLook_);
  lastLook_ = now;
  seen_.clear();
  eng::Object* best = nullptr;
  float bestScore = 1e9f;
  for (const char* tag : {etiquetas::varcoClaseA, etiquetas::varcoClaseB, etiquetas::Aviones}) {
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

void Autoplayer::OnPlay(headless::HeadlessRunner& r) {
  eng::Engine& e = r.engine();
  eng::World& w = e.world();
  const glm::vec2 screen = e.input().screenSize();

  // Bombs and enemy torpedoes in view: tap them away, unless the banner lies over them.
  const eng::ScreenRect bannerArea = e.guest().strip(screen);
  if (eng::Camera* cam = w.mainCamera()) {
    for (eng::Object* o : w.FindAllWithTag(etiquetas::enemigo)) {
      const glm::vec3 s = cam->WorldToScreen(o->position(), screen);
      if (s.z > 0 && s.x >= 0 && s.x <= screen.x && s.y >= 0 && s.y <= screen.y && !bannerArea.Contains(glm::vec2(s))) {
        r.TouchDown(kTapFinger, glm::vec2(s));
        r.Frame();
        r.TouchUp(kTapFinger);
        break;
      }
    }
  }

  // The scene's first joystick stays its first while it lives: looked for again only when gone.
  if (!stick_) stick_ = w.FindComponent<eng::Joystick>();
  eng::Joystick* stick = stick_.get();
  DisparoArma* gun = DisparoArma::instancia;
  if (!stick || !gun) return;
  glm::vec2 base;
  if (!eng::ScreenPointOf(stick->object(), screen, base)) return;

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
    const float tolerance = target->tag() == etiquetas::Aviones ? 6.0f : 3.0f;
    aligned = std::fabs(viewYaw - yaw) < tolerance;
  }
  // A finger put down while the joystick was not taking touches holds nothing: lift it and
  // try again.
  if (holdingKnob_ && !stick->dragging()) {
    r.TouchUp(kKnobFinger);
    r.Frame();
    holdingKnob_ = false;
  }
  // Drag the knob toward the wanted deflection.
  const glm::vec2 offset = want * stick->range * (screen / eng::kReferenceSize);
  if (!holdingKnob_) {
    r.TouchDown(kKnobFinger, base);
    r.Frame();
    holdingKnob_ = true;
    knobAt_ = glm::vec2(0.0f);  // a fresh touch starts at the centre
  }
  if (glm::length(want - knobAt_) > 0.01f) {
    r.TouchMove(kKnobFinger, base + offset);
    knobAt_ = want;
  }

  // Hold fire while aligned and the magazine has bullets; once empty, let it reload to a good
  // part before firing again (the gun reloads only while the button rests).
  if (gun->balas == 0) reloading_ = true;
  if (reloading_ && gun->balas >= kReloadTo) reloading_ = false;
  const bool fire = aligned && gun->balas > 0 && !reloading_;
  if (fire && !holdingFire_ && gun->btnArma) {
    glm::vec2 at;
    if (eng::ScreenPointOf(gun->btnArma->object(), screen, at)) {
      r.TouchDown(kFireFinger, at);
      holdingFire_ = true;
    }
  } else if (!fire && holdingFire_) {
    r.TouchUp(kFireFinger);
    holdingFire_ = false;
  }

  // A torpedo at an aligned ship now and then.
  const double now = e.clock().sinceStart();
  if (aligned && target && target->tag() != etiquetas::Aviones && now - lastTorpedo_ > 3.0 && gun->btnTorpedo) {
    lastTorpedo_ = now;
    glm::vec2 at;
    if (eng::ScreenPointOf(gun->btnTorpedo->object(), screen, at)) {
      r.TouchDown(kTapFinger + 1, at);
      r.Frame();
      r.TouchUp(kTapFinger + 1);
    }
  }
}

}  // namespace app
