// Explosion or splash of a player torpedo: one sound, then it goes.
#pragma once

#include <vector>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ExplosionTorpedo : public eng::Component {
 public:
  std::vector<eng::ClipRef> explosion;

  void OnReady() override;

 private:
  eng::Routine Destruir();
};
