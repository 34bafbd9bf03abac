#include "platform/common/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace frontend {

namespace {

constexpr float kKnobDeadZone = 0.05f;  // of the stick, which rests a little off its centre
// The aim keys move the knob, and it stays where they leave it. A tap moves it one small step at
// once (3 degrees of heading, 1.5 of elevation), however short the press; a key held past a tap's
// length moves it on, slowly at first and steadily faster: full sideways 1.25 s into the hold,
// full elevation 1.5 s. How far a hold moves it depends on how long the key is held, not on the
// frame rate.
// The knob never goes below the middle: the gun does not aim under the horizontal, so after a
// hold of the down key, up raises it at once.
constexpr glm::vec2 kKeyAimStep{0.05f, 0.05f};
constexpr float kKeyAimTap = 0.2f;              // seconds a press may last and still be a tap
constexpr glm::vec2 kKeyAimSlow{0.15f, 0.12f};  // knob a second, as a hold starts moving it
constexpr glm::vec2 kKeyAimFast{1.2f, 0.9f};    // knob a second, the most
constexpr float kKeyAimRamp = 0.6f;             // seconds from the slow rate to the fast one
constexpr glm::vec2 kKeyAimLow{-1.0f, 0.0f};
constexpr glm::vec2 kKeyAimHigh{1.0f, 1.0f};
// A full tilt of the stand-in leans the phone this far: x 0.7 turns the view 63 degrees, about
// the reach of the joystick.
constexpr float kTiltReach = 0.7f;

// How far a hold of `t` seconds has moved the knob past its first step: nothing during a tap, then
// a speed rising evenly from slow to fast over the ramp, then fast.
float HoldTravel(float t, float slow, float fast) {
  const float moving = std::max(0.0f, t - kKeyAimTap);
  const float ramp = std::min(moving, kKeyAimRamp);
  return slow * ramp + (fast - slow) * ramp * ramp / (2.0f * kKeyAimRamp) + fast * (moving - ramp);
}

eng::Joystick* ShownJoystick(eng::World& world) {
  for (const auto& o : world.objects()) {
    if (o->gone() || !o->active()) continue;
    if (eng::Joystick* j = o->Get<eng::Joystick>(); j && j->enabled) return j;
  }
  return nullptr;
}

}  // namespace

void InputMapper::PointerDown(int id, glm::vec2 at) {
  fingers_.Down(id, at);
}
void InputMapper::PointerMove(int id, glm::vec2 to) {
  fingers_.Move(id, to);
}
void InputMapper::PointerUp(int id) {
  fingers_.Up(id);
}
void InputMapper::PointerCancel(int id) {
  fingers_.Cancel(id);
}

glm::vec3 InputMapper::TiltToAcceleration(glm::vec2 tilt) {
  const glm::vec2 a = glm::clamp(tilt, glm::vec2(-1.0f), glm::vec2(1.0f)) * kTiltReach;
  return {a.x, a.y, -std::sqrt(std::max(0.0f, 1.0f - glm::dot(a, a)))};
}

void InputMapper::MoveKeyAim(const HeldControls& held, float seconds) {
  if (held.centre) keyAim_ = glm::vec2(0.0f);
  for (int i = 0; i < 2; ++i) {
    const float way = held.aim[i];
    if (way == 0.0f) {
      keyHeld_[i] = 0.0f;
    } else if (way != lastAim_[i]) {
      keyAim_[i] += way * kKeyAimStep[i];  // a new press: one step at once
      keyHeld_[i] = seconds;
    } else {
      const float before = HoldTravel(keyHeld_[i], kKeyAimSlow[i], kKeyAimFast[i]);
      keyHeld_[i] += seconds;
      keyAim_[i] += way * (HoldTravel(keyHeld_[i], kKeyAimSlow[i], kKeyAimFast[i]) - before);
    }
  }
  lastAim_ = held.aim;
  keyAim_ = glm::clamp(keyAim_, kKeyAimLow, kKeyAimHigh);
}

void InputMapper::DriveKnob(eng::Engine& engine, glm::vec2 knob, glm::vec2 screen) {
  const bool deflected = knob != glm::vec2(0.0f);
  if (!deflected) {
    if (down(kKnobFinger)) PointerUp(kKnobFinger);
    return;
  }
  if (down(kMouse)) return;  // the mouse has the knob (or something else) in hand
  eng::Joystick* joystick = ShownJoystick(engine.world());
  glm::vec2 center;
  if (!joystick || !eng::ScreenPointOf(joystick->object(), screen, center)) {
    if (down(kKnobFinger)) PointerUp(kKnobFinger);
    return;
  }
  // Press the base at its centre, as a thumb would, then slide toward the deflection.
  if (!down(kKnobFinger)) {
    PointerDown(kKnobFinger, center);
    return;
  }
  const glm::vec2 knobClamped = glm::clamp(knob, glm::vec2(-1.0f), glm::vec2(1.0f));
  PointerMove(kKnobFinger, center + knobClamped * joystick->range * (screen / eng::kReferenceSize));
}

void InputMapper::Hold(eng::Engine& engine, int id, const std::string& name, bool held, glm::vec2 screen) {
  if (!held) {
    if (down(id)) PointerUp(id);
    return;
  }
  if (down(id) || name.empty()) return;
  const eng::Object* control = engine.world().Find(name);
  glm::vec2 at;
  if (control && eng::ScreenPointOf(*control, screen, at)) PointerDown(id, at);
}

bool InputMapper::Tap(eng::Engine& engine, int id, const std::string& name, glm::vec2 screen) {
  if (name.empty() || down(id)) return false;
  const eng::Object* control = engine.world().Find(name);
  glm::vec2 at;
  if (!control || !eng::ScreenPointOf(*control, screen, at)) return false;
  PointerDown(id, at);
  PointerUp(id);  // begins this frame, ends the next
  return true;
}

void InputMapper::Fill(eng::Engine& engine, const HeldControls& held, glm::vec2 screen) {
  eng::Input& in = engine.input();
  in.SetScreenSize(screen);
  bool back = false;
  MoveKeyAim(held, std::min(held.seconds, 0.1f));  // a stall does not fling the aim
  // The stick, while it is pushed, has the knob; otherwise the knob stays where the keys put it.
  const glm::vec2 knob = glm::length(held.knob) > kKnobDeadZone ? held.knob : keyAim_;
  if (engine.hasWorld()) {
    if (controls_.knob) {
      controls_.knob(knob);
    } else {
      DriveKnob(engine, knob, screen);
    }
    if (held.fire != fireHeld_) {
      fireHeld_ = held.fire;
      if (controls_.fire) controls_.fire(held.fire);
    }
    if (!controls_.fire) Hold(engine, kFireFinger, controls_.fireButton, fireHeld_, screen);
    if (held.torpedo) {
      if (controls_.torpedo) {
        controls_.torpedo();
      } else {
        Tap(engine, kTorpedoFinger, controls_.torpedoButton, screen);
      }
    }
    if (held.escape) {
      const bool handled =
          controls_.escape ? controls_.escape() : Tap(engine, kSettingsFinger, controls_.settingsButton, screen);
      back = !handled;
    }
  } else {
    back = held.escape;
  }
  if (held.tilt) in.SetAccelerometer(TiltToAcceleration(*held.tilt));

  fingers_.Feed(in);
  in.SetBack(back);
}

void InputMapper::AfterFrame(eng::Engine& engine) {
  fingers_.AfterFrame();
  engine.input().SetBack(false);
}

}  // namespace frontend
