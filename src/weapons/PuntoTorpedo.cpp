#include "weapons/PuntoTorpedo.h"

#include <glm/glm.hpp>

#include "engine/World.h"
#include "weapons/Comun.h"

namespace {
constexpr float kEscalaX = 5.0f;       // radar units per world unit across
constexpr float kEscalaZ = 4.5f;       // and in depth
constexpr float kRadioRadar = 138.0f;  // beyond this the dot is off the screen
}  // namespace

void PuntoTorpedo::OnReady() {
  miPosicion = object().Get<eng::RectBox>();
}

void PuntoTorpedo::OnFrame() {
  if (!seguirOn || !armas::EnJuego() || !torpedo) return;
  const glm::vec3 p = torpedo->position();
  const glm::vec3 local{kEscalaX * p.x, kEscalaZ * p.z, 0.0f};
  object().SetLocalPosition(local);
  if (glm::length(local) > kRadioRadar) {
    if (puntoAzul) puntoAzul->enabled = false;
    if (texDistancia) texDistancia->enabled = false;
  }
}

void PuntoTorpedo::BuscaVarco(const std::string& nombre) {
  if (eng::Object* o = world().Find(nombre)) {
    torpedo = o;
    seguirOn = true;
  }
}
