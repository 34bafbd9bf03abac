// What a player must be able to read and touch on a screen, checked on the layout the renderer
// drew (render::LayoutOf): every text at least 12 points tall, every control at least 44 points of
// touch area each way, every text on the screen (under the banner's strip where there is one), on
// the plate it sits on, clear of every other text and of every control it is not part of.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Ui.h"
#include "render/ShownLayout.h"

namespace layout_check {

// Slack for the edges of glyph boxes, which carry a pixel of padding: a reference pixel.
inline constexpr float kSlack = 1.0f;

inline bool Overlap(const render::ShownLayout::Box& a, const render::ShownLayout::Box& b) {
  return a.lo.x + kSlack < b.hi.x && b.lo.x + kSlack < a.hi.x && a.lo.y + kSlack < b.hi.y && b.lo.y + kSlack < a.hi.y;
}
inline bool Inside(const render::ShownLayout::Box& in, const render::ShownLayout::Box& out) {
  return in.lo.x >= out.lo.x - kSlack && in.lo.y >= out.lo.y - kSlack && in.hi.x <= out.hi.x + kSlack &&
         in.hi.y <= out.hi.y + kSlack;
}
inline bool Under(const eng::Object* o, const eng::Object* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}
inline std::string Name(const render::ShownLayout::Text& t) {
  std::string text = t.text;
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, " / ");
  return (t.object ? t.object->name() : std::string("?")) + " \"" + text + "\"";
}
inline std::string Points(float v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.1f", v);
  return s;
}

// Every problem on the screen, one line each; none: the screen is fine. `topFree`: reference rows
// at the top that no text may reach into (the banner's strip).
inline std::vector<std::string> Problems(const render::ShownLayout& l, float topFree = 0.0f) {
  using Box = render::ShownLayout::Box;
  std::vector<std::string> out;
  const glm::vec2 perPoint = l.referencePerPoint;
  const Box screen{{0.0f, 0.0f}, {eng::kReferenceSize.x, eng::kReferenceSize.y - topFree}};
  std::vector<const render::ShownLayout::Text*> seen;
  const Box whole{{0.0f, 0.0f}, eng::kReferenceSize};
  for (const auto& t : l.texts)
    if (!t.covered && Overlap(t.glyphs, whole)) seen.push_back(&t);  // parked off the screen: not shown
  for (const auto* t : seen) {
    const float height = t->lineHeight / perPoint.y;
    if (height < eng::kMinTextPoints - 0.01f) out.push_back(Name(*t) + " is " + Points(height) + " points tall");
    if (!Inside(t->glyphs, screen)) out.push_back(Name(*t) + " runs off the screen or into the banner's strip");
    if (t->onPlate && !Inside(t->glyphs, t->plate))
      out.push_back(Name(*t) + " runs over the edge of " + (t->plateObject ? t->plateObject->name() : "its plate"));
  }
  for (size_t i = 0; i < seen.size(); ++i) {
    for (size_t j = i + 1; j < seen.size(); ++j) {
      if (Overlap(seen[i]->glyphs, seen[j]->glyphs))
        out.push_back(Name(*seen[i]) + " and " + Name(*seen[j]) + " overlap");
    }
  }
  for (const auto& c : l.controls) {
    if (c.covered) continue;  // under a card: not seen
    const glm::vec2 size = c.touch.size() / perPoint;
    if (size.x < eng::kMinTouchPoints - 0.01f || size.y < eng::kMinTouchPoints - 0.01f) {
      out.push_back(c.object->name() + " takes touches over " + Points(size.x) + " x " + Points(size.y) + " points");
    }
    for (const auto* t : seen) {
      if (t->canvas && !Under(t->object, c.object) && Overlap(t->glyphs, c.picture))
        out.push_back(Name(*t) + " lies over " + c.object->name());
    }
  }
  return out;
}

}  // namespace layout_check
