/*
 * Gives two hints, each once, and remembers them in the settings so that later runs stay quiet.
 * OnFrame first takes down a hint whose time is up, then looks for the next occasion a few times a
 * second. Dar stores the key, shows the plate and sets when it ends.
 */
#include "screens/Pistas.h"

#include "engine/Engine.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "weapons/DisparoArma.h"
#include "words/Claves.h"
#include "words/Estados.h"
#include "words/Etiquetas.h"

namespace {

constexpr double kMirarCada = 0.25;  // seconds between looks for what a hint is about
constexpr const char* kPistaRecarga = "OUT OF BULLETS: let go of FIRE, the gun reloads while it rests";
constexpr const char* kPistaBombas = "TAP BOMBS AND TORPEDOES to blow them up: each one gives time or bullets";

}  // namespace

void Pistas::OnReady() {
  if (cartel) cartel->SetActive(false);
  recargaDada_ = engine().settings().GetInt(claves::PistaRecarga) != 0;
  bombasDada_ = engine().settings().GetInt(claves::PistaBombas) != 0;
}

void Pistas::Dar(const char* clave, const char* pista) {
  engine().settings().SetInt(clave, 1);
  if (texto) texto->text = pista;
  if (cartel) cartel->SetActive(true);
  hasta_ = engine().clock().sinceStart() + duracion;
}

void Pistas::OnFrame() {
  const double ahora = engine().clock().sinceStart();
  const bool jugando = GameManager::instancia && GameManager::instancia->gameState == estados::PlayGame;
  // Leaving play also takes the hint down early; Dando() being true guarantees that cartel is set.
  if (Dando() && (ahora >= hasta_ || !jugando)) cartel->SetActive(false);
  // A look at 10.0 puts the next at 10.25, which spares a tag search every frame; while one hint
  // shows, the other waits.
  if (!jugando || ahora < proximaMirada_ || Dando() || (recargaDada_ && bombasDada_)) return;
  proximaMirada_ = ahora + kMirarCada;
  if (!recargaDada_ && DisparoArma::instancia && DisparoArma::instancia->balas == 0) {
    recargaDada_ = true;
    Dar(claves::PistaRecarga, kPistaRecarga);
    return;
  }
  if (bombasDada_) return;
  // Refills the member vector, whose contents are used only for the empty test below.
  world().FindAllWithTag(etiquetas::enemigo, enemigos_);
  if (enemigos_.empty()) return;
  bombasDada_ = true;
  Dar(claves::PistaBombas, kPistaBombas);
}
