#include "screens/Objetivo.h"

#include <cmath>

#include "engine/Ui.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/Reloj.h"
#include "words/Estados.h"

namespace {

std::string Cuantos(int n, const char* uno, const char* varios) {
  return std::to_string(n) + " " + (n == 1 ? uno : varios);
}

bool Mostrado(const eng::Ref<eng::Canvas>& c) {
  return c && c->enabled;
}

}  // namespace

std::string Objetivo::Texto(int nivel, int barcos, int aviones, int segundos) {
  std::string tarea;
  if (barcos > 0) tarea = "SINK " + Cuantos(barcos, "SHIP", "SHIPS");
  if (aviones > 0) tarea += (tarea.empty() ? "DOWN " : " AND DOWN ") + std::to_string(aviones) + " AIRCRAFT";
  if (tarea.empty()) tarea = "HOLD ON";
  return "LEVEL " + std::to_string(nivel) + ": " + tarea + " IN " + Cuantos(segundos, "SECOND", "SECONDS") +
         "\nSUBMARINES DO NOT COUNT: SINKING ONE GIVES POINTS AND 10 SECONDS";
}

void Objetivo::OnReady() {
  if (cartel) cartel->SetActive(false);
}

void Objetivo::OnFrame() {
  const GameManager* gm = GameManager::instancia;
  const Reloj* reloj = Reloj::instancia;
  if (!gm || !reloj) return;
  // A level starts when play is entered from a screen (not when the settings close); its
  // countdown lasts until the clock counts. At a level's end the clock stops in play too.
  if (gm->gameState != estado_) {
    if (gm->gameState == estados::PlayGame && estado_ != estados::MenuGame) cuenta_ = true;
    estado_ = gm->gameState;
  }
  if (gm->gameState != estados::PlayGame || reloj->countIni) cuenta_ = false;
  // Once the start, next-level or game-over screen has gone.
  const bool cuenta =
      cuenta_ && !Mostrado(gm->canvasStartGame) && !Mostrado(gm->canvasNexLevel) && !Mostrado(gm->canvasGameOver);
  if (cartel && cartel->activeSelf() != cuenta) cartel->SetActive(cuenta);
  if (!cuenta || !texto) return;
  const int nivel = GameController::instancia ? GameController::instancia->nivel : 0;
  const int segundos = static_cast<int>(std::lround(std::max(0.0f, reloj->cronometro)));
  texto->text = Texto(nivel, reloj->barco, reloj->avion, segundos);
}
