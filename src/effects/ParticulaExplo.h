// Explosion particles with a drawn lifetime.
#pragma once

#include "engine/Object.h"
#include "engine/Visual.h"

class ParticulaExplo : public eng::Component {
 public:
  eng::Ref<eng::Particles> explosion;

  void OnReady() override;
};
