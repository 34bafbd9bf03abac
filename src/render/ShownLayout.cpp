/*
 * Works out which texts and controls of a drawn picture can be seen, and writes the result as
 * JSON. LayoutOf first walks the canvases and gives each object it visits a rising number.
 * Comparing these numbers tells what lies over or under a text or control, so the walk has to come
 * before both later passes. LayoutJson then takes the finished ShownLayout and the viewport alone,
 * moving boxes from reference units with y up to CSS pixels with y down.
 */
#include "render/ShownLayout.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ScreenGuest.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "render/Renderer.h"

namespace render {

namespace {

struct Image {
  const eng::Object* object;
  const eng::Object* canvas;
  ShownLayout::Box box;
  int order;
  bool opaque;
};

// The canvases as the renderer draws them: depth first, each object's images in its order.
void Walk(const eng::Object& o, const eng::Object& canvas, int& order, std::vector<Image>& images,
          std::unordered_map<const eng::Object*, int>& orders) {
  const bool root = &o == &canvas;
  // Returning here drops the whole subtree, so nothing below an inactive object gets a number or
  // an image.
  if (o.gone() || !o.activeSelf()) return;
  if (const auto* nested = root ? nullptr : o.Get<eng::Canvas>(); nested && !nested->enabled) return;
  // Numbered before its children and even without an image, so a text object can be compared with
  // the images around it. The counter runs on from one canvas to the next.
  orders[&o] = order++;
  const auto* img = o.Get<eng::UiImage>();
  const auto* rect = o.Get<eng::RectBox>();
  glm::vec2 c, e;
  if (img && img->enabled && img->color.w > 0.0f && rect && rect->CanvasRect(c, e)) {
    // A negative extent would swap the corners and Box::Holds would never match. With c.x = 100
    // and e.x = -40, h.x is 20 and the box spans 80 to 120.
    const glm::vec2 h = glm::abs(e) * 0.5f;
    // Below 0.9 alpha an image can still be a plate, but it does not count as covering what lies
    // beneath.
    images.push_back({&o, &canvas, {c - h, c + h}, orders[&o], img->color.w >= 0.9f});
  }
  for (const eng::Object* child : o.children()) Walk(*child, canvas, order, images, orders);
}

// An object counts as under itself; a null `o` gives false.
bool Under(const eng::Object* o, const eng::Object* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

std::string Number(double v) {
  return JsonNumber(v, JsonDigits::Hundredths);
}

}  // namespace

ShownLayout LayoutOf(const eng::World& world, const Renderer& renderer) {
  ShownLayout out;
  const eng::UiSystem& ui = world.ui();
  out.referencePerPoint = ui.sizes().referencePerPoint;
  std::vector<eng::Canvas*> canvases;
  ui.Canvases(canvases);
  std::vector<Image> images;
  std::unordered_map<const eng::Object*, int> orders;
  int order = 0;
  for (const eng::Canvas* c : canvases) Walk(c->object(), c->object(), order, images, orders);

  for (const DrawnText& d : renderer.drawnTexts()) {
    // Skipped only when both extents are empty.
    if (d.hi.x <= d.lo.x && d.hi.y <= d.lo.y) continue;  // nothing drawn
    ShownLayout::Text t;
    t.object = d.object;
    t.text = std::string(d.text);
    t.glyphs = {d.lo, d.hi};
    t.lineHeight = d.lineHeight;
    const auto at = orders.find(d.object);
    t.canvas = at != orders.end();
    // With -1 every image counts as drawn later, so a text outside the walked canvases can be
    // covered but never gets a plate.
    const int mine = t.canvas ? at->second : -1;
    // Climbs from the text itself and stops at the nearest enabled button or joystick; disabled
    // ones are passed over.
    for (const eng::Object* at = d.object; at && !t.control; at = at->parent()) {
      if (const auto* b = at->Get<eng::UiButton>(); b && b->enabled) t.control = at;
      if (const auto* j = at->Get<eng::Joystick>(); j && j->enabled) t.control = at;
    }
    const glm::vec2 middle = 0.5f * (d.lo + d.hi);
    const eng::Object* canvas = nullptr;
    // No early stop: the outermost canvas wins over a nested one, since images carry the canvas
    // their walk began at.
    for (const eng::Object* at = d.object; at && t.canvas; at = at->parent())
      if (at->Get<eng::Canvas>()) canvas = at;
    // What it reads on: the image of the nearest of its own objects (a button under its label);
    // else the last image of its canvas drawn up to it under its middle that is at least as wide
    // and as tall as its words (a smaller one is a mark on the plate: a bullet hole).
    const glm::vec2 words = d.hi - d.lo;
    // Images come in rising order, so a later match replaces an earlier one. Once an image of the
    // text's own object or an ancestor is found, only another such image may replace it: with a
    // button at 3, an unrelated panel at 4 and the label at 5, the plate stays the button.
    bool own = false;
    for (const Image& im : images) {
      if (!im.box.Holds(middle)) continue;
      if (im.order > mine) {
        t.covered = t.covered || im.opaque;
        continue;
      }
      if (im.canvas != canvas || (im.order == mine && im.object != d.object)) continue;
      const bool mineToo = Under(d.object, im.object);
      if (own && !mineToo) continue;
      if (mineToo || (im.box.size().x >= words.x && im.box.size().y >= words.y)) {
        own = own || mineToo;
        t.onPlate = true;
        t.plate = im.box;
        t.plateObject = im.object;
      }
    }
    out.texts.push_back(std::move(t));
  }

  eng::Engine& engine = world.engine();
  // The guest's strip (the banner) takes the fingers that come down on it.
  const glm::vec2 screen = engine.input().screenSize();
  // Guards the division by the screen size below; without a size the banner stays false.
  if (screen.x > 0.0f && screen.y > 0.0f) {
    const eng::ScreenRect r = engine.guest().strip(screen);
    out.banner = r.size.x > 0.0f && r.size.y > 0.0f;
    if (out.banner)
      out.bannerBox = {r.origin * (eng::kReferenceSize / screen), (r.origin + r.size) * (eng::kReferenceSize / screen)};
  }
  std::vector<eng::TouchArea> areas;
  ui.TouchAreas(areas);
  for (const eng::TouchArea& a : areas) {
    ShownLayout::Control c{a.control, {a.pictureLo, a.pictureHi}, {a.lo, a.hi}};
    const auto at = orders.find(a.control);
    const glm::vec2 middle = 0.5f * (a.pictureLo + a.pictureHi);
    for (const Image& im : images) {
      // A control's own images and those of its descendants are drawn after it but do not hide it,
      // hence the Under test. A control the walk did not number is never marked covered.
      if (at != orders.end() && im.order > at->second && im.opaque && im.box.Holds(middle) &&
          !Under(im.object, a.control))
        c.covered = true;
    }
    out.controls.push_back(c);
  }
  return out;
}

std::string LayoutJson(const ShownLayout& layout, const Viewport& v, int framebufferHeight, double cssPerPixel) {
  const glm::dvec2 perReference = glm::dvec2(v.size()) / glm::dvec2(eng::kReferenceSize) * cssPerPixel;
  // x, y (top left), width and height of a box, in CSS pixels.
  const auto box = [&](const ShownLayout::Box& b) {
    const double left = (v.x + b.lo.x * (v.size().x / eng::kReferenceSize.x)) * cssPerPixel;
    // The top edge is `hi.y`, measured up from the buffer's bottom, so it is subtracted from the
    // height. With a 1080 pixel buffer, v.y = 0, one pixel per reference unit, hi.y = 1000 and
    // cssPerPixel 0.5, top is 40.
    const double top = (framebufferHeight - (v.y + b.hi.y * (v.size().y / eng::kReferenceSize.y))) * cssPerPixel;
    const glm::dvec2 size = glm::dvec2(b.size()) * perReference;
    return "\"x\":" + Number(left) + ",\"y\":" + Number(top) + ",\"w\":" + Number(size.x) + ",\"h\":" + Number(size.y);
  };
  const auto list = [&](const ShownLayout::Box& b) {
    std::string s = "{" + box(b) + "}";
    return s;
  };
  std::string out = "{\"pointsPerReference\":" + Number(1.0 / layout.referencePerPoint.y) + ",\"texts\":[";
  bool first = true;
  for (const ShownLayout::Text& t : layout.texts) {
    out += (first ? "" : ",");
    first = false;
    out += "{\"name\":" + JsonText(t.object ? t.object->name() : "") + ",\"text\":" + JsonText(t.text) +
           ",\"height\":" + Number(t.lineHeight * perReference.y) + "," + box(t.glyphs) +
           ",\"plate\":" + (t.onPlate ? list(t.plate) : "null") +
           ",\"plateName\":" + JsonText(t.plateObject ? t.plateObject->name() : "") +
           ",\"covered\":" + (t.covered ? "true" : "false") + ",\"canvas\":" + (t.canvas ? "true" : "false") +
           ",\"of\":" + JsonText(t.control ? t.control->name() : "") + "}";
  }
  out += "],\"controls\":[";
  first = true;
  for (const ShownLayout::Control& c : layout.controls) {
    out += (first ? "" : ",");
    first = false;
    out += "{\"name\":" + JsonText(c.object->name()) + "," + box(c.touch) + ",\"picture\":" + list(c.picture) +
           ",\"covered\":" + (c.covered ? "true" : "false") + "}";
  }
  // The full reference box goes through the same conversion, which yields the viewport's own place
  // on the page.
  out += "],\"screen\":" + list({{0.0f, 0.0f}, eng::kReferenceSize});
  out += ",\"banner\":" + (layout.banner ? list(layout.bannerBox) : std::string("null"));
  return out + "}";
}

std::string JsonText(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      // Written bytewise; the cast below keeps UTF-8 bytes above 0x7f from comparing as negative
      // where char is signed, which would escape them as control characters.
      out += ch;
    } else if (static_cast<unsigned char>(ch) < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(ch));
      out += code;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string JsonNumber(double v, JsonDigits digits) {
  char text[32];
  std::snprintf(text, sizeof text, digits == JsonDigits::Hundredths ? "%.2f" : "%.6g", std::isfinite(v) ? v : 0.0);
  return text;
}

}  // namespace render
