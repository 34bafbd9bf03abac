// Scrolling sea of the game scene.
#pragma once

#include "engine/Object.h"
#include "engine/Visual.h"

class MarMueve : public eng::Component {
 public:
  eng::MaterialRef oceano;

 private:
  float vSpeed = 0.005f;

 public:
  void OnFrame() override;
};
