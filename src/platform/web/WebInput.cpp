/*
 * Collects what the browser reports between frames and hands it to the engine once a frame. Touch,
 * mouse and key calls update the held state and the pointer mapper as they arrive; Fill then
 * builds the frame's controls from that state, uses up the one-time presses and sends the rest on.
 * Points pass through ToScreen, so SetScreen has to give the current sizes before they mean
 * anything.
 */
#include "platform/web/WebInput.h"

#include <utility>

#include "engine/Engine.h"

namespace web {

frontend::GamepadState GamepadOfStandardMapping(const double* axes, int axisCount, const double* buttons,
                                                int buttonCount) {
  using B = frontend::GamepadState;
  // The counts are checked on every read, so a pad with fewer axes or buttons reads as at rest
  // instead of past the end of the arrays.
  const auto axis = [&](int i) { return i < axisCount ? static_cast<float>(axes[i]) : 0.0f; };
  const auto button = [&](int i) { return i < buttonCount ? static_cast<float>(buttons[i]) : 0.0f; };
  frontend::GamepadState s;
  s.leftStick = {axis(0), axis(1)};
  s.rightStick = {axis(2), axis(3)};
  s.leftTrigger = button(6);
  s.rightTrigger = button(7);
  static constexpr std::pair<int, int> kButtons[] = {
      {B::A, 0},    {B::B, 1},     {B::X, 2},       {B::Y, 3},         {B::LeftBumper, 4}, {B::RightBumper, 5},
      {B::Back, 8}, {B::Start, 9}, {B::DpadUp, 12}, {B::DpadDown, 13}, {B::DpadLeft, 14},  {B::DpadRight, 15},
  };
  // Strictly more than half counts as pressed: 0.5 is still up, 0.6 is down.
  for (const auto& [ours, index] : kButtons) s.buttons[static_cast<size_t>(ours)] = button(index) > 0.5f;
  return s;
}

void WebInput::SetScreen(glm::vec2 cssSize, glm::ivec2 framebuffer, const render::Viewport& viewport) {
  css_ = cssSize;
  framebuffer_ = framebuffer;
  viewport_ = viewport;
}

glm::vec2 WebInput::ToScreen(glm::vec2 css, bool* inside) const {
  // The canvas size is passed on in whole CSS pixels, so a width of 800.4 counts as 800.
  return render::WindowToViewport(css, glm::ivec2(glm::round(css_)), framebuffer_, viewport_, inside);
}

void WebInput::TouchDown(long identifier, glm::vec2 css) {
  // A second start for a finger already followed changes nothing. Otherwise the finger takes the
  // lowest free id from kFirstFinger up: with 100 still down, it gets 101.
  if (fingers_.count(identifier)) return;
  // A lifted finger keeps its id until the game has seen it end.
  int id = kFirstFinger;
  while (pointer_.down(id)) ++id;
  bool inside = false;
  const glm::vec2 at = ToScreen(css, &inside);
  if (!inside) {
    fingers_[identifier] = -1;  // on a bar: followed, so its lift is not taken for another finger's
    return;
  }
  fingers_[identifier] = id;
  downAt_[identifier] = at;
  pointer_.PointerDown(id, at);
}

void WebInput::TouchMove(long identifier, glm::vec2 css) {
  auto it = fingers_.find(identifier);
  // A finger that started on a bar has id -1 and stays without effect even when it slides onto the
  // picture.
  if (it == fingers_.end() || it->second < 0) return;
  pointer_.PointerMove(it->second, ToScreen(css));
}

std::optional<glm::vec2> WebInput::TouchUp(long identifier) {
  auto it = fingers_.find(identifier);
  if (it == fingers_.end()) return std::nullopt;
  std::optional<glm::vec2> from;
  if (it->second >= 0) {
    pointer_.PointerUp(it->second);
    // Read before the erase below; an entry exists for each finger with an id of 0 or more, since
    // TouchDown sets both together.
    from = downAt_[identifier];
  }
  downAt_.erase(identifier);
  fingers_.erase(it);
  return from;
}

void WebInput::TouchCancel(long identifier) {
  auto it = fingers_.find(identifier);
  if (it == fingers_.end()) return;
  if (it->second >= 0) pointer_.PointerCancel(it->second);
  downAt_.erase(identifier);
  fingers_.erase(it);
}

void WebInput::MouseDown(glm::vec2 css) {
  // Brings mouse_ and mouseInside_ up to this point first, so the press is judged and placed where
  // it happened.
  MouseMove(css);
  if (mouseInside_ && !mouseDown_) {
    pointer_.PointerDown(frontend::InputMapper::kMouse, mouse_);
    mouseDown_ = true;
  }
}

void WebInput::MouseMove(glm::vec2 css) {
  mouse_ = ToScreen(css, &mouseInside_);
  mouseSeen_ = true;
  // Once pressed, a drag is followed off the picture too; only the press itself has to start
  // inside.
  if (mouseDown_) pointer_.PointerMove(frontend::InputMapper::kMouse, mouse_);
}

void WebInput::MouseUp() {
  if (!mouseDown_) return;
  pointer_.PointerUp(frontend::InputMapper::kMouse);
  mouseDown_ = false;
}

bool WebInput::KeyDown(std::string_view code, bool repeat) {
  const std::optional<frontend::KeyAction> action = frontend::ActionOfKey(code);
  // F11 is the browser's own full screen.
  if (!action || *action == frontend::KeyAction::Fullscreen) return false;
  // F9 saves the game so far; the game itself never sees it.
  if (*action == frontend::KeyAction::Keep) {
    if (!repeat) keep_ = true;
    return true;
  }
  // A repeat also enters the key as held. After LetGoOfEverything, a key still held down therefore
  // counts again at its next repeat, but sets off no new torpedo, escape or centre.
  keys_.emplace(code);
  if (!repeat && *action == frontend::KeyAction::Torpedo) torpedo_ = true;
  if (!repeat && *action == frontend::KeyAction::Escape) escape_ = true;
  if (!repeat && *action == frontend::KeyAction::Centre) centre_ = true;
  return true;
}

bool WebInput::KeyUp(std::string_view code) {
  auto it = keys_.find(code);
  // True only for keys that KeyDown put in the set, so F9 and F11 give false here.
  if (it == keys_.end()) return false;
  keys_.erase(it);
  return true;
}

void WebInput::LetGoOfEverything() {
  keys_.clear();
  // Presses not yet handed over are dropped as well, while a pending keep_ stays for TakeKeep.
  // TouchCancel removes its entry from fingers_, which is what ends the loop below.
  torpedo_ = escape_ = centre_ = false;
  while (!fingers_.empty()) TouchCancel(fingers_.begin()->first);
  if (mouseDown_) {
    pointer_.PointerCancel(frontend::InputMapper::kMouse);
    mouseDown_ = false;
  }
  // Stops the mouse from tilting until its next move over the picture.
  mouseInside_ = false;
}

void WebInput::SetMotion(std::optional<glm::vec3> acceleration) {
  // An empty reading leaves the last one in place, so the mouse does not take tilt back once
  // motion has arrived.
  if (acceleration) motion_ = acceleration;
}

void WebInput::Fill(eng::Engine& engine, double& seconds) {
  frontend::HeldControls held =
      frontend::HeldByKeys([this](std::string_view code) { return keys_.find(code) != keys_.end(); });
  held.seconds = static_cast<float>(seconds);
  // Each press is taken and cleared in one step, so it reaches a single frame even when the key
  // went down and up between two frames.
  held.centre = std::exchange(centre_, false);
  held.torpedo = std::exchange(torpedo_, false);
  held.escape = std::exchange(escape_, false);
  // As on the desktop, the mouse over the picture stands in for tilting, until the phone's own
  // motion is read.
  if (mouseInside_ && !motion_ && !viewport_.empty())
    held.tilt = (mouse_ - viewport_.size() * 0.5f) / (viewport_.size() * 0.5f);
  // Runs before pointer_.Fill, which sends held and the pointer on to the engine for this frame.
  if (gamepadState_) gamepad_.Into(*gamepadState_, held, pointer_, viewport_.size(), engine.clock().sinceStart());
  pointer_.Fill(engine, held, viewport_.size());
  // The drawing buffer's pixels per CSS pixel: the sizes a player reads and touches are in those.
  if (css_.x > 0.0f) engine.input().SetPixelsPerPoint(static_cast<float>(framebuffer_.x) / css_.x);
  if (motion_) engine.input().SetAccelerometer(*motion_);
}

void WebInput::AfterFrame(eng::Engine& engine) {
  pointer_.AfterFrame(engine);
}

bool WebInput::TakeKeep() {
  const bool asked = keep_;
  keep_ = false;
  return asked;
}

}  // namespace web
