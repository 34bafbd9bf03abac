// Fire and smoke particles with drawn lifetimes.
#pragma once

#include "engine/Object.h"
#include "engine/Visual.h"

class ParticulaFuego : public eng::Component {
 public:
  eng::Ref<eng::Particles> humo;
  eng::Ref<eng::Particles> fuego;

  void OnReady() override;
};
