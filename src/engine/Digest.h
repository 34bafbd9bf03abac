// Digests of the game's state: short named hashes that a recording holds once a second of game
// time and a replay compares, so that a replay that goes another way is found even where it writes
// the same log lines.
//
// A recorder given SetDigest(digestOf) writes a "digest" line (format 2) after the frame that reaches
// each whole second of game time, the state as that frame left it; a replayer given the same compares
// the parts both sides have, and a difference is its divergence at that frame, naming the parts and
// the last frame whose digest matched. EngineDigest's "moving" takes every active object's id, local
// position and rotation bit for bit. game::StateDigest (scenes/StateDigest.h, through the door) adds
// the game's "counters", and is what the command line and the browser page hand their recorders and
// replays; the page leaves out "moving": the browser's maths library rounds some sines and cosines
// otherwise than glibc's in their last bit, so a page's game replayed natively can differ there while
// it plays the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Time.h"

namespace eng {

class Engine;

// A digest in named parts, each a 32-bit hash of one part of the state.
struct DigestPart {
  std::string name;  // a word: "clock", "random", "objects", "moving", ...
  uint32_t value = 0;
  std::string what;  // what it sums up, for the report of a difference
};
using Digest = std::vector<DigestPart>;
using DigestOf = std::function<Digest()>;
inline constexpr Micros kDigestEvery = 1'000'000;
// The engine's parts: "clock" (game time and frame count), "random" (the generator's state),
// "objects" (how many there are) and "moving" (the positions and rotations of the active ones). A
// game adds its own (its counters) to them.
Digest EngineDigest(Engine& engine);
// A hash of bytes, going on from `seed` (FNV-1a): for the parts of a digest.
uint32_t DigestBytes(const void* data, size_t size, uint32_t seed = 2166136261u);
// "clock=0001e848 random=..."
std::string DigestText(const Digest& digest);

}  // namespace eng
