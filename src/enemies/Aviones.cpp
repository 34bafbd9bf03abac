/*
 * Flies an aircraft back and forth across the view until bullets or the end of the game bring it
 * down. Direccion sets side, height, depth, speed and points; OnFrame then carries it along x and
 * tries one bomb drop per pass, and OnVolumeEnter turns it at an edge marker and opens the next
 * pass. Both ways down meet in UndirAvion, which pays out only outside game over and ends in the
 * timed removal.
 */
#include "enemies/Aviones.h"

#include "enemies/BombaAvion.h"
#include "enemies/Comun.h"
#include "engine/Physics.h"
#include "flow/GameController.h"
#include "weapons/DisparoArma.h"
#include "words/Estados.h"
#include "words/Etiquetas.h"

#include <algorithm>

using enemigos::EstadoEs;

namespace {
constexpr int kNivelBombas = 6;       // aircraft drop bombs from this level on
constexpr float kBandaCentro = 4.0f;  // a drop is tried inside -4 < x < 4
constexpr float kBajadaBomba = 0.2f;  // the bomb leaves this far below the aircraft
constexpr int kBalasPremio = 10;      // bullets given for a downed aircraft
constexpr int kBalasMaximo = 75;
constexpr float kVolumenCaida = 0.7f;
constexpr float kInclinaCaida = 11.0f;      // degrees of roll when it is brought down
constexpr float kInclinaVelocidad = 10.0f;  // degrees per second while an end-of-game wreck falls
}  // namespace

void Aviones::OnReady() {
  if (texPuntos) texPuntos->SetActive(false);
  vida = 1;
  // The upper bound is exclusive, so it takes 5 to 9 hits to fall.
  disparos = engine().random().Range(5, 10);
  if (engine().settings().GetInt(claves::SaveFx) == 1) {
    if (auto* sonido = object().Get<eng::AudioSource>()) sonido->Stop();
  }
}

void Aviones::Direccion(int valor) {
  direccion = valor;
  eng::Random& azar = engine().random();
  // Flight goes against the sign of direccion, so the start lies on that same side: 1 begins at x
  // 10 to 14 and heads toward -x.
  const float x = azar.Range(static_cast<float>(valor) * 10.0f, static_cast<float>(valor) * 14.0f);
  const float y = azar.Range(0.7f, 2.12f);
  const float z = azar.Range(5.0f, 10.0f);
  const enemigos::BandaAvion banda = enemigos::BandaPorDistancia(z);
  speed = banda.speed;
  puntuacion = banda.puntuacion;
  posicion = {x, y, z};
  object().SetPosition(posicion);
  // Scale x must be exactly 1 or -1, since Espejo mirrors nothing else at a turn.
  object().SetLocalScale({static_cast<float>(direccion), 1.0f, 1.0f});
}

void Aviones::OnFrame() {
  if (EstadoEs(estados::PlayGame)) {
    const float dt = deltaTime();
    object().Translate({-static_cast<float>(direccion) * speed * dt, 0.0f, 0.0f}, eng::Space::World);
    if (vida <= 0) {
      inclina += kInclinaVelocidad * dt;
      object().SetLocalEuler({0.0f, 0.0f, inclina * static_cast<float>(direccion)});
    }
    const float x = object().position().x;
    // bombaOn stays set until a bomb leaves, bombaOnPase for one pass; clearing the latter first
    // leaves a single try per crossing, not one per frame in the band.
    if (-kBandaCentro < x && x < kBandaCentro && bombaOn == 1 && bombaOnPase == 1) {
      bombaOnPase = 0;
      LanzarBomba();
    }
  }
  if (EstadoEs(estados::GameOver) && vida >= 1) {
    vida = 0;
    UndirAvion();
  }
}

void Aviones::OnVolumeEnter(eng::Object& other) {
  // After a turn, markers are ignored for a second, so touching one again at once cannot flip the
  // aircraft straight back.
  if (other.name() != nombres::Tope || !direccionOn) return;
  bombaOnPase = 1;
  direccionOn = false;
  enemigos::DarLaVuelta(direccion, object());
  RetardoDireccion();
}

void Aviones::OnContact(const eng::Contact& contact) {
  eng::Object& otro = *contact.other;
  // Bullets striking a wreck are ignored; otherwise disparos would fall further below zero and
  // each hit would pay the reward again.
  if (otro.tag() != etiquetas::Bala || derribado()) return;
  const glm::vec3 punto = otro.position();
  const size_t usados = std::min<size_t>(agujeros.size(), 3);
  if (usados > 0) {
    const int cual = engine().random().Range(0, static_cast<int>(usados));
    if (eng::Object* a = enemigos::CopiaEn(world(), agujeros[static_cast<size_t>(cual)], punto))
      a->SetParent(&object());
  }
  --disparos;
  Print("Disparos: " + std::to_string(disparos));
  if (disparos > 0) return;
  enemigos::CopiaEn(world(), explosion, punto);
  if (enemigos::EfectosOn(engine())) {
    if (auto* sonido = object().Get<eng::AudioSource>()) {
      sonido->SetVolume(kVolumenCaida);
      // The crash clip must be in place before UndirAvion, whose removal delay reads the loaded
      // clip's length.
      sonido->clip = avionCae;
      sonido->Play();
    }
  }
  if (eng::Object* t = object().FindChild(nombres::trigerPadre)) t->SetActive(false);
  if (eng::Object* h = enemigos::CopiaEn(world(), humo, punto)) h->SetParent(&object());
  UndirAvion();
}

void Aviones::LanzarBomba() {
  if (!GameController::instancia || GameController::instancia->nivel < kNivelBombas) return;
  // Draws 0 to 5 out of 0 to 9 drop the bomb, six in ten; a failed draw keeps bombaOn for the next
  // pass.
  if (engine().random().Range(0, 10) > 5) return;
  bombaOn = 0;
  const glm::vec3 p = object().position();
  eng::Object* copia = enemigos::CopiaEn(world(), bomba, {p.x, p.y - kBajadaBomba, p.z});
  if (!copia) return;
  if (auto* b = copia->Get<BombaAvion>()) {
    b->speed = speed;
    b->direccion = direccion;
  }
}

void Aviones::UndirAvion() {
  bombaOn = 0;  // a falling wreck drops no bomb
  enemigos::Hundir(object());
  object().SetLocalEuler({0.0f, 0.0f, kInclinaCaida * static_cast<float>(direccion)});
  if (!EstadoEs(estados::GameOver)) {
    if (GameController::instancia) GameController::instancia->RestaAviones();
    enemigos::PremioDerribo(texPuntos, object(), puntuacion);
    if (DisparoArma* arma = DisparoArma::instancia) {
      // The cap cuts the prize short: 70 bullets become 75, not 80.
      arma->balas = std::min(arma->balas + kBalasPremio, kBalasMaximo);
      arma->RecargaMunicion();
    }
  }
  RetardoDestruir();
}

void Aviones::Destruir() {
  object().Destroy();
}

eng::Routine Aviones::RetardoDireccion() {
  co_await eng::Wait(1.0);
  direccionOn = true;
}

eng::Routine Aviones::RetardoDestruir() {
  // As long as the clip loaded now lasts: the crash sound if it was loaded, else the flight sound.
  float espera = 0.0f;
  if (auto* sonido = object().Get<eng::AudioSource>()) {
    if (sonido->clip) espera = sonido->clip->length;
  }
  co_await eng::Wait(espera);
  Destruir();
}
