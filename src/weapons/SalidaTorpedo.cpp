/*
 * Hides the body at the start, shows it once the straight distance from there reaches distancia,
 * then switches itself off.
 */
#include "weapons/SalidaTorpedo.h"

void SalidaTorpedo::OnReady() {
  salida_ = object().position();
  if (cuerpo) cuerpo->enabled = false;
}

void SalidaTorpedo::OnFrame() {
  if (!cuerpo || cuerpo->enabled) return;
  if (glm::length(object().position() - salida_) < distancia) return;
  cuerpo->enabled = true;
  enabled = false;  // nothing more to do
}
