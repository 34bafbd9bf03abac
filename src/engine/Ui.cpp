/*
 * Lays out rectangles in a canvas space of the reference size and turns touches into joystick
 * drags and button presses there. Route converts each touch to that space, Claim finds the topmost
 * thing under it, and HandlerOf climbs from there to the control that answers. A touch taken when
 * it begins stays in held_ with its target until it ends or is cancelled, so later moves reach the
 * same joystick wherever the finger goes. Touch areas are worked out afresh for each claim from
 * the canvases as they stand, so no layout is cached between touches.
 */
#include "engine/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/World.h"

namespace eng {

namespace {

// Stops at the nearest canvas, the object itself included, so something under a nested canvas gets
// that one and not the outermost.
Object* CanvasRoot(const Object& o) {
  for (const Object* at = &o; at; at = at->parent()) {
    if (at->Get<Canvas>()) return const_cast<Object*>(at);
  }
  return nullptr;
}

// Where the parent's rectangle has its anchor point, relative to the parent's pivot.
glm::vec2 AnchorOffset(const RectBox& r) {
  const Object* parent = r.object().parent();
  if (!parent) return glm::vec2(0.0f);
  const RectBox* pr = parent->Get<RectBox>();
  // A parent without a rectangle (a canvas root among them) spans the reference size.
  const glm::vec2 psize = pr ? pr->size : kReferenceSize;
  const glm::vec2 ppivot = pr ? pr->pivot : glm::vec2(0.5f);
  // In a parent 200 wide with its pivot at 0.5, an anchor of 1 lies (1 - 0.5) * 200 = 100 to the
  // right of the pivot.
  return (r.anchor - ppivot) * psize;
}

bool Contains(const Object& o, glm::vec2 p) {
  const RectBox* r = o.Get<RectBox>();
  if (!r) return false;
  glm::vec2 c, e;
  if (!r->CanvasRect(c, e)) return false;
  // A mirrored object has a negative scale and so a negative extent; without the absolute value no
  // point could ever be inside it.
  const glm::vec2 h = glm::abs(e) * 0.5f;
  return p.x >= c.x - h.x && p.x <= c.x + h.x && p.y >= c.y - h.y && p.y <= c.y + h.y;
}

bool TakesPointer(const Object& o) {
  if (const UiImage* img = o.Get<UiImage>(); img && img->enabled && img->raycastTarget) return true;
  if (const UiText* txt = o.Get<UiText>(); txt && txt->enabled && txt->raycastTarget) return true;
  return false;
}

// A canvas inside another is shown while enabled; its root decides for the rest.
bool HiddenByCanvas(const Object& o, bool root) {
  const Canvas* nested = root ? nullptr : o.Get<Canvas>();
  return nested && !nested->enabled;
}

// Depth first, drawing order: the last hit found is the topmost.
void Walk(const Object& o, glm::vec2 p, Object*& top, bool root) {
  // Returning here drops the whole subtree. Asking each object only about itself is enough,
  // because its parents were checked on the way down.
  if (o.gone() || !o.activeSelf() || HiddenByCanvas(o, root)) return;
  if (TakesPointer(o) && Contains(o, p)) top = const_cast<Object*>(&o);
  for (Object* c : o.children()) Walk(*c, p, top, false);
}

bool OnReference(glm::vec2 p) {
  return p.x >= 0.0f && p.y >= 0.0f && p.x <= kReferenceSize.x && p.y <= kReferenceSize.y;
}

// Shown as the renderer draws it: active, and every canvas it hangs under enabled.
bool Shown(const Object& control) {
  if (control.gone() || !control.active() || !CanvasRoot(control)) return false;
  for (const Object* at = &control; at; at = at->parent()) {
    if (const Canvas* c = at->Get<Canvas>(); c && !c->enabled) return false;
  }
  return true;
}

// A control: an enabled button or joystick.
bool IsControl(const Object& o) {
  if (const auto* b = o.Get<UiButton>(); b && b->enabled) return true;
  if (const auto* j = o.Get<Joystick>(); j && j->enabled) return true;
  return false;
}

// The rectangle of everything under `o` (itself included) that takes the pointer, as Walk sees it.
void PointerRects(const Object& o, bool root, glm::vec2& lo, glm::vec2& hi, bool& any) {
  if (o.gone() || !o.activeSelf() || HiddenByCanvas(o, root)) return;
  glm::vec2 c, e;
  const RectBox* r = o.Get<RectBox>();
  if (TakesPointer(o) && r && r->CanvasRect(c, e)) {
    const glm::vec2 h = glm::abs(e) * 0.5f;
    // Until the first rectangle is found, lo and hi hold nothing to compare with, so that one
    // replaces them and the later ones widen them.
    lo = any ? glm::min(lo, c - h) : c - h;
    hi = any ? glm::max(hi, c + h) : c + h;
    any = true;
  }
  for (Object* child : o.children()) PointerRects(*child, false, lo, hi, any);
}

// Depth first, drawing order: every control under `o`, and, when `p` is given, the last thing
// there that claims it (what takes the pointer, or a touch area).
void WalkClaims(const Object& o, bool root, const glm::vec2* p, const std::vector<TouchArea>& areas,
                std::vector<Object*>* controls, Object*& top) {
  if (o.gone() || !o.activeSelf() || HiddenByCanvas(o, root)) return;
  if (controls && IsControl(o)) controls->push_back(const_cast<Object*>(&o));
  if (p) {
    if (TakesPointer(o) && Contains(o, *p)) top = const_cast<Object*>(&o);
    // An area counts at its control's own place in the drawing order, so whatever is drawn later
    // over the same spot still takes the point.
    for (const TouchArea& a : areas) {
      if (a.control == &o && p->x >= a.lo.x && p->x <= a.hi.x && p->y >= a.lo.y && p->y <= a.hi.y) {
        top = const_cast<Object*>(&o);
      }
    }
  }
  for (Object* c : o.children()) WalkClaims(*c, false, p, areas, controls, top);
}

bool Overlap(const TouchArea& a, const TouchArea& b) {
  // Strict comparisons: areas that only share an edge do not overlap, so two that have been parted
  // are not parted again.
  return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
}

// Two touch areas that meet: each keeps its side of the middle of the gap between the pictures,
// across the axis where the gap is wider. Pictures that overlap are left to the drawing order.
void Part(TouchArea& a, TouchArea& b) {
  if (!Overlap(a, b)) return;
  const glm::vec2 gapAB = b.pictureLo - a.pictureHi;  // b right of / above a
  const glm::vec2 gapBA = a.pictureLo - b.pictureHi;
  const glm::vec2 gap = glm::max(gapAB, gapBA);
  if (gap.x <= 0.0f && gap.y <= 0.0f) return;
  const int axis = gap.x >= gap.y ? 0 : 1;
  // With a's picture ending at 40 and b's starting at 60, the middle is 50: a's area may not reach
  // past it and b's may not start before it. Since min and max can only shrink an area, a cut made
  // earlier against another neighbour stays.
  if (gapAB[axis] >= gapBA[axis]) {
    const float mid = 0.5f * (a.pictureHi[axis] + b.pictureLo[axis]);
    a.hi[axis] = std::min(a.hi[axis], mid);
    b.lo[axis] = std::max(b.lo[axis], mid);
  } else {
    const float mid = 0.5f * (b.pictureHi[axis] + a.pictureLo[axis]);
    b.hi[axis] = std::min(b.hi[axis], mid);
    a.lo[axis] = std::max(a.lo[axis], mid);
  }
}

}  // namespace

UiSizes SizesOf(const Input& input) {
  UiSizes s;
  const glm::vec2 screen = input.screenSize();
  // Pixels per point times reference units per pixel gives reference units per point, for each
  // axis by itself. At 2 pixels a point on a screen half as wide as the reference, a point is 2 *
  // 2 = 4 units wide. Without a screen size the default factor stays, which avoids a division by
  // zero.
  if (screen.x > 0.0f && screen.y > 0.0f) s.referencePerPoint = input.pixelsPerPoint() * (kReferenceSize / screen);
  s.minText = kMinTextPoints * s.referencePerPoint.y;
  s.minTouch = kMinTouchPoints * s.referencePerPoint;
  return s;
}

void Arrange::OnReady() {
  arrangedFor_ = SizesOf(engine().input()).minText;
  if (arrange) arrange(arrangedFor_);
}

void Arrange::OnFrame() {
  const float now = SizesOf(engine().input()).minText;
  // An exact comparison will do, because unchanged inputs give the same float again. The callback
  // therefore runs only when the smallest text size has really changed, not every frame.
  if (now == arrangedFor_) return;
  arrangedFor_ = now;
  if (arrange) arrange(now);
}

glm::vec2 RectBox::anchoredPosition() const {
  return glm::vec2(object().localPosition()) - AnchorOffset(*this);
}

void RectBox::SetAnchoredPosition(glm::vec2 p) {
  const glm::vec3 lp = object().localPosition();
  // The reverse of anchoredPosition: the anchor offset it takes away is added back here, and the
  // depth is kept.
  const glm::vec2 v = p + AnchorOffset(*this);
  object().SetLocalPosition({v.x, v.y, lp.z});
}

Canvas* RectBox::canvas() const {
  Object* root = CanvasRoot(object());
  return root ? root->Get<Canvas>() : nullptr;
}

bool RectBox::CanvasRect(glm::vec2& center, glm::vec2& extent) const {
  const Object* root = CanvasRoot(object());
  if (!root) return false;
  const glm::mat4 inv = glm::inverse(root->worldMatrix());
  // Going through the inverse of the canvas matrix makes the result independent of where the
  // canvas itself stands in the world.
  const glm::vec3 local = glm::vec3(inv * glm::vec4(object().position(), 1.0f));
  const glm::vec3 rs = root->lossyScale();
  const glm::vec3 s = object().lossyScale();
  extent = size * glm::vec2(s.x / rs.x, s.y / rs.y);
  // The object's position is where its pivot lies, and the canvas origin is the middle of the
  // reference space. With a pivot of 0 and an extent of 100, the centre is 0.5 * 100 = 50 past the
  // position.
  center = kReferenceSize * 0.5f + glm::vec2(local) + (glm::vec2(0.5f) - pivot) * extent;
  return true;
}

namespace {
// Place the knob so that its canvas position is the base centre plus `offset`.
void PlaceKnob(Object& knob, const RectBox& base, glm::vec2 offset) {
  glm::vec2 c(0.0f), e(0.0f);
  if (!base.CanvasRect(c, e)) return;
  const Object* parent = knob.parent();
  const Object* root = CanvasRoot(knob);
  glm::vec2 origin = c - (glm::vec2(0.5f) - base.pivot) * e;  // the base's pivot
  glm::vec2 scale(1.0f);
  if (parent && root) {
    const glm::vec3 local = glm::vec3(glm::inverse(root->worldMatrix()) * glm::vec4(parent->position(), 1.0f));
    origin = kReferenceSize * 0.5f + glm::vec2(local);
    const glm::vec3 ps = parent->lossyScale(), rs = root->lossyScale();
    scale = glm::vec2(ps.x / rs.x, ps.y / rs.y);
  }
  const glm::vec2 target = c + offset;
  const glm::vec3 lp = knob.localPosition();
  // A local position is measured from the parent in the parent's scale, so both are undone: a
  // target 30 units from a parent drawn at scale 2 becomes a local 15.
  knob.SetLocalPosition({(target.x - origin.x) / scale.x, (target.y - origin.y) / scale.y, lp.z});
}
}  // namespace

void Joystick::DragTo(glm::vec2 canvasPoint) {
  dragging_ = true;
  const RectBox* base = object().Get<RectBox>();
  glm::vec2 c(0.0f), e(0.0f);
  if (!base || !base->CanvasRect(c, e)) return;
  glm::vec2 offset = canvasPoint - c;
  const float len = glm::length(offset);
  // With a range of 100, a finger 150 to the right is pulled back to 100 and gives a value of 1,
  // while one at 50 gives 0.5. A range of zero leaves the value at zero.
  if (range > 0.0f && len > range) offset *= range / len;
  value = range > 0.0f ? offset / range : glm::vec2(0.0f);
  if (knob) PlaceKnob(*knob, *base, offset);
}

void Joystick::Release() {
  dragging_ = false;
  value = glm::vec2(0.0f);
  const RectBox* base = object().Get<RectBox>();
  if (knob && base) PlaceKnob(*knob, *base, glm::vec2(0.0f));
}

// Gives the centre of the control's rectangle scaled to `screen`, the reverse of ToReference. When
// it returns false, `out` has not been written.
bool ScreenPointOf(const Object& control, glm::vec2 screen, glm::vec2& out) {
  const RectBox* rect = control.Get<RectBox>();
  glm::vec2 c, e;
  if (!rect || !Shown(control) || !rect->CanvasRect(c, e) || !OnReference(c)) return false;
  out = c * (screen / kReferenceSize);
  return true;
}

glm::vec2 UiSystem::ToReference(glm::vec2 p, glm::vec2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return p;
  // Each axis is scaled by itself, so the far corner of the screen lands on the far corner of the
  // reference whatever the screen's shape.
  return p * (kReferenceSize / screen);
}

void UiSystem::Canvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (const auto& o : world_->objects()) {
    if (o->gone() || !o->active()) continue;
    Canvas* c = o->Get<Canvas>();
    if (!c || !c->enabled) continue;
    if (o->parent() && CanvasRoot(*o->parent())) continue;  // nested canvases draw with their root
    out.push_back(c);
  }
  // The lowest order comes first, to be drawn underneath. A stable sort keeps canvases of equal
  // order as the world lists them, so which one is on top does not change between calls.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->order < b->order; });
}

Object* UiSystem::HitTest(glm::vec2 p) const {
  if (!OnReference(p)) return nullptr;  // no finger touches there
  std::vector<Canvas*> canvases;
  Canvases(canvases);
  // From the topmost canvas down, so the first one with a hit decides and those below it are not
  // asked.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Object* top = nullptr;
    Walk((*it)->object(), p, top, true);
    if (top) return top;
  }
  return nullptr;
}

UiSizes UiSystem::sizes() const {
  return SizesOf(world_->engine().input());
}

void UiSystem::TouchAreas(std::vector<TouchArea>& out) const {
  out.clear();
  std::vector<Canvas*> canvases;
  Canvases(canvases);
  std::vector<Object*> controls;
  Object* none = nullptr;
  // Without a point this walk only collects the controls, in drawing order; `out` is still empty
  // here and is not used.
  for (Canvas* c : canvases) WalkClaims(c->object(), true, nullptr, out, &controls, none);
  const glm::vec2 least = sizes().minTouch;
  // The guest's strip (a banner) takes the fingers that come down on it: no touch area reaches into it.
  Engine& engine = world_->engine();
  const glm::vec2 screen = engine.input().screenSize();
  ScreenRect strip;
  if (screen.x > 0.0f && screen.y > 0.0f) {
    strip = engine.guest().strip(screen);
    strip.origin *= kReferenceSize / screen;
    strip.size *= kReferenceSize / screen;
  }
  for (Object* control : controls) {
    TouchArea a;
    a.control = control;
    bool any = false;
    PointerRects(*control, false, a.pictureLo, a.pictureHi, any);
    if (!any) continue;  // nothing of it takes a finger
    const glm::vec2 centre = 0.5f * (a.pictureLo + a.pictureHi);
    // HitTest goes by the pictures alone. Asking Claim or ControlAt instead would come back into
    // this function without end.
    if (HandlerOf(HitTest(centre)) != control) continue;  // covered, or off the screen
    // A picture 30 wide with a minimum of 48 gets a half width of 24 and reaches 9 past each side;
    // a larger picture keeps its own size.
    const glm::vec2 half = glm::max(0.5f * (a.pictureHi - a.pictureLo), 0.5f * least);
    a.lo = glm::max(centre - half, glm::vec2(0.0f));
    a.hi = glm::min(centre + half, kReferenceSize);
    // The area is trimmed only when the strip lies wholly to one side of the picture on the y
    // axis. The cut never goes into the picture itself.
    if (strip.size.x > 0.0f && a.lo.x < strip.origin.x + strip.size.x && strip.origin.x < a.hi.x) {
      if (strip.origin.y >= a.pictureHi.y) a.hi.y = std::min(a.hi.y, strip.origin.y);
      if (strip.origin.y + strip.size.y <= a.pictureLo.y) a.lo.y = std::max(a.lo.y, strip.origin.y + strip.size.y);
    }
    out.push_back(a);
  }
  for (size_t i = 0; i < out.size(); ++i) {
    for (size_t j = i + 1; j < out.size(); ++j) Part(out[i], out[j]);
  }
}

Object* UiSystem::Claim(glm::vec2 p, Object** control) const {
  *control = nullptr;
  if (!OnReference(p)) return nullptr;
  std::vector<TouchArea> areas;
  TouchAreas(areas);
  std::vector<Canvas*> canvases;
  Canvases(canvases);
  Object* top = nullptr;
  // The canvases share one `top` and run from the lowest to the highest, so a claim on a higher
  // canvas replaces one below it.
  for (Canvas* c : canvases) WalkClaims(c->object(), true, &p, areas, nullptr, top);
  // A plain image can be on top with no control above it. The result is then set while `control`
  // stays null, which Route treats as a touch taken that nothing answers.
  if (top) *control = HandlerOf(top);
  return top;
}

Object* UiSystem::HandlerOf(Object* hit) const {
  for (Object* at = hit; at; at = at->parent()) {
    if (auto* b = at->Get<UiButton>(); b && b->enabled) return at;
    if (auto* j = at->Get<Joystick>(); j && j->enabled) return at;
    // Tested after the controls, so one on the canvas object itself is still found, but a hit
    // never passes to a control outside its canvas.
    if (at->Get<Canvas>()) break;
  }
  return nullptr;
}

Object* UiSystem::ControlAt(glm::vec2 p) const {
  Object* control = nullptr;
  Claim(p, &control);
  return control;
}

bool UiSystem::TookTouch(int id) const {
  return std::any_of(held_.begin(), held_.end(), [id](const Held& h) { return h.id == id; });
}

void UiSystem::Route(const Input& input) {
  for (const Touch& t : input.touches()) {
    const glm::vec2 p = ToReference(t.position, input.screenSize());
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.id == t.id; });
    if (t.phase == TouchPhase::Began) {
      // A touch already held is not pressed again, so it adds to the button's holders_ only once.
      if (it != held_.end()) continue;
      Object* handler = nullptr;
      // An unclaimed touch is not put in held_, so TookTouch answers false for it and its later
      // phases are skipped here.
      if (!Claim(p, &handler)) continue;
      if (!handler) {
        held_.push_back({t.id, Ref<Object>(), false});  // taken by a plain image
        continue;
      }
      if (Joystick* j = handler->Get<Joystick>()) {
        held_.push_back({t.id, Ref<Object>(handler), true});
        j->DragTo(p);
      } else if (UiButton* b = handler->Get<UiButton>()) {
        // Recorded before the handlers run, so TookTouch is already true inside them. A button
        // that is not interactable still takes the touch, only without a press.
        held_.push_back({t.id, Ref<Object>(handler), false});
        if (b->interactable) {
          ++b->holders_;
          for (size_t i = 0; i < b->pressed.size(); ++i) b->pressed[i]();
        }
      }
      continue;
    }
    if (it == held_.end()) continue;
    Object* target = it->target.get();
    if (t.phase == TouchPhase::Stationary) continue;
    if (t.phase == TouchPhase::Moved) {
      if (target && it->joystick) target->Get<Joystick>()->DragTo(p);
      continue;
    }
    // Ended or cancelled: the control lets go.
    const Held h = *it;
    held_.erase(it);
    LetGo(h, t.phase == TouchPhase::Ended, p);
  }
}

void UiSystem::CancelTouches() {
  // Taken out first, so the release handlers run over a list nothing changes under them.
  std::vector<Held> held = std::move(held_);
  // A vector that has been moved from has no guaranteed content, so it is emptied explicitly.
  held_.clear();
  // Passing false for `ended` means released handlers run but no click does, so the point is never
  // looked at.
  for (const Held& h : held) LetGo(h, false, glm::vec2(0.0f));
}

void UiSystem::LetGo(const Held& h, bool ended, glm::vec2 at) {
  Object* target = h.target.get();
  // A touch held by a plain image carries an empty reference and ends here.
  if (!target) return;
  if (h.joystick) {
    target->Get<Joystick>()->Release();
    return;
  }
  UiButton* b = target->Get<UiButton>();
  if (!b || b->holders_ == 0) return;
  --b->holders_;
  for (size_t i = 0; i < b->released.size(); ++i) b->released[i]();
  // Looked at after the released handlers, since they may have switched the button off or removed
  // it. A click also needs the finger to come up where this same button claims the point, its
  // widened touch area included; sliding off first gives a release only.
  if (ended && b->interactable && !target->gone() && target->active()) {
    if (ControlAt(at) == target) {
      for (size_t i = 0; i < b->clicked.size(); ++i) b->clicked[i]();
    }
  }
}

}  // namespace eng
