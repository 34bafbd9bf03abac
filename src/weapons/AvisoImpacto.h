// On each bullet: tells the aim point when the bullet strikes an enemy, for the hit mark.
#pragma once

#include "engine/Object.h"

class AvisoImpacto : public eng::Component {
 public:
  AvisoImpacto() { needsFrames_ = false; }
  void OnContact(const eng::Contact& contact) override;
};
