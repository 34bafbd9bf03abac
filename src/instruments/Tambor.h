// Digit drums of the cockpit counters, and the carry marker and sensor that make a units drum
// roll its neighbour once per turn. Used by the scene builders of the clock and the counters.
#pragma once

#include <glm/glm.hpp>

#include <cmath>
#include <memory>
#include <string>

#include "content/ImageNames.h"
#include "content/MeshNames.h"
#include "engine/Physics.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "instruments/EjeMarca.h"
#include "words/Etiquetas.h"

namespace tambor {

inline constexpr float kRadio = content::mesh_names::kDrumRadius;        // in the counter's own units
inline constexpr float kPaso = content::mesh_names::kDrumWidth + 0.03f;  // drum to drum

// The marker rides on the rim at the back of the drum. Rolling down from 0 toward 9 it passes
// kAnguloAcarreo, half-way between the two digits, where the sensor waits; ±kVentana degrees
// around it the two overlap. No resting digit is near: the closest, 0 and 9, are 16 degrees away.
// The ammunition counter's short steps (20.5 degrees, from either side) both cross the window.
inline constexpr float kAnguloAcarreo = -16.6f;
inline constexpr float kVentana = 3.0f;
inline constexpr float kRadioMarca = 0.01f;

inline float Rad(float grados) {
  return grados * 3.14159265f / 180.0f;
}

// A drum named `nombre` under `padre` at `posicion` (counter units). With `hijoRender`, the
// picture sits on a child of that name (the state machine switches it by path); otherwise on
// the drum itself.
inline eng::Object& Crear(eng::World& world, eng::Object& padre, const std::string& nombre, glm::vec3 posicion,
                          const char* hijoRender = nullptr) {
  eng::Object& drum = world.Create(nombre, &padre);
  drum.SetLayer(capas::Cabina);
  drum.SetLocalPosition(posicion);
  eng::Object* pintura = &drum;
  if (hijoRender) {
    pintura = &world.Create(hijoRender, &drum);
    pintura->SetLayer(capas::Cabina);
  }
  auto material = std::make_shared<eng::Material>(std::string(content::image_names::kDigitStrip));
  pintura->Add<eng::MeshRenderer>(std::string(content::mesh_names::kDrum), material);
  return drum;
}

// The carry marker of a units drum: the drum itself when the names agree, else a child.
inline void Marca(eng::World& world, eng::Object& drum, const std::string& nombre) {
  eng::Object* marca = &drum;
  glm::vec3 centro{0.0f, 0.0f, kRadio};
  if (drum.name() != nombre) {
    marca = &world.Create(nombre, &drum);
    marca->SetLayer(capas::Cabina);
    marca->SetLocalPosition(centro);
    centro = glm::vec3(0.0f);
  }
  eng::Collider::Sphere(*marca, kRadioMarca, centro, true);
}

// The carry marker of a units drum that may be hidden: on an axle at the drum's place under
// `contador`, turning with the drum (EjeMarca), not under the drum itself.
inline void MarcaAparte(eng::World& world, eng::Object& contador, eng::Object& drum, glm::vec3 lugar,
                        const std::string& nombre) {
  eng::Object& eje = world.Create("Eje" + nombre, &contador);
  eje.SetLayer(capas::Cabina);
  eje.SetLocalPosition(lugar);
  eje.Add<EjeMarca>().tambor = &drum;
  eng::Object& marca = world.Create(nombre, &eje);
  marca.SetLayer(capas::Cabina);
  marca.SetLocalPosition({0.0f, 0.0f, kRadio});
  eng::Collider::Sphere(marca, kRadioMarca, glm::vec3(0.0f), true);
}

// The sensor on the counter's own object (unrotated), for a units drum at `drum` in its units.
inline eng::Collider& Sensor(eng::Object& contador, glm::vec3 drum) {
  const float yBajo = -kRadio * std::sin(Rad(kAnguloAcarreo + kVentana));
  const float yAlto = -kRadio * std::sin(Rad(kAnguloAcarreo - kVentana));
  const float alto = (yAlto - yBajo) - 2.0f * kRadioMarca;
  const float z = kRadio * std::cos(Rad(kAnguloAcarreo));
  return eng::Collider::Box(contador, {0.2f, alto, 0.1f}, drum + glm::vec3(0.0f, (yAlto + yBajo) * 0.5f, z), true);
}

}  // namespace tambor
