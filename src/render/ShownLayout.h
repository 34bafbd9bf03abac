// ShownLayout: what the player has to read and touch on the screen as the last picture drew it:
// every text with the size it was drawn at and what it covers, and every control a finger can
// reach with its touch area; the images under them, so that a measure can tell whether a text
// stays on the plate it sits on. Reference pixels (origin bottom left) of the world's screen.
// The browser page's console lists it in CSS pixels (LayoutJson), and the layout tests hold it to
// the least sizes a player reads and touches.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "render/Viewport.h"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace render {

class Renderer;

struct ShownLayout {
  struct Box {
    glm::vec2 lo{0.0f}, hi{0.0f};
    bool Holds(glm::vec2 p) const { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }
    glm::vec2 size() const { return hi - lo; }
  };
  struct Text {
    const eng::Object* object = nullptr;
    std::string text;
    Box glyphs;               // what its letters cover
    float lineHeight = 0.0f;  // ascent to descent, as drawn
    bool canvas = true;       // a canvas's label (false: an instrument's name, in the 3D dashboard)
    // The smallest image drawn before it under its middle (what it reads on), if any; and whether
    // an image drawn after it hides its middle (a card over the screen).
    bool onPlate = false;
    Box plate;
    const eng::Object* plateObject = nullptr;
    bool covered = false;
    const eng::Object* control = nullptr;  // the control it belongs to (a button's label), if any
  };
  struct Control {
    const eng::Object* object = nullptr;
    Box picture, touch;
    bool covered = false;  // an image drawn after it hides its middle (it is not seen)
  };
  std::vector<Text> texts;
  std::vector<Control> controls;
  glm::vec2 referencePerPoint{1.0f};
  bool banner = false;  // a banner on the screen, over this box
  Box bannerBox;
};

// The layout of the world the renderer drew last (call it right after drawing).
ShownLayout LayoutOf(const eng::World& world, const Renderer& renderer);

// The layout as JSON for a page: boxes in CSS pixels of the canvas (origin top left), where the
// picture's viewport sits in a drawing buffer `framebufferHeight` pixels tall and one of those
// pixels is `cssPerPixel` CSS pixels. {"texts":[{"name","text","height","x","y","w","h",
// "plate":{x,y,w,h} or null,"plateName","covered","canvas"}],"controls":[{"name","x","y","w","h",
// "picture":{x,y,w,h},"covered"}],"screen":{x,y,w,h},"banner":{x,y,w,h} or null}: x, y, w, h the
// glyphs' or the touch area's box; "of" names the control a text belongs to ("" for none).
std::string LayoutJson(const ShownLayout& layout, const Viewport& viewport, int framebufferHeight, double cssPerPixel);

// A text as a JSON string: quotes and backslashes escaped, control characters as \u00XX, every
// other byte as it is (the game's texts are UTF-8, which JSON takes as it is).
std::string JsonText(std::string_view text);
// How many digits a JSON number keeps: two after the point (a layout's CSS pixels), or six
// significant (figures, settings).
enum class JsonDigits { Hundredths, Six };
// A number for JSON: one that is not finite (which JSON cannot say) is written 0.
std::string JsonNumber(double v, JsonDigits digits);

}  // namespace render
