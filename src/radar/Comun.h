// Small helpers the two kinds of radar dot share (a vessel's, PuntoEnRadar, and a player torpedo's,
// PuntoEnRadarTorpedo): finding the radar panel and putting a dot on it.
#pragma once

#include <glm/glm.hpp>

#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "words/Etiquetas.h"

namespace radares {

// The radar panel by name. A find by name skips inactive objects and the panel is switched off
// between levels, so an inactive panel is taken too: a vessel or torpedo made meanwhile still needs
// its dot.
inline eng::Object* BuscaRadar(const eng::World& world) {
  if (eng::Object* r = world.Find(nombres::Radar)) return r;
  for (const auto& o : world.objects()) {
    if (!o->gone() && o->name() == nombres::Radar) return o.get();
  }
  return nullptr;
}

// A copy of the dot template hung on the radar panel (when there is one), at its centre, unturned
// and at its own size.
inline eng::Object& PonerPunto(eng::World& world, const eng::Template& punto, eng::Object* panel) {
  eng::Object& copia = world.Copy(punto);
  if (panel) copia.SetParent(panel);
  copia.SetLocalScale(glm::vec3(1.0f));
  copia.SetLocalPosition(glm::vec3(0.0f));
  copia.SetLocalEuler(glm::vec3(0.0f));
  return copia;
}

}  // namespace radares
