/*
 * Sets the sea material's texture offset each frame of the start and play states; in other states
 * the last offset stays.
 */
#include "effects/MarMueve.h"

#include <cmath>

#include "flow/GameManager.h"
#include "words/Estados.h"
#include "words/Etiquetas.h"

void DesplazarMar(eng::Material& oceano, double tiempo, float vSpeed) {
  const double t = tiempo * static_cast<double>(vSpeed);
  // Only the fraction matters for a repeating texture: 250 s at 0.005 gives 1.25, so 0.25.
  const glm::vec2 offset(0.0f, static_cast<float>(t - std::floor(t)));
  oceano.SetOffset(texturas::MainTex, offset);
  oceano.SetOffset(texturas::BumpMap, offset);
}

void MarMueve::OnFrame() {
  const GameManager* gm = GameManager::instancia;
  if (!gm || !oceano) return;
  if (gm->gameState != estados::StartGame && gm->gameState != estados::PlayGame) return;
  DesplazarMar(*oceano, timeSinceStart(), vSpeed);
}
