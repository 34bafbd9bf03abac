// Small helpers shared by the weapon components: the game state, the effects switch and the
// layers the weapons' rays look through.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "flow/GameManager.h"
#include "words/Claves.h"
#include "words/Estados.h"
#include "words/Etiquetas.h"

namespace armas {

// The current game state, empty while the state machine is not in the scene.
inline std::string_view Estado() {
  return GameManager::instancia ? std::string_view(GameManager::instancia->gameState) : std::string_view();
}
inline bool EnJuego() {
  return Estado() == estados::PlayGame;
}

// Sound effects play only while "SaveFx" reads 0.
inline bool FxOn(eng::Engine& engine) {
  return engine.settings().GetInt(claves::SaveFx) == 0;
}

// Gameplay rays never stop on the player's own bullets and torpedoes or on the cockpit.
inline constexpr uint32_t kMascaraJuego =
    eng::kAllLayers & ~((1u << capas::Balas) | (1u << capas::Torpedos) | (1u << capas::Cabina));

inline bool EsBarco(std::string_view tag) {
  return tag == etiquetas::varcoClaseA || tag == etiquetas::varcoClaseB;
}

}  // namespace armas
