#include "effects/MarMueve.h"

#include <cmath>

#include "flow/Estados.h"
#include "flow/Etiquetas.h"
#include "flow/GameManager.h"

void MarMueve::OnFrame() {
  const GameManager* gm = GameManager::instancia;
  if (!gm || !oceano) return;
  if (gm->gameState != estados::StartGame && gm->gameState != estados::PlayGame) return;
  // From the running time, not accumulated: the sea jumps to the current offset when play resumes.
  const double t = timeSinceStart() * static_cast<double>(vSpeed);
  const glm::vec2 offset(0.0f, static_cast<float>(t - std::floor(t)));
  oceano->SetOffset(texturas::MainTex, offset);
  oceano->SetOffset(texturas::BumpMap, offset);
}
