// DesktopInput: turns the mouse, keyboard and gamepad into the phone's input: touches with ids
// and phases, the accelerometer and the back button, plus presses of the game's controls through
// touches at their centres. It knows no windowing system: the app feeds it viewport points and a
// summary of the keys and sticks, so it runs in tests as it runs in the window, and the browser
// build plays with the mouse and keyboard through it exactly as the window does.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string_view>

#include "engine/Fingers.h"
#include "platform/desktop/DesktopApp.h"

namespace eng {
class Engine;
class Object;
}  // namespace eng

namespace desktop {

// Keys and gamepad, as held (or, for presses, newly pressed) in this frame.
struct HeldControls {
  glm::vec2 knob{0.0f};           // the stick: each axis in [-1, 1]; the knob follows it, then springs back
  glm::vec2 aim{0.0f};            // aim keys held, each axis -1, 0 or 1: they move the knob, which stays put
  bool centre = false;            // pressed since the last frame: the aim keys' knob back to the middle
  float seconds = 0.0f;           // the frame's length, over which the aim keys move the knob
  bool fire = false;              // held
  bool torpedo = false;           // pressed since the last frame
  bool escape = false;            // pressed since the last frame
  std::optional<glm::vec2> tilt;  // stand-in accelerometer x and y, each in [-1, 1]
};

// What a key does. The window and the browser both read the keyboard through this one table, by
// the keys' standard code names: the physical key, whatever letter the layout prints on it.
enum class KeyAction { AimLeft, AimRight, AimUp, AimDown, Centre, Fire, Torpedo, Escape, Fullscreen, Keep };
struct KeyBinding {
  std::string_view code;  // "KeyW", "ArrowUp", "Space", "Enter", "Escape", "F11", ...
  KeyAction action;
};
inline constexpr KeyBinding kKeyTable[] = {
    {"ArrowLeft", KeyAction::AimLeft},
    {"KeyA", KeyAction::AimLeft},
    {"ArrowRight", KeyAction::AimRight},
    {"KeyD", KeyAction::AimRight},
    {"ArrowUp", KeyAction::AimUp},
    {"KeyW", KeyAction::AimUp},
    {"ArrowDown", KeyAction::AimDown},
    {"KeyS", KeyAction::AimDown},
    {"KeyC", KeyAction::Centre},
    {"Space", KeyAction::Fire},
    {"KeyT", KeyAction::Torpedo},
    {"Enter", KeyAction::Torpedo},
    {"NumpadEnter", KeyAction::Torpedo},
    {"Escape", KeyAction::Escape},
    {"F11", KeyAction::Fullscreen},
    {"F9", KeyAction::Keep},  // the window keeps the game played so far as a recording
};
// What the key of that code does, if anything.
std::optional<KeyAction> ActionOfKey(std::string_view code);
// The aim keys and the fire button as the keys now held (`isDown` by code name) set them.
HeldControls HeldByKeys(const std::function<bool(std::string_view code)>& isDown);

class DesktopInput {
 public:
  // Touch ids: the mouse, the gamepad's pointer, then the stand-in fingers of the controls.
  static constexpr int kMouse = 0;
  static constexpr int kPointer = 1;
  static constexpr int kKnobFinger = 10;
  static constexpr int kFireFinger = 11;
  static constexpr int kTorpedoFinger = 12;
  static constexpr int kSettingsFinger = 13;

  explicit DesktopInput(Controls controls = {}) : controls_(std::move(controls)) {}

  // A pointer (the mouse or the gamepad's pointer), in viewport pixels, origin bottom left.
  void PointerDown(int id, glm::vec2 at);
  void PointerMove(int id, glm::vec2 to);
  void PointerUp(int id);
  void PointerCancel(int id);  // taken away by the system: ends as cancelled

  // Once a frame, before the engine's step: fills engine.input() for a viewport of `screen` pixels.
  void Fill(eng::Engine& engine, const HeldControls& held, glm::vec2 screen);
  // After the step: touches move on to their next phase, the back press ends.
  void AfterFrame(eng::Engine& engine);

  // The accelerometer reading that a tilt stand-in of (x, y) in [-1, 1] gives.
  static glm::vec3 TiltToAcceleration(glm::vec2 tilt);

  bool down(int id) const { return fingers_.down(id); }
  glm::vec2 keyAim() const { return keyAim_; }

 private:
  void MoveKeyAim(const HeldControls& held, float seconds);
  void DriveKnob(eng::Engine& engine, glm::vec2 knob, glm::vec2 screen);
  void Hold(eng::Engine& engine, int id, const std::string& name, bool held, glm::vec2 screen);
  bool Tap(eng::Engine& engine, int id, const std::string& name, glm::vec2 screen);

  Controls controls_;
  eng::Fingers fingers_;
  bool fireHeld_ = false;
  glm::vec2 keyAim_{0.0f};   // where the aim keys have put the knob
  glm::vec2 lastAim_{0.0f};  // the aim keys held in the last frame
  glm::vec2 keyHeld_{0.0f};  // seconds each axis's key has been held since its press
};

}  // namespace desktop
