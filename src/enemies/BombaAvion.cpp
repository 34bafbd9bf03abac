#include "enemies/BombaAvion.h"

#include <glm/glm.hpp>

#include "enemies/Comun.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Visual.h"
#include "weapons/DisparoArma.h"
#include "words/Estados.h"

using enemigos::EstadoEs;

namespace {
constexpr int kPrimerTipoBalas = 6;  // kinds 6..9 carry bullets, 0..5 time
constexpr float kDeriva = 0.5f;      // the bomb drifts at half the aircraft's speed
}  // namespace

void BombaAvion::OnReady() {
  imgTipo = enemigos::EligeRecompensa(engine(), texPuntos, imgTime, imgBalas);
  if (enemigos::EfectosOn(engine())) {
    if (auto* sonido = object().Get<eng::AudioSource>()) sonido->Play();
  }
}

void BombaAvion::OnFrame() {
  // Held in the air outside play too: the bomb falls only while the game runs.
  if (moverOn) PararGravedad();
  if (destruirOn && object().position().y < 0.0f) {
    destruirOn = false;
    InstanciarTorpedo();
    return;
  }
  if (EstadoEs(estados::GameOver) && destruirOn) {
    destruirOn = false;
    object().Destroy();
    return;
  }
  if (moverOn) {
    object().Translate(glm::vec3(-1.0f, 0.0f, 0.0f) * (speed * -static_cast<float>(direccion) * kDeriva * deltaTime()),
                       eng::Space::Self);
  }
}

void BombaAvion::BombaControl(float v, int d) {
  speed = v;
  direccion = d;
}

bool BombaAvion::Destruir() {
  if (!destruirOn) return false;
  destruirOn = false;
  const glm::vec3 p = object().position();
  enemigos::CopiaEn(world(), explosion, p);
  if (texPuntos) {
    texPuntos->SetActive(true);
    texPuntos->SetLocalScale({p.z, p.z, p.z});
  }
  if (auto* sonido = object().Get<eng::AudioSource>()) sonido->Stop();
  if (imgTipo >= kPrimerTipoBalas && DisparoArma::instancia) DisparoArma::instancia->RecargaPorBomba();
  moverOn = false;
  // Its picture goes with the blast, whether the bomb is drawn as a sprite or as a model.
  if (auto* dibujo = object().Get<eng::SpriteRenderer>()) dibujo->enabled = false;
  if (auto* modelo = object().Get<eng::MeshRenderer>()) modelo->enabled = false;
  // Stopped where it was destroyed, so its label stays in place.
  if (auto* cuerpo = object().Get<eng::Body>()) {
    cuerpo->kinematic = true;
    cuerpo->velocity = glm::vec3(0.0f);
  }
  Retardo();
  return true;
}

void BombaAvion::PararGravedad() {
  if (auto* cuerpo = object().Get<eng::Body>()) cuerpo->kinematic = !EstadoEs(estados::PlayGame);
}

void BombaAvion::InstanciarTorpedo() {
  const glm::vec3 p = object().position();
  enemigos::CopiaEn(world(), agua, p);
  enemigos::CopiaEn(world(), torpedo, p);
  object().Destroy();
}

eng::Routine BombaAvion::Retardo() {
  co_await eng::Wait(3.0);
  object().Destroy();
}
