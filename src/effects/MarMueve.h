// Scrolling sea of the game scene.
#pragma once

#include "engine/Object.h"
#include "engine/Visual.h"

// Scrolls a sea material, waves and normal map together, along the texture's second axis to the
// offset the running time gives: the fraction of `tiempo` x `vSpeed`. Worked out from the time,
// not accumulated, so a sea that stood still jumps to the current offset when it moves again.
// The title scene's sea (MarMueveInicio) scrolls the same way.
void DesplazarMar(eng::Material& oceano, double tiempo, float vSpeed);

class MarMueve : public eng::Component {
 public:
  eng::MaterialRef oceano;

 private:
  float vSpeed = 0.005f;

 public:
  void OnFrame() override;
};
