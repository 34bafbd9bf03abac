/*
 * Gives the particle system, when one is set, a random lifetime from 0.6 to 1.5.
 */
#include "effects/ParticulaExplo.h"

#include "engine/Engine.h"

void ParticulaExplo::OnReady() {
  if (explosion) explosion->startLifetime = engine().random().Range(0.6f, 1.5f);
}
