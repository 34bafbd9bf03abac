// Floating points label of an enemy.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Visual.h"

class PuntosTex : public eng::Component {
 public:
  eng::Ref<eng::Text3D> puntos;

  void ActualizarPuntos(const std::string& valor);
};
