// ScreenGuest: what shares the screen with the game without being part of it, handed to the engine
// by the front end (EngineConfig::guest), as storage is. The engine knows two rules of it and no
// more:
//   a strip   a rectangle of the screen that is the guest's own: a finger that comes down on it
//             belongs to the guest until it lifts, wherever it moves, and no control or component
//             of the game sees it; lifted over the strip, it is a tap on it.
//   a cover   while the guest covers the whole game, every touch is its own: the touches the game's
//             controls held end as cancelled (a held button gets its release), and a finger that
//             comes down is the guest's.
// Each frame begins with the guest's news (Deliver), before any touch is routed, so what it tells
// the game comes on the game's own thread at a moment every front end shares. Each part describes
// its picture as flat shapes, which the renderer draws over the game, the strip under the cover.
// The base class shares nothing: no strip, no cover, no news.
#pragma once

#include <glm/glm.hpp>

#include "engine/FlatPicture.h"
#include "engine/Time.h"

namespace eng {

// A rectangle of the screen in pixels, origin at the bottom left (as touches are given).
struct ScreenRect {
  glm::vec2 origin{0.0f};
  glm::vec2 size{0.0f};
  bool Contains(glm::vec2 p) const {
    return p.x >= origin.x && p.y >= origin.y && p.x < origin.x + size.x && p.y < origin.y + size.y;
  }
};

class ScreenGuest {
 public:
  virtual ~ScreenGuest() = default;

  // At the start of every frame, game time `now`: what the guest has to tell the game, it tells now.
  virtual void Deliver(Micros /*now*/) {}

  // The strip on a screen of `screen` pixels; an empty rectangle while there is none.
  virtual ScreenRect strip(glm::vec2 /*screen*/) const { return {}; }
  virtual void StripTapped() {}  // a finger of the strip's own lifted over it
  virtual void DrawStrip(glm::vec2 /*screen*/, FlatPicture& /*out*/) const {}

  virtual bool covering() const { return false; }
  virtual void CoverTouched() {}  // a finger came down while the guest covers the game (once a frame at most)
  virtual void DrawCover(glm::vec2 /*screen*/, FlatPicture& /*out*/) const {}
};

}  // namespace eng
