// Scrolling sea of the title scene.
#pragma once

#include "engine/Object.h"
#include "engine/Visual.h"

class MarMueveInicio : public eng::Component {
 public:
  eng::MaterialRef oceano;

 private:
  float vSpeed = 0.005f;

 public:
  void OnFrame() override;
};
