// Rotary selectors and switches keep their state in their local rotation about Z; handlers compare
// the angle for exact equality and set exactly these values.
#pragma once

#include <glm/glm.hpp>

#include "engine/Object.h"
#include "engine/Ui.h"
#include "engine/Visual.h"

namespace selector {

inline constexpr float k318 = 318.0f;  // game scene: Play, off, joystick mode
inline constexpr float k42 = 42.0f;    // game scene: Continue, on, tilt mode
inline constexpr float k128 = 128.0f;  // title scene: launch armed
inline constexpr float k48 = 48.0f;    // title scene: launch not armed

inline float AnguloZ(const eng::Object& o) {
  return o.localEuler().z;
}
inline void GirarZ(eng::Object& o, float z) {
  o.SetLocalEuler(glm::vec3(0.0f, 0.0f, z));
}

// A two-way selector with a lamp for each of its sides: turned to `z`, it lights the lamp of the
// side it points to (the 318 one at 318, the 42 one otherwise) and shows the other one unlit.
inline void GirarConLuces(eng::Object& sel, float z, eng::UiImage& luz318, eng::UiImage& luz42,
                          const eng::SpriteRef& encendida, const eng::SpriteRef& apagada) {
  GirarZ(sel, z);
  luz318.sprite = z == k318 ? encendida : apagada;
  luz42.sprite = z == k318 ? apagada : encendida;
}

}  // namespace selector
