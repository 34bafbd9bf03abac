/*
 * Casts a ray ahead of its object on every frame in play and shows or hides the sight image by
 * what it meets.
 */
#include "weapons/MetralletaMira.h"

#include "engine/Physics.h"
#include "engine/World.h"
#include "weapons/Comun.h"

namespace {
constexpr float kAlcance = 50.0f;
const glm::vec4 kRojo{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void MetralletaMira::OnFrame() {
  if (!armas::EnJuego() || !mira) return;
  const eng::Object& o = object();
  const auto hit = world().physics().Raycast(o.position(), o.forward(), kAlcance, armas::kMascaraJuego);
  if (!hit) {
    if (mira->enabled) mira->enabled = false;
    return;
  }
  // A hit on anything but an aircraft leaves the sight as it was, shown or hidden.
  if (hit->object->tag() == etiquetas::Aviones) {
    mira->color = kRojo;  // never set back
    if (!mira->enabled) mira->enabled = true;
  }
}
