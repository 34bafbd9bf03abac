// Explosion of the intro torpedo: one sound, then it goes.
#pragma once

#include <vector>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ExplosionTorpedoInicio : public eng::Component {
 public:
  std::vector<eng::ClipRef> explosion;

  void OnReady() override;

  eng::Routine Destruir();
};
