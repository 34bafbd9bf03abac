/*
 * Keeps a picture as one running hash plus two ordered lists, and compares two such keys to decide
 * on a redraw. Clear starts each picture, and the order of the Add calls is part of the key.
 * Renderer replaces the shown key only when it draws, so small moves add up until they pass a
 * limit.
 */
#include "render/PictureKey.h"

#include <cmath>
#include <cstring>

namespace render {

namespace {

uint64_t Mix(uint64_t hash, uint64_t word) {
  hash = (hash ^ word) * 0x9e3779b97f4a7c15ull;
  return hash ^ (hash >> 29);
}

}  // namespace

void PictureKey::Clear() {
  hash_ = kSeed;
  drifts_.clear();
  placed_.clear();
  filled_ = true;
}

void PictureKey::AddBytes(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + i, 8);
    hash_ = Mix(hash_, word);
  }
  // The tail of 1 to 7 bytes is padded with zeros; its length in the top byte tells 3 bytes from
  // the same 3 and a zero.
  if (i < size) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + i, size - i);
    hash_ = Mix(hash_, word ^ (static_cast<uint64_t>(size - i) << 56));
  }
}

void PictureKey::AddDrift(glm::vec2 offset, glm::vec2 texels) {
  drifts_.push_back({offset, texels});
}

void PictureKey::AddPlaced(const glm::mat4& model, glm::vec3 center, float radius, const glm::mat4& viewProj,
                           glm::vec2 pixels) {
  Placed p{model, {}, true};
  const glm::mat4 toClip = viewProj * model;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner = center + radius * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    const glm::vec4 clip = toClip * glm::vec4(corner, 1.0f);
    // Negated so that NaN fails too; NeedsDrawing checks inFront before it reads any corner.
    if (!(clip.w > 1e-6f)) {
      p.inFront = false;
      break;
    }
    p.corners[i] = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * pixels;
  }
  placed_.push_back(p);
}

bool PictureKey::NeedsDrawing(const PictureKey& shown) const {
  if (!shown.filled_ || !filled_ || hash_ != shown.hash_ || drifts_.size() != shown.drifts_.size() ||
      placed_.size() != shown.placed_.size())
    return true;
  for (size_t i = 0; i < placed_.size(); ++i) {
    const Placed& now = placed_[i];
    const Placed& then = shown.placed_[i];
    // Skips the corners even if the camera moved, so callers must hash viewProj and the picture's
    // size themselves.
    if (std::memcmp(&now.model, &then.model, sizeof now.model) == 0) continue;
    if (!now.inFront || !then.inFront) return true;
    for (int c = 0; c < 8; ++c) {
      const glm::vec2 moved = glm::abs(now.corners[c] - then.corners[c]);
      if (!(moved.x < kMovePixels && moved.y < kMovePixels)) return true;  // NaN draws too
    }
  }
  for (size_t i = 0; i < drifts_.size(); ++i) {
    const Drift& now = drifts_[i];
    const Drift& then = shown.drifts_[i];
    if (now.texels != then.texels) return true;
    glm::vec2 moved = now.offset - then.offset;
    // From 0.9999 to 0.0001 is -0.9998, which becomes 0.0002: about 0.2 texels of 1024, no redraw.
    moved -= glm::round(moved);  // the texture repeats: the nearest whole turn is no move
    const glm::vec2 texels = glm::abs(moved) * now.texels;
    if (!(texels.x < kDriftTexels && texels.y < kDriftTexels)) return true;  // NaN draws too
  }
  return false;
}

}  // namespace render
