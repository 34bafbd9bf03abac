// WebInput: the browser's input for the shared frame. Fingers come from the browser's own touch
// events, each with its identifier, so one thumb holds the knob while the other holds fire; a touch
// the browser cancels ends as cancelled. The mouse and the keyboard go through the
// window's own mapper and key table (frontend::InputMapper), so a laptop plays as the window does. Tilt comes from the
// phone's motion readings, or, where none arrive, from the mouse as on the desktop.
//
// Points arrive in CSS pixels of the canvas (origin top left) and go to the game through the same
// letterbox the picture is drawn in (render::WindowToViewport); the drawing buffer's pixels per CSS
// pixel are the engine's pixelsPerPoint. Everything the browser reports lands here between frames;
// Fill hands it to the engine, so a recorder can wrap this one input.
#pragma once

#include <glm/glm.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/Frame.h"
#include "platform/common/Gamepad.h"
#include "platform/common/InputMapper.h"
#include "render/Viewport.h"

namespace web {

// A gamepad as a browser reports it in the "standard" mapping: axes 0 and 1 the left stick, 2 and
// 3 the right; buttons 0 to 3 A, B, X, Y, 4 and 5 the bumpers, 6 and 7 the triggers (how far
// pulled, 0 to 1), 8 Back, 9 Start, 12 to 15 the D-pad up, down, left, right. Missing ones are at
// rest.
frontend::GamepadState GamepadOfStandardMapping(const double* axes, int axisCount, const double* buttons,
                                                int buttonCount);

class WebInput final : public eng::FrameInput {
 public:
  // Touch ids the game sees: the browser's fingers get ids from here up, clear of the mouse's and
  // the keys' stand-in fingers.
  static constexpr int kFirstFinger = 100;

  explicit WebInput(frontend::Controls controls) : pointer_(std::move(controls)) {}

  // Where the picture is: the canvas in CSS pixels, its drawing buffer in device pixels, and the
  // letterboxed picture in that buffer.
  void SetScreen(glm::vec2 cssSize, glm::ivec2 framebuffer, const render::Viewport& viewport);
  const render::Viewport& viewport() const { return viewport_; }
  // A point of the canvas in the game's screen pixels (origin bottom left); `inside`: on the
  // picture rather than on a bar.
  glm::vec2 ToScreen(glm::vec2 css, bool* inside = nullptr) const;

  // Touches, by the browser's identifier. A finger put down on a bar beside the picture touches
  // nothing until it lifts. Up returns where the finger went down, in screen pixels, when it went
  // down on the picture.
  void TouchDown(long identifier, glm::vec2 css);
  void TouchMove(long identifier, glm::vec2 css);
  std::optional<glm::vec2> TouchUp(long identifier);
  void TouchCancel(long identifier);

  // The left mouse button and the mouse's place (also tilt's stand-in while it is over the picture).
  void MouseDown(glm::vec2 css);
  void MouseMove(glm::vec2 css);
  void MouseUp();
  bool mouseSeen() const { return mouseSeen_; }

  // Keys by their standard code names; true when the game uses the key (the page then keeps the
  // browser from scrolling with it). Presses repeated by a held key count once.
  bool KeyDown(std::string_view code, bool repeat);
  bool KeyUp(std::string_view code);
  // F9 was pressed since the last call: the player asks to save the game so far.
  bool TakeKeep();

  // The page lost the focus or went out of sight: keys count as released, fingers and the mouse
  // as taken away.
  void LetGoOfEverything();

  // The first gamepad in the standard mapping as the browser read it for this frame; empty: none.
  void SetGamepad(std::optional<frontend::GamepadState> state) { gamepadState_ = state; }
  const frontend::Gamepad& gamepad() const { return gamepad_; }  // its pointer, to draw

  // The phone's latest accelerometer reading, in the engine's convention; empty: none yet.
  void SetMotion(std::optional<glm::vec3> acceleration);
  bool motionReadings() const { return motion_.has_value(); }

  void Fill(eng::Engine& engine, double& seconds) override;
  void AfterFrame(eng::Engine& engine) override;

 private:
  frontend::InputMapper pointer_;
  glm::vec2 css_{0.0f};
  glm::ivec2 framebuffer_{0};
  render::Viewport viewport_;
  std::map<long, int> fingers_;       // browser identifier -> game touch id
  std::map<long, glm::vec2> downAt_;  // where each finger went down on the picture
  std::set<std::string, std::less<>> keys_;
  bool torpedo_ = false, escape_ = false, centre_ = false, keep_ = false;
  glm::vec2 mouse_{0.0f};
  bool mouseInside_ = false, mouseDown_ = false, mouseSeen_ = false;
  std::optional<glm::vec3> motion_;
  frontend::Gamepad gamepad_;
  std::optional<frontend::GamepadState> gamepadState_;
};

}  // namespace web
