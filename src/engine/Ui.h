// User interface: canvases drawn in order over a 1920x1080 landscape reference, rectangles with
// anchored and local positions, text, images, buttons with press and release events, and a
// joystick knob the pointer drags. The UI system routes each touch to the topmost control that
// takes it.
//
// Sizes a player can read and touch: the layout is made on the reference, but a phone shows the
// reference a few hundred points tall. The UI enlarges what would then be too small, and leaves
// what is big enough as it is: a text is drawn at least kMinTextPoints tall, about the same place of
// its box; a control takes touches over at least kMinTouchPoints each way around its picture,
// which keeps its size and place, and never over another control's picture (where two such areas
// would meet, each keeps its side of the gap between the pictures). The front end says how many
// of its pixels make a point (Input::pixelsPerPoint); `Arrange` lets a layout choose another
// arrangement when its texts grow.
//
// Coordinates: a canvas root sits at the centre of the reference; positions inside a canvas are
// the canvas root's local space, in reference pixels at scale 1. A canvas root scaled by s makes one
// world unit of movement under it worth 1/s reference pixels.
//
// Routing: a touch goes to the topmost raycast target on the highest enabled canvas, and from there
// to the nearest button or joystick above it. A touch off the screen, or on a control under a
// disabled canvas (nested ones too), reaches nothing; nor does a finger that came down on the
// banner's strip, until it lifts. While something covers the game (a covering advertisement), the
// touches the controls hold end as cancelled (UiSystem::CancelTouches: a held fire button gets its
// release) and no touch reaches the game. UiSystem::ControlAt(point) is the button or joystick a
// touch there would work; ScreenPointOf(control, screen, at) is the one answer to where a finger
// touches a control (its centre, only while it is shown and that centre is on the screen), which
// the drivers, scripts and the built-in player all use. A button that is not interactable is drawn
// greyed, with all it holds. A canvas `underOverlays` is drawn over the main view and under the
// overlay cameras' views, as part of the view (the gun's sights, which pass behind the dashboard).
//
// The least sizes: SizesOf(input) says what 12 points of text (kMinTextPoints, a line from ascent to
// descent) and 44 points of touch (kMinTouchPoints) come to on the reference, where a window's pixel
// is a point and a browser's device pixel ratio is its pixelsPerPoint. The renderer draws every
// canvas text at UiText::ShownSize: its own size, or the least a player reads (in its own units under
// scaled parents), laid out in the same box about the same anchor. UiSystem::TouchAreas gives the
// controls a finger can reach, in drawing order, each over its picture grown to the least extent
// each way about its centre; an area never reaches into the banner's strip, and what is drawn over
// it (a card, a panel) keeps the touches there, while what lies under gives them up. At the usual
// window sizes every control is larger than 44 points and every text taller than 12, so nothing
// changes there. Arrange calls a layout's arrange(minText) at its creation step and whenever the
// least line changes (a resize, a turned phone). The point size is part of a recording's screen
// line, so a replay touches the same areas.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Visual.h"

namespace eng {

constexpr glm::vec2 kReferenceSize{1920.0f, 1080.0f};

// The least a player should have to read and to touch, in points (CSS pixels in a browser): a
// text's line (ascent to descent) and a control's touch area each way.
constexpr float kMinTextPoints = 12.0f;
constexpr float kMinTouchPoints = 44.0f;

// What those minimums come to on the reference, for the screen the input describes.
struct UiSizes {
  glm::vec2 referencePerPoint{1.0f};  // reference pixels a point spans, across and up
  float minText = kMinTextPoints;     // the least line height drawn, in reference pixels
  glm::vec2 minTouch{kMinTouchPoints};
};
UiSizes SizesOf(const Input& input);

class Canvas final : public Component {
 public:
  Canvas() { needsFrames_ = false; }
  int order = 0;  // higher is drawn later, on top
  // Drawn over the main camera's view but under the overlay cameras' (the dashboard), as part of
  // the view: a sight that passes behind the instruments instead of over their digits.
  bool underOverlays = false;
};

class RectBox final : public Component {
 public:
  RectBox() { needsFrames_ = false; }
  explicit RectBox(glm::vec2 size) : size(size) { needsFrames_ = false; }

  glm::vec2 size{100.0f};
  glm::vec2 anchor{0.5f};  // point of the parent's rectangle the anchored position is measured from
  glm::vec2 pivot{0.5f};   // point of this rectangle that sits at the position

  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 p);

  // Rectangle in the canvas reference (pixels, origin bottom left): centre and size.
  bool CanvasRect(glm::vec2& center, glm::vec2& extent) const;
  Canvas* canvas() const;
};

enum class TextAlign { Left, Center, Right };

class UiText final : public Component {
 public:
  UiText() { needsFrames_ = false; }
  std::string text;
  glm::vec4 color{1.0f};
  float fontSize = 36.0f;  // reference pixels
  TextAlign align = TextAlign::Center;
  bool raycastTarget = false;

  // The line height it is drawn at, in its own units, where one of them spans `scale` reference
  // pixels: fontSize, or the least a player reads.
  float ShownSize(float scale, const UiSizes& sizes) const {
    return scale > 0.0f && fontSize * scale < sizes.minText ? sizes.minText / scale : fontSize;
  }
};

class UiImage final : public Component {
 public:
  UiImage() { needsFrames_ = false; }
  SpriteRef sprite;
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
};

class UiButton final : public Component {
 public:
  UiButton() { needsFrames_ = false; }
  bool interactable = true;
  std::vector<std::function<void()>> clicked;   // released over the button
  std::vector<std::function<void()>> pressed;   // pointer went down on it
  std::vector<std::function<void()>> released;  // that pointer went up, wherever it is

  bool held() const { return holders_ > 0; }

 private:
  friend class UiSystem;
  int holders_ = 0;
};

// On the joystick base; drags its knob within `range` reference pixels of the base's centre. The
// knob's local position is written in its parent's units, so a knob under a parent scaled by
// `range` has local positions where 1 is full deflection.
class Joystick final : public Component {
 public:
  Joystick() { needsFrames_ = false; }
  Object* knob = nullptr;
  float range = 100.0f;
  glm::vec2 value{0.0f};  // each axis in [-1, 1]; 1 is full deflection

  bool dragging() const { return dragging_; }
  void DragTo(glm::vec2 canvasPoint);  // move the knob toward a point of the canvas
  void Release();                      // spring back to the centre

 private:
  friend class UiSystem;
  bool dragging_ = false;
};

// Calls `arrange` with the least line height the UI draws (UiSizes::minText) at the control's
// creation step and whenever it changes, from its frame step: a layout whose texts would no longer
// fit as they grow moves its parts apart, the same way at every size. What it moves is its own.
class Arrange final : public Component {
 public:
  std::function<void(float minText)> arrange;
  void OnReady() override;
  void OnFrame() override;

 private:
  float arrangedFor_ = -1.0f;
};

// Where a control takes touches: its picture (the rectangle of what takes the pointer, on the
// canvas) and the area around it a finger reaches it in, both in reference pixels (origin bottom
// left), the area kept on the screen.
struct TouchArea {
  Object* control = nullptr;
  glm::vec2 pictureLo{0.0f}, pictureHi{0.0f};
  glm::vec2 lo{0.0f}, hi{0.0f};
};

// Where a finger touches to reach a control: the centre of its rectangle, in pixels of a screen of
// `screenSize` (origin bottom left). False when no finger can: the control has no rectangle, is not
// shown (inactive, gone, or under a disabled canvas) or its centre lies off the screen. Whether
// another control covers it is left to the touch. Every driver, script and the built-in player
// find controls this one way.
bool ScreenPointOf(const Object& control, glm::vec2 screenSize, glm::vec2& out);

class UiSystem {
 public:
  explicit UiSystem(World& world) : world_(&world) {}

  // Route the frame's touches: presses, drags, releases and clicks.
  void Route(const Input& input);
  // Every touch a control holds ends as cancelled: buttons run their release handlers (and no
  // click), joysticks spring back. Later phases of those touches reach nothing.
  void CancelTouches();
  // The topmost shown control under a point of the reference (nullptr: nothing takes it, or the
  // point is off the screen).
  Object* HitTest(glm::vec2 referencePoint) const;
  // The control a touch at a point of the reference would reach: the nearest button or joystick
  // above what is topmost there, or the control whose touch area holds the point when nothing
  // drawn over that area takes it (nullptr: none).
  Object* ControlAt(glm::vec2 referencePoint) const;
  // Every control a finger can reach now (shown, and the topmost there at its centre), in drawing
  // order, with its touch area.
  void TouchAreas(std::vector<TouchArea>& out) const;
  UiSizes sizes() const;         // for the screen the engine's input describes
  bool TookTouch(int id) const;  // a control holds this touch
  static glm::vec2 ToReference(glm::vec2 screenPoint, glm::vec2 screenSize);

  // Canvases in drawing order and, for each, its objects depth first.
  void Canvases(std::vector<Canvas*>& out) const;

 private:
  struct Held {
    int id;
    Ref<Object> target;
    bool joystick;
  };
  Object* HandlerOf(Object* hit) const;
  // What a touch there reaches: the topmost of what takes the pointer and the touch areas (the
  // control, or a plain image that takes the touch), nullptr for nothing.
  Object* Claim(glm::vec2 p, Object** control) const;
  // The control of a held touch lets go; a touch that ended (at a reference point) over the button
  // it pressed clicks it.
  void LetGo(const Held& h, bool ended, glm::vec2 at);

  World* world_;
  std::vector<Held> held_;
};

}  // namespace eng
