// Slides of the screens' parts in world space: a step toward a point, and the arrival test.
#pragma once

#include <glm/glm.hpp>

#include "engine/Object.h"

namespace mover {

// Moves `o` in world space toward `to` by at most `maxStep` world units; never past it.
inline void HaciaMundo(eng::Object& o, glm::vec3 to, float maxStep) {
  const glm::vec3 from = o.position();
  const glm::vec3 d = to - from;
  const float len = glm::length(d);
  if (len <= maxStep || len == 0.0f) {
    o.SetPosition(to);
  } else {
    o.SetPosition(from + d * (maxStep / len));
  }
}

// The game's arrival test: squared distance below 1e-10.
inline bool Llegado(const eng::Object& o, glm::vec3 at) {
  const glm::vec3 d = at - o.position();
  return glm::dot(d, d) < 1e-10f;
}

}  // namespace mover
