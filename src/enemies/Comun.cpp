/*
 * Applies what destroyed enemies, bombs and torpedoes change elsewhere: clock, gun, score, labels
 * and radar. The functions keep no state of their own but reach the other systems through their
 * instancia pointers, and skip the part whose instance is null. DarRecompensa goes through
 * SumarAlReloj for time, and PremioDerribo joins SumarPuntos, EscribirEtiqueta and the clock hold.
 */
#include "enemies/Comun.h"

#include "engine/Audio.h"
#include "engine/Format.h"
#include "engine/Physics.h"
#include "flow/Reloj.h"
#include "instruments/DisplayPuntos.h"
#include "instruments/PuntosTex.h"
#include "radar/PuntoEnRadar.h"
#include "screens/CanvasGame.h"
#include "weapons/DisparoArma.h"

namespace enemigos {

namespace {
constexpr int kPrimeraRecompensaBalas = 6;  // kinds from here on refill the gun
constexpr float kTiempoRecompensa = 10.0f;
}  // namespace

void DarRecompensa(int imgTipo) {
  if (imgTipo < kPrimeraRecompensaBalas) {
    if (Reloj* reloj = Reloj::instancia) {
      SumarAlReloj(kTiempoRecompensa);
      reloj->RelojParaEnemigoOn();
    }
  } else if (DisparoArma::instancia) {
    DisparoArma::instancia->RecargaPorBomba();
  }
}

void SumarAlReloj(float segundos) {
  Reloj* reloj = Reloj::instancia;
  if (!reloj) return;
  reloj->cronometro += segundos;
  // Taking 10 s from a clock at 4 leaves 0, not -6.
  if (reloj->cronometro < 0.0f) reloj->cronometro = 0.0f;
  reloj->ActualizarTiempo(eng::FormatWhole(reloj->cronometro));
}

void GolpeDeBala(eng::Object& barco, const eng::TemplateRef& explosion, glm::vec3 punto) {
  if (EfectosOn(barco.world().engine())) {
    if (auto* sonido = barco.Get<eng::AudioSource>()) sonido->Play();
  }
  if (eng::Object* e = CopiaEn(barco.world(), explosion, punto)) e->SetParent(&barco);
}

void Hundir(eng::Object& enemigo) {
  // A kinematic body is not moved by gravity, so clearing the flag starts the fall; an enemy
  // without a Body stays put.
  if (auto* cuerpo = enemigo.Get<eng::Body>()) cuerpo->kinematic = false;
}

void SumarPuntos(const std::string& puntuacion) {
  if (DisplayPuntos::instancia) DisplayPuntos::instancia->ActualizarPuntos(puntuacion);
}

void EscribirEtiqueta(const eng::Ref<eng::Object>& texPuntos, const eng::Object& enemigo,
                      const std::string& puntuacion) {
  if (!texPuntos) return;
  // For a label that is a child of the enemy the two mirrorings cancel: -1 x -1 = 1.
  texPuntos->SetLocalScale(enemigo.localScale());
  if (auto* etiqueta = texPuntos->Get<PuntosTex>()) etiqueta->ActualizarPuntos(puntuacion);
}

void PremioDerribo(const eng::Ref<eng::Object>& texPuntos, const eng::Object& enemigo, const std::string& puntuacion) {
  SumarPuntos(puntuacion);
  if (texPuntos) texPuntos->SetActive(true);
  EscribirEtiqueta(texPuntos, enemigo, puntuacion);
  if (Reloj::instancia) Reloj::instancia->RelojParaEnemigoOn();
}

void QuitarDelRadar(eng::Object& barco) {
  if (auto* radar = barco.Get<PuntoEnRadar>()) radar->DestruirPunto();
  // Cleared whatever target it names, and even when the vessel has no radar point.
  if (CanvasGame::instancia) CanvasGame::instancia->varcoTarget.clear();
}

}  // namespace enemigos
