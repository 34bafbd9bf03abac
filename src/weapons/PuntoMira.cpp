/*
 * Keeps the reticle and the gun sight over the point the gun aims at, and shows a hit mark for a
 * short time. OnFrame casts the line of fire and Colocar projects the result onto the canvas;
 * Impacto only stores a point and an end time, which the next OnFrame in play picks up.
 */
#include "weapons/PuntoMira.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "weapons/Comun.h"

PuntoMira* PuntoMira::instancia = nullptr;

void PuntoMira::OnReady() {
  instancia = this;
  if (marca) marca->enabled = false;
}

void PuntoMira::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

// The rectangles hang straight under the canvas root, whose units are reference pixels from the
// screen's centre.
bool PuntoMira::Colocar(eng::RectBox& rect, glm::vec3 punto) const {
  const eng::Camera* camara = world().mainCamera();
  const glm::vec2 pantalla = engine().input().screenSize();
  if (!camara || pantalla.x <= 0.0f || pantalla.y <= 0.0f) return false;
  const glm::vec3 s = camara->WorldToScreen(punto, pantalla);
  if (s.z <= 0.0f) return false;
  // Scales pixels to reference units, then moves the origin to the centre: a point three quarters
  // across the screen lands a quarter of the reference width right of centre.
  const glm::vec2 ref = glm::vec2(s) * (eng::kReferenceSize / pantalla) - eng::kReferenceSize * 0.5f;
  rect.object().SetLocalPosition({ref.x, ref.y, rect.object().localPosition().z});
  return true;
}

void PuntoMira::OnFrame() {
  const bool jugando = armas::EnJuego();
  // Shown in play only (their canvas is shown in every state, under the dashboard).
  if (reticula) reticula->object().SetActive(jugando);
  if (mira) mira->object().SetActive(jugando);
  if (!jugando || !arma) {
    if (marca) marca->enabled = false;
    return;
  }
  const eng::Object& a = *arma;
  const auto hit = world().physics().Raycast(a.position(), a.forward(), distancia, armas::kMascaraJuego);
  const glm::vec3 punto = hit ? hit->point : a.position() + a.forward() * distancia;
  if (reticula) Colocar(*reticula, punto);
  if (mira) Colocar(*mira, punto);
  if (marca) {
    eng::RectBox* rect = marca->object().Get<eng::RectBox>();
    // The stored world point is projected again each frame, so the mark stays on it while the view
    // turns. Colocar comes last and is skipped once the time is up.
    marca->enabled = rect && engine().clock().sinceStart() < marcaHasta_ && Colocar(*rect, puntoMarca_);
  }
}

void PuntoMira::Impacto(glm::vec3 punto) {
  puntoMarca_ = punto;
  marcaHasta_ = engine().clock().sinceStart() + duracionMarca;
}
