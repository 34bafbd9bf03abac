// The game's controls as a keyboard, a mouse and a gamepad work them, the same in every front end
// that has them (the window, the browser): which named controls the keys press, what each key does
// by its standard code name, and the keys and sticks held in one frame.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace frontend {

// What the keyboard and gamepad work. Controls are named by the objects of the running scene, so
// the driver knows no game class: a named control is pressed with a touch at its centre, exactly as
// a finger would press it, so a locked or covered control does not react. The front ends fill the
// names from the game's controls table (game::ControlTable()). A callback, where set, replaces the
// named control.
struct Controls {
  std::string fireButton;      // held while fire is held
  std::string torpedoButton;   // tapped on a torpedo press
  std::string settingsButton;  // tapped on Escape while it is shown; otherwise Escape is the back button

  std::function<void(glm::vec2)> knob;  // each frame; empty: drags the first shown on-screen joystick
  std::function<void(bool)> fire;       // when the hold starts (true) and ends (false)
  std::function<void()> torpedo;
  std::function<bool()> escape;  // true: handled, no back press
};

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

}  // namespace frontend
