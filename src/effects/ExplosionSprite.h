// Effect that removes itself when its sound has played.
#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"

class ExplosionSprite : public eng::Component {
 public:
  void OnReady() override;

 private:
  eng::Routine Destruir(float valor);
};
