// PictureKey: a picture summed up before it is drawn, so that a window that keeps its picture on
// screen between frames draws a new one only when it would look different. Everything that goes
// into the picture is hashed (64 bits) except where drifting textures lie: a texture offset (the
// sea's slow scroll) is compared by how far it moved, in the texture's own texels, since the
// picture on screen, and only a move of kDriftTexels or more needs a new picture. A slowly drifting
// sea is then drawn a few times a second in steps too small to see, instead of every frame.
// Likewise a mesh's place (its model matrix) is compared by how far the corners of its bounds moved
// on screen, in pixels of the picture it is drawn in: under kMovePixels since the picture on screen
// is no move. Without multisampling an edge lands on pixel centres, so the picture shown then puts
// no edge more than half a pixel from where a picture of every frame would. A mesh reaching behind
// the camera has no such measure: any change of its place draws.
#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace render {

class PictureKey {
 public:
  static constexpr float kDriftTexels = 0.25f;
  static constexpr float kMovePixels = 0.5f;

  void Clear();  // a key for a picture, with nothing in it yet

  // Hashes the bytes of `value`: a type without padding (numbers, glm vectors and matrices, or a
  // struct of them that fills its size).
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    AddBytes(&value, sizeof value);
  }
  template <class T>
  void AddAll(const std::vector<T>& values) {
    static_assert(std::is_trivially_copyable_v<T>);
    Add(values.size());
    AddBytes(values.data(), values.size() * sizeof(T));
  }
  void AddBytes(const void* data, size_t size);

  // A texture offset and the texture's size in texels. Offsets a whole texture apart look the same.
  void AddDrift(glm::vec2 offset, glm::vec2 texels);

  // Whether this picture must be drawn over `shown`, the one on screen: always over a key that was
  // never filled (nothing shown), else when anything hashed differs or a texture drifted far enough.
  // A mesh placed by `model`, its bounds `radius` around `center` (model space), seen through
  // `viewProj` in a picture `pixels` in size.
  void AddPlaced(const glm::mat4& model, glm::vec3 center, float radius, const glm::mat4& viewProj, glm::vec2 pixels);

  bool NeedsDrawing(const PictureKey& shown) const;

  uint64_t hash() const { return hash_; }

 private:
  struct Drift {
    glm::vec2 offset;
    glm::vec2 texels;
  };
  struct Placed {
    glm::mat4 model;
    glm::vec2 corners[8];  // on screen, in pixels
    bool inFront;          // every corner in front of the camera: the corners are a measure
  };
  static constexpr uint64_t kSeed = 0x6a09e667f3bcc909ull;
  uint64_t hash_ = kSeed;
  std::vector<Drift> drifts_;
  std::vector<Placed> placed_;
  bool filled_ = false;
};

}  // namespace render
