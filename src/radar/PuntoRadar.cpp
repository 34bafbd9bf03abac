/*
 * Places a vessel's dot on the radar by scaling its world x and z about the panel's centre.
 * BuscaVarco has to find the vessel first: until then seguirOn stays false, OnFrame and AudioOn
 * return early, and the image OnReady switched off stays hidden.
 */
#include "radar/PuntoRadar.h"

#include <glm/glm.hpp>

#include "engine/Animation.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "words/Estados.h"

namespace {
constexpr float kEscala = 5.0f;     // panel units per world unit
constexpr float kAlcance = 149.0f;  // panel units from the centre; beyond it the dot is hidden
constexpr const char* kPuntoRojo = "puntoRojo";
}  // namespace

void PuntoRadar::OnReady() {
  miPosicion = object().Get<eng::RectBox>();
  if (auto* img = object().Get<eng::UiImage>()) img->enabled = false;
}

void PuntoRadar::BuscaVarco(const std::string& nombre) {
  varco = world().Find(nombre);
  if (!varco) return;
  const glm::vec3 p = varco->position();
  object().SetLocalPosition({kEscala * p.x, kEscala * p.z, 0.0f});
  seguirOn = true;
}

void PuntoRadar::OnFrame() {
  if (!seguirOn || !varco) return;
  if (!GameManager::instancia || GameManager::instancia->gameState != estados::PlayGame) return;
  const glm::vec3 p = varco->position();
  // World x 20, z 10 gives (100, 50), about 112 from the centre, so the dot shows; x 30, z 0 gives
  // 150 and hides it.
  const glm::vec3 aqui{kEscala * p.x, kEscala * p.z, 0.0f};
  object().SetLocalPosition(aqui);
  if (auto* img = object().Get<eng::UiImage>()) img->enabled = glm::length(glm::vec2(aqui)) <= kAlcance;
}

void PuntoRadar::AudioOn() {
  if (!seguirOn) return;
  if (auto* img = object().Get<eng::UiImage>()) img->enabled = true;
  if (auto* anim = object().Get<eng::Animator>()) anim->SetFlag(kPuntoRojo, true);
}

// Only the flag drops here; the image's visibility stays with OnFrame.
void PuntoRadar::AnimacionOff() {
  if (auto* anim = object().Get<eng::Animator>()) anim->SetFlag(kPuntoRojo, false);
}
