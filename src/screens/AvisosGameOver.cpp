#include "screens/AvisosGameOver.h"

#include <string>

#include "engine/Engine.h"
#include "flow/GameManager.h"
#include "flow/MejoresPartidas.h"
#include "instruments/DisplayPuntos.h"
#include "screens/CanvasGameOver.h"
#include "screens/TablaMejores.h"
#include "words/Estados.h"

namespace {

std::string Perdidos(int puntos) {
  if (puntos <= 0) return "POINTS COUNT ONCE A LEVEL IS COMPLETED: A LOST LEVEL'S ARE NOT KEPT";
  return "THE " + std::to_string(puntos) + " POINTS OF THE LEVEL YOU LOST ARE NOT KEPT";
}

}  // namespace

void AvisosGameOver::OnReady() {
  if (mejores) mejores->enabled = false;
  if (boton) boton->SetActive(false);
}

int AvisosGameOver::Lugar() const {
  return MejoresPartidas::instancia ? MejoresPartidas::instancia->lugar : 0;
}

void AvisosGameOver::AbrirTabla() {
  if (!tabla) return;
  if (tabla->abierta()) {
    tabla->Cerrar();
  } else {
    tabla->Abrir(Lugar());
  }
  abierta_ = true;  // the player has it in hand now
}

void AvisosGameOver::OnFrame() {
  const bool acabada = GameManager::instancia && GameManager::instancia->gameState == estados::GameOver;
  if (!acabada) {
    if (dentro_ && tabla) tabla->Cerrar();
    dentro_ = false;
    return;
  }
  const double ahora = engine().clock().sinceStart();
  if (!dentro_) {
    dentro_ = true;
    abierta_ = false;
    desde_ = ahora;
    // On entering the game over the dashboard still holds the level's points beside those kept.
    const DisplayPuntos* p = DisplayPuntos::instancia;
    if (puntos) puntos->text = Perdidos(p ? p->prePuntuacion - p->puntuacion : 0);
  }
  const int lugar = Lugar();
  // The sign with a beaten record's badges rests over these lines, then flies to the records:
  // meanwhile the lines wait.
  const CanvasGameOver* over = CanvasGameOver::instancia;
  const bool cartel =
      over && ((over->newLevel && over->newLevel->enabled) || (over->newPoins && over->newPoins->enabled));
  if (puntos) puntos->enabled = !cartel;
  if (mejores) {
    mejores->enabled = lugar > 0 && !cartel;
    mejores->text = "THIS GAME IS No. " + std::to_string(lugar) + " OF YOUR TEN BEST";
  }
  if (boton) boton->SetActive(lugar > 0);
  if (lugar > 0 && !abierta_ && ahora - desde_ >= espera && tabla) {
    tabla->Abrir(lugar);
    abierta_ = true;
  }
}
