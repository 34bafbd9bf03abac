/*
 * Each frame shows the read-outs only during play, then colours each by the age of the time stamp
 * CanvasGame keeps for it.
 */
#include "screens/Lecturas.h"

#include "engine/Engine.h"
#include "flow/GameManager.h"
#include "screens/CanvasGame.h"
#include "words/Estados.h"

void Lecturas::OnFrame() {
  const bool jugando = GameManager::instancia && GameManager::instancia->gameState == estados::PlayGame;
  if (grupo && grupo->activeSelf() != jugando) grupo->SetActive(jugando);
  const CanvasGame* panel = CanvasGame::instancia;
  if (!jugando || !panel) return;
  const double ahora = engine().clock().sinceStart();
  // With lecturaEn at 10.0 and vigencia 0.3, the text is lit at 10.2 and dimmed at 10.4.
  const bool apuntado = !panel->varcoTarget.empty() && ahora - panel->lecturaEn <= vigencia;
  if (blanco) blanco->color = apuntado ? viva : apagada;
  if (torpedo) torpedo->color = ahora - panel->torpedoEn <= vigenciaTorpedo ? viva : apagada;
}
