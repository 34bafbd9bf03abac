/*
 * Drives a launched player torpedo until its object is destroyed. In play, each frame probes
 * ahead, passes the range of a ship to the radar dot and moves the torpedo forward. A contact ends
 * the run through Destruir; passing the far limit, or a GameOver or NexGame state, ends it through
 * Destruir1. Either way the body is hidden and moverseOn cleared at once, while the return to the
 * launcher and the destruction wait for the routine.
 */
#include "weapons/MisilMovimiento.h"

#include "enemies/Comun.h"
#include "enemies/TorpedoEnemigo.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/World.h"
#include "screens/CanvasGame.h"
#include "weapons/Comun.h"
#include "weapons/DisparoArma.h"
#include "weapons/PuntoEnRadarTorpedo.h"
#include "weapons/PuntoTorpedo.h"

namespace {

constexpr float kAlcance = 50.0f;   // forward ray
constexpr float kVelocidad = 1.3f;  // units per second
// Only z is tested, so the heading sets the length of a run: from z 0 straight along z it takes
// about 24 s (31 / 1.3), at 60 degrees aside about 48 s.
constexpr float kLimiteZ = 31.0f;   // the run ends past this

// A copy placed at `donde` with its template's own rotation, hung under `padre`.
eng::Object& CopiaEn(eng::World& world, const eng::Template& t, glm::vec3 donde, eng::Object& padre) {
  eng::Object& copia = world.Copy(t, donde, eng::EulerToQuat(t.euler));
  copia.SetParent(&padre, true);
  return copia;
}

}  // namespace

PuntoTorpedo* MisilMovimiento::Punto() const {
  const PuntoEnRadarTorpedo* radar = object().Get<PuntoEnRadarTorpedo>();
  if (!radar || !radar->elPunto) return nullptr;
  return radar->elPunto->Get<PuntoTorpedo>();
}

void MisilMovimiento::OnReady() {
  // An absent key reads as 0, so the sound is stopped only after an explicit 1.
  if (engine().settings().GetInt(claves::SaveFx) == 1) {
    if (eng::AudioSource* fuente = object().Get<eng::AudioSource>()) fuente->Stop();
  }
}

void MisilMovimiento::OnFrame() {
  eng::Object& o = object();
  if (moverseOn && armas::EnJuego()) {
    const auto h = world().physics().Raycast(o.position(), o.forward(), kAlcance, armas::kMascaraJuego);
    hit = h.value_or(eng::RayHit{});
    PuntoTorpedo* punto = Punto();
    if (h && armas::EsBarco(hit.object->tag())) {
      if (punto && punto->texDistancia) {
        punto->texDistancia->text = eng::FormatOneDecimal(hit.distance);
        punto->texDistancia->enabled = true;
      }
      if (punto && punto->puntoRojo) punto->puntoRojo->enabled = true;
    } else if (!h) {
      // When the ray meets something other than a ship, neither branch runs and the dot keeps its
      // last reading.
      if (punto && punto->texDistancia) punto->texDistancia->enabled = false;
      if (punto && punto->puntoRojo) punto->puntoRojo->enabled = false;
    }
    o.Translate({0.0f, 0.0f, kVelocidad * deltaTime()}, eng::Space::Self);
  }

  const std::string_view estado = armas::Estado();
  // Stands outside the play check so that the end of a game also ends the run. Clearing moverseOn
  // makes this happen once; otherwise each frame would add a splash and start another Destruir1.
  if (moverseOn && (o.position().z > kLimiteZ || estado == estados::GameOver || estado == estados::NexGame)) {
    if (torpedoRender) torpedoRender->SetActive(false);
    moverseOn = false;
    if (explosionAgua) CopiaEn(world(), *explosionAgua, o.position(), o);
    Destruir1();
  }
}

void MisilMovimiento::OnContact(const eng::Contact& contact) {
  if (!contact.other) return;
  eng::Object& o = object();
  eng::Object& tocado = *contact.other;
  if (eng::Collider* c = o.Get<eng::Collider>()) c->enabled = false;
  if (torpedoRender) torpedoRender->SetActive(false);
  // The object lives on for 0.5 s after a contact; with this cleared, OnFrame can't start
  // Destruir1 in that time.
  moverseOn = false;
  if (CanvasGame::instancia) CanvasGame::instancia->DistanciaTorpedo(0);

  if (explosion) CopiaEn(world(), *explosion, o.position(), tocado);
  eng::Object* fuegoCopia = fuego ? &CopiaEn(world(), *fuego, o.position(), tocado) : nullptr;

  if (tocado.tag() == etiquetas::enemigo) {
    if (TorpedoEnemigo* te = tocado.Get<TorpedoEnemigo>()) {
      // Only the torpedo that ends it earns its reward: one already ended pays no more.
      if (te->ImpactoConTorpedo()) enemigos::DarRecompensa(te->imgTipo);
    }
    if (fuegoCopia) fuegoCopia->Destroy();  // nothing burns on an enemy torpedo
  }
  Destruir();
}

void MisilMovimiento::VolverAlLanzador() {
  // A torpedo whose run ended quietly can still be touched; it goes back to the launcher once.
  if (devuelto) return;
  // Both routines can be under way: a contact 1.0 s after the run ended makes Destruir return the
  // torpedo at 1.5 s, ahead of Destruir1 at 2.0 s.
  devuelto = true;
  if (DisparoArma::instancia) DisparoArma::instancia->LimiteDisparoTorpedo();
}

void MisilMovimiento::QuitarPunto() {
  if (PuntoEnRadarTorpedo* radar = object().Get<PuntoEnRadarTorpedo>()) radar->DestruirPunto();
}

eng::Routine MisilMovimiento::Destruir() {
  QuitarPunto();
  co_await eng::Wait(0.5);
  VolverAlLanzador();
  object().Destroy();
}

eng::Routine MisilMovimiento::Destruir1() {
  co_await eng::Wait(2.0);
  VolverAlLanzador();
  QuitarPunto();
  co_await eng::Wait(0.5);
  object().Destroy();
}
