// What the renderer draws: cameras, meshes with materials, sprites, 3D text labels and particle
// systems. Headless runs keep the same state without drawing it. Meshes, textures and sprites are
// named; the renderer builds the named content procedurally.
//
// Rules of the look:
//   - A camera draws only the objects whose layer is in its `layers`; an overlay camera (not main)
//     draws after the main view, over all of it, on a fresh depth buffer and without sky, and may be
//     orthographic (orthoHeight).
//   - A material with `mask` is unseen and hides what its camera would draw behind it: over all its
//     mesh covers, whatever its colour or image (masks are drawn first).
//   - How a thing looks is set on it, never decided by its name: a material's `emissive` (0 lit, 1
//     its own colour whatever the light: the tracers), a particle system's `blend` (Blend::Alpha
//     covers what is behind, Additive adds light: flames, sparks). Texture offsets are named
//     "_MainTex" and "_BumpMap".
//   - Particles move only while the engine simulates visuals (a drawing front end turns it on once),
//     with random numbers of their own, so the game plays the same either way; otherwise they stay
//     still and cost nothing.
//   - An empty image name (material, sprite, particles) is drawn plain white; the engine's defaults
//     name no content.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Random.h"

namespace eng {

class Ray;

struct Sprite {
  std::string name;  // an image of the procedural catalogue
};
using SpriteRef = std::shared_ptr<const Sprite>;
inline SpriteRef MakeSprite(std::string name) {
  return std::make_shared<const Sprite>(Sprite{std::move(name)});
}

// How something see-through mixes with what is behind it: over it by its alpha, or added to it, as
// light does (flames, sparks).
enum class Blend { Alpha, Additive };

// A material with a colour, a main texture and named texture offsets ("_MainTex", "_BumpMap").
class Material {
 public:
  explicit Material(std::string texture = {}, glm::vec4 color = glm::vec4(1.0f))
      : texture(std::move(texture)), color(color) {}

  std::string texture;  // an image of the procedural catalogue; empty: plain white
  std::string normalMap;
  glm::vec4 color;
  glm::vec2 tiling{1.0f};
  float emissive = 0.0f;  // 0: lit by the sun and sky; 1: shows its own colour whatever the light
  // Unseen: hides whatever its camera would draw behind it (the parts of a drum outside its window).
  bool mask = false;

  glm::vec2 offset(const std::string& name) const;
  void SetOffset(const std::string& name, glm::vec2 value);

 private:
  std::vector<std::pair<std::string, glm::vec2>> offsets_;
};
using MaterialRef = std::shared_ptr<Material>;

// The main camera draws the world's view with its sky. An overlay camera draws after it, over the
// whole picture on a fresh depth buffer and without sky: instruments that nothing in the world may
// cover. Each camera draws only the objects whose layer is in its `layers` mask.
class Camera final : public Component {
 public:
  Camera() { needsFrames_ = false; }
  ~Camera() override;
  void OnAttach() override;
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.1f;
  float farPlane = 1000.0f;
  float orthoHeight = 0.0f;  // > 0: an orthographic view this many world units tall
  uint32_t layers = 0xFFFFFFFFu;
  bool main = true;
  bool overlay = false;  // with main false: drawn over the main view
  int order = 0;         // overlays draw in this order, lowest first

  bool Shows(int layer) const { return layer >= 0 && layer < 32 && ((layers >> layer) & 1u) != 0; }

  // The ray from the camera through a screen point (pixels, origin bottom left). These two are for
  // perspective cameras, the ones players aim with.
  void ScreenRay(glm::vec2 screenPoint, glm::vec2 screenSize, glm::vec3& origin, glm::vec3& direction) const;
  // Where a world point lands on screen (pixels, origin bottom left); z > 0 when in front.
  glm::vec3 WorldToScreen(glm::vec3 point, glm::vec2 screenSize) const;
  glm::mat4 View() const;
  glm::mat4 Projection(float aspect) const;

 private:
  // The tangent of half the view angle, kept until the angle changes (aiming asks several times
  // a frame).
  float TanHalfView() const;
  mutable float tanFov_ = 0.0f, tanHalf_ = 0.0f;
  mutable bool tanKept_ = false;
};

class MeshRenderer final : public Component {
 public:
  MeshRenderer() { needsFrames_ = false; }
  MeshRenderer(std::string mesh, MaterialRef material) : mesh(std::move(mesh)), material(std::move(material)) {
    needsFrames_ = false;
  }
  std::string mesh;
  MaterialRef material;
};

class SpriteRenderer final : public Component {
 public:
  SpriteRenderer() { needsFrames_ = false; }
  SpriteRef sprite;
  glm::vec4 color{1.0f};
  glm::vec2 size{1.0f};    // world units
  bool billboard = false;  // always face the camera
};

class Text3D final : public Component {
 public:
  Text3D() { needsFrames_ = false; }
  std::string text;
  glm::vec4 color{1.0f};
  float size = 1.0f;  // letter height in world units
};

// A particle system: the game sets the emission rate and start lifetime; the rest is look.
class Particles final : public Component {
 public:
  void OnFrame() override;

  float emissionRate = 10.0f;  // particles per second
  float startLifetime = 1.0f;  // seconds
  float startSpeed = 1.0f;
  float startSize = 0.5f;
  float endSize = 1.0f;
  float spread = 0.3f;  // radians around the object's up axis
  glm::vec3 gravity{0.0f};
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  std::string texture;  // an image of the procedural catalogue; empty: plain white squares
  Blend blend = Blend::Alpha;
  bool playing = true;
  size_t maxParticles = 256;

  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float life;
  };
  // Moved by OnFrame while the engine simulates visuals (Engine::SimulateVisuals).
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  std::vector<Particle> particles_;
  float owed_ = 0.0f;
  Random random_{7};
};

}  // namespace eng
