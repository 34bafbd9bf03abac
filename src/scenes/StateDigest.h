// The digest of the game's state that recordings hold once a second of game time: the engine's
// parts (clock, random numbers, objects and what moves) and the game's counters.
#pragma once

#include "engine/Digest.h"

namespace eng {
class Engine;
}

namespace scenes {

// The engine's parts, and "counters": the game state, the level and the targets left, the score,
// the clock's seconds, the bullets and the torpedoes ready.
eng::Digest StateDigest(eng::Engine& engine);

}  // namespace scenes
