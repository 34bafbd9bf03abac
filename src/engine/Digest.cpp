/*
 * Boils the engine's state down to four named values that can be compared between runs. Each hash
 * is chained: the result so far is the seed for the next piece, so both the values and their order
 * count. DigestText turns the parts into one line of text.
 */
#include "engine/Digest.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace eng {

uint32_t DigestBytes(const void* data, size_t size, uint32_t seed) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  uint32_t h = seed;
  for (size_t i = 0; i < size; ++i) {
    h ^= bytes[i];
    h *= 16777619u;
  }
  return h;
}

namespace {

// Hashes the raw bytes of the value, so a type with padding or pointers would not give repeatable
// results.
template <class T>
uint32_t Add(uint32_t h, const T& value) {
  return DigestBytes(&value, sizeof value, h);
}

}  // namespace

Digest EngineDigest(Engine& engine) {
  Digest d;
  // With size 0 nothing is read and the default seed comes back, the starting point of a chain.
  uint32_t clock = Add(DigestBytes(nullptr, 0), engine.clock().now);
  clock = Add(clock, engine.frameCount());
  d.push_back({"clock", clock, "the game time and the frame count"});
  const auto& state = engine.random().state();
  d.push_back({"random", DigestBytes(state, sizeof state), "the random numbers' state"});
  uint32_t count = 0;
  uint32_t moving = DigestBytes(nullptr, 0);
  if (engine.hasWorld()) {
    for (const auto& o : engine.world().objects()) {
      if (o->gone() || !o->active()) continue;
      ++count;
      // Every part on its own, so that no padding between them counts.
      moving = Add(moving, o->id());
      const glm::vec3 p = o->localPosition();
      const glm::quat q = o->localRotation();
      for (const float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) moving = Add(moving, f);
    }
  }
  // This part is the plain count, not a hash: three active objects print as 00000003.
  d.push_back({"objects", count, "how many objects are active"});
  d.push_back({"moving", moving, "the positions and angles of what moves"});
  return d;
}

std::string DigestText(const Digest& digest) {
  std::string text;
  for (const DigestPart& p : digest) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(p.value));
    text += (text.empty() ? "" : " ") + p.name + "=" + hex;
  }
  return text;
}

}  // namespace eng
