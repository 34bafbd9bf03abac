/*
 * Fingerprints the running game by adding one part to the engine's digest: a single hash chained
 * through the state, level, score, clock and weapon values, each read from its class's instancia
 * or replaced by a marker where that is null.
 */
#include "scenes/StateDigest.h"

#include <string>

#include "engine/Engine.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/Reloj.h"
#include "instruments/DisplayPuntos.h"
#include "weapons/DisparoArma.h"

namespace scenes {

namespace {

template <class T>
uint32_t Add(uint32_t h, const T& value) {
  // Hashes the value's raw bytes, so its type and width count too; a std::string has to go in by
  // its characters instead.
  return eng::DigestBytes(&value, sizeof value, h);
}

}  // namespace

eng::Digest StateDigest(eng::Engine& engine) {
  eng::Digest digest = eng::EngineDigest(engine);
  // Each counter on its own, with a mark for one that is not there (another scene).
  uint32_t h = eng::DigestBytes(nullptr, 0);
  const std::string state = GameManager::instancia ? GameManager::instancia->gameState : std::string("-");
  h = eng::DigestBytes(state.data(), state.size(), h);
  if (const GameController* level = GameController::instancia) {
    // Each result seeds the next, so reordering or adding a value changes the digest of an
    // unchanged game.
    h = Add(Add(Add(h, level->nivel), level->varcos), level->aviones);
  } else {
    h = Add(h, -1);
  }
  h = Add(h, DisplayPuntos::instancia ? DisplayPuntos::instancia->puntuacion : -1);
  h = Add(h, Reloj::instancia ? Reloj::instancia->cronometro : -1.0f);
  if (const DisparoArma* gun = DisparoArma::instancia) {
    h = Add(Add(h, gun->balas), gun->disparoTorpedo);
  } else {
    h = Add(h, -1);
  }
  digest.push_back(
      {"counters", h, "the game's counters: state, level, targets left, score, clock, bullets, torpedoes"});
  return digest;
}

}  // namespace scenes
