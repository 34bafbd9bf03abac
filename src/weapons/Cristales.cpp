/*
 * Hangs crack copies under its own object, so the child list is the record of the damage.
 * CargarCristal adds one at a random place and then notifies MovimientoCamara; LimpiarCristal
 * destroys every child.
 */
#include "weapons/Cristales.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/World.h"
#include "weapons/MovimientoCamara.h"

Cristales* Cristales::instancia = nullptr;

namespace {
constexpr float kEscalaGrieta = 1.125619f;
}  // namespace

void Cristales::OnReady() {
  instancia = this;
}

void Cristales::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void Cristales::CargarCristal() {
  eng::Random& azar = engine().random();
  const int r = azar.Range(0, 4);
  // A draw past the list or an empty slot adds no crack, yet the camera is still told of the hit.
  if (static_cast<size_t>(r) < cristales.size() && cristales[r]) {
    eng::Object& grieta = world().Copy(*cristales[r]);
    // The parent comes first, because the local position, rotation and scale set below are
    // relative to it.
    grieta.SetParent(&object(), true);
    grieta.SetLocalPosition({0.0f, 0.0f, 0.0f});
    grieta.SetLocalEuler({0.0f, 0.0f, 0.0f});
    grieta.SetLocalScale(glm::vec3(kEscalaGrieta));
    const int x = azar.Range(-540, 540);
    const int y = azar.Range(-290, 290);
    grieta.SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0.0f});
  }
  if (MovimientoCamara::instancia) MovimientoCamara::instancia->ImpactoTorpedoOn();
}

void Cristales::LimpiarCristal() {
  // Destroying detaches a child; work from a copy so none is skipped.
  const std::vector<eng::Object*> grietas = object().children();
  for (eng::Object* g : grietas) g->Destroy();
}
