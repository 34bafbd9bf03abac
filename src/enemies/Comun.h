// Small helpers the enemies share: the game state, the effects switch, copies of effect templates,
// the turn at an edge marker, what a downed enemy gives and takes, and the rewards of bombs and
// enemy torpedoes (which the player's weapons grant too).
//
// The bullet's blow, leaving the radar and every change of the clock by seconds are here too, and
// the weapons use them. A bomb or enemy torpedo pays its reward once: BombaAvion::Destruir,
// TorpedoEnemigo::Destruir and ImpactoConTorpedo act only on a live one and say whether they did, and
// the touch handler and the player's torpedo grant the reward (the touch handler writes its line)
// only when their call did. A wreck slides on for 3 s with its collider, in reach of a finger, and
// pays nothing more. Other shared helpers: weapons/Comun.h, radar/Comun.h (finding the radar panel
// and putting a dot on it), screens/Selectores.h (selector angles, turning a selector and lighting its
// lamps), effects/MarMueve.h (DesplazarMar, the scrolling of both scenes' seas).
#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "words/Claves.h"

namespace enemigos {

inline bool EstadoEs(const char* estado) {
  return GameManager::instancia != nullptr && GameManager::instancia->gameState == estado;
}

// Sound effects play only while "SaveFx" reads 0.
inline bool EfectosOn(eng::Engine& engine) {
  return engine.settings().GetInt(claves::SaveFx) == 0;
}

// A copy of a template at a point, with the template's own rotation; nothing when no template is set.
inline eng::Object* CopiaEn(eng::World& world, const eng::TemplateRef& t, glm::vec3 punto) {
  if (!t) return nullptr;
  return &world.Copy(*t, punto, eng::EulerToQuat(t->euler));
}

// A turn mirrors the model: x of exactly 1 becomes -1 and the other way round; any other scale stays.
inline void Espejo(eng::Object& o) {
  const glm::vec3 s = o.localScale();
  if (s.x == 1.0f) {
    o.SetLocalScale({-1.0f, 1.0f, 1.0f});
  } else if (s.x == -1.0f) {
    o.SetLocalScale({1.0f, 1.0f, 1.0f});
  }
}

// The turn at an edge marker: a crossing to the left (-1) becomes one to the right (1) and back,
// and the model is mirrored to face its new way. Any other direction stays as it is.
inline void DarLaVuelta(int& direccion, eng::Object& o) {
  if (direccion == -1) {
    direccion = 1;
    Espejo(o);
  } else if (direccion == 1) {
    direccion = -1;
    Espejo(o);
  }
}

// A bomb's or enemy torpedo's reward, drawn when it appears: kinds 0 to 5 show the time picture,
// 6 to 9 the bullets picture; the points label stays hidden until it is hit.
inline int EligeRecompensa(eng::Engine& engine, const eng::Ref<eng::Object>& texPuntos,
                           const eng::Ref<eng::Object>& imgTime, const eng::Ref<eng::Object>& imgBalas) {
  if (texPuntos) texPuntos->SetActive(false);
  if (imgTime) imgTime->SetActive(false);
  if (imgBalas) imgBalas->SetActive(false);
  const int tipo = engine.random().Range(0, 10);
  if (tipo > 5) {
    if (imgBalas) imgBalas->SetActive(true);
  } else if (imgTime) {
    imgTime->SetActive(true);
  }
  return tipo;
}

// The reward of a bomb or enemy torpedo the player destroyed, by its kind: 0 to 5 add 10 s to the
// clock and hold it a moment, 6 to 9 refill the gun.
void DarRecompensa(int imgTipo);

// Seconds added to the level clock (or taken off, when negative), shown on its drums at once; the
// clock never goes below 0.
void SumarAlReloj(float segundos);

// A ship's or submarine's bullet blow that costs it a life: its hit sound (with effects on) and the
// hit effect copied where the bullet struck, riding on the vessel.
void GolpeDeBala(eng::Object& barco, const eng::TemplateRef& explosion, glm::vec3 punto);

// An enemy going down falls under gravity.
void Hundir(eng::Object& enemigo);

// The points of an enemy brought down in play go onto the score counter.
void SumarPuntos(const std::string& puntuacion);

// The floating label over a wreck takes the enemy's own scale, so that a mirrored model does not
// mirror the text, and shows the points.
void EscribirEtiqueta(const eng::Ref<eng::Object>& texPuntos, const eng::Object& enemigo,
                      const std::string& puntuacion);

// What a ship or aircraft brought down in play gives: its points on the score counter and on its
// label, shown over the wreck, and the clock held for a moment.
void PremioDerribo(const eng::Ref<eng::Object>& texPuntos, const eng::Object& enemigo, const std::string& puntuacion);

// A sunk vessel leaves the radar, and the target read-out lets go of it.
void QuitarDelRadar(eng::Object& barco);

// Points of a ship by its depth; a submarine is worth 1000 more in the same band.
inline std::string PuntosPorProfundidad(float z, bool submarino) {
  const char* p = z < 7.0f ? "105" : z < 15.0f ? "315" : z < 20.0f ? "415" : "525";
  return submarino ? "1" + std::string(p) : std::string(p);
}

// Speed and points of an aircraft by its distance.
struct BandaAvion {
  float speed;
  const char* puntuacion;
};
inline BandaAvion BandaPorDistancia(float z) {
  if (z < 6.0f) return {3.5f, "105"};
  if (z < 7.0f) return {3.0f, "315"};
  if (z < 9.0f) return {2.0f, "415"};
  return {1.5f, "525"};
}

}  // namespace enemigos
