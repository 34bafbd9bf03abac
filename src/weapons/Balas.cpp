#include "weapons/Balas.h"

#include <glm/glm.hpp>

#include "enemies/BombaAvion.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "weapons/Comun.h"

namespace {

constexpr float kVelocidad = 10.0f;  // units per second
constexpr float kLimiteZ = 32.0f;    // the far edge of the field
// A bullet aimed wide (tilt mode turns the view past 60 degrees) may never pass z 32; it goes
// once it is this far out, just beyond where the widest joystick aim crosses z 32.
constexpr float kAlcance = 65.0f;

}  // namespace

void Balas::OnFrame() {
  if (!armas::EnJuego()) return;
  eng::Object& o = object();
  o.Translate({0.0f, 0.0f, kVelocidad * deltaTime()}, eng::Space::Self);
  const glm::vec3 p = o.position();
  if (p.z > kLimiteZ || glm::length(p) > kAlcance) Destruir();
}

void Balas::OnContact(const eng::Contact& contact) {
  if (armas::EnJuego() && armas::FxOn(engine()) && !impactos.empty()) {
    const int r = engine().random().Range(0, 9);
    if (static_cast<size_t>(r) < impactos.size()) engine().audio().PlayAt(impactos[r], contact.point);
  }
  if (contact.other && contact.other->tag() == etiquetas::enemigo) {
    if (BombaAvion* bomba = contact.other->Get<BombaAvion>()) bomba->Destruir();
  }
  if (eng::Collider* c = object().Get<eng::Collider>()) c->enabled = false;
  DestruirRetardo();
}

void Balas::Destruir() {
  object().Destroy();
}

eng::Routine Balas::DestruirRetardo() {
  co_await eng::Wait(0.2);
  Destruir();
}
