// Physics: box and sphere colliders, solid or trigger; bodies that are kinematic (moved by the
// game) or fall under gravity; contacts and trigger entries reported once per start of overlap;
// ray casts against solid colliders. A sort-and-sweep broad phase keeps a few hundred colliders
// cheap. Limits, on purpose: overlap tests use world-aligned boxes around rotated boxes, and
// touching bodies are reported, never pushed apart.
//
// The radar's flat triggers are panel colliders: circles or rotated boxes in the world x-y
// plane, reported through OnPanelVolumeEnter.
//
// Rules: physics runs in fixed 0.02 s steps, as many as the frame's time holds: falling bodies move,
// then new contacts (OnContact) and trigger entries (OnVolumeEnter, OnPanelVolumeEnter) are reported
// to the components of both objects. A contact needs two solid colliders and a body on one side (or
// on a parent); a trigger entry needs one trigger. Each collider's bounds are kept until its object's
// matrix or its shape changes; colliders that exactly touch overlap, whatever their shapes. Rays test
// rotated boxes exactly; a ray that starts inside a solid collider hits it where it leaves, at its far
// side, for boxes and spheres alike; triggers never stop a ray (Raycast(origin, dir, max, layerMask)).
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Object.h"

namespace eng {

class World;

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

class Collider final : public Component {
 public:
  enum class Shape { Box, Sphere };

  static Collider& Box(Object& o, glm::vec3 size, glm::vec3 center = glm::vec3(0.0f), bool trigger = false);
  static Collider& Sphere(Object& o, float radius, glm::vec3 center = glm::vec3(0.0f), bool trigger = false);

  Collider();
  ~Collider() override;
  void OnAttach() override;

  Shape shape = Shape::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // box
  float radius = 0.5f;   // sphere
  bool trigger = false;

  // World-space bounds and sphere centre (scale applied).
  void Bounds(glm::vec3& lo, glm::vec3& hi) const;
  glm::vec3 WorldCenter() const;
  float WorldRadius() const;
  bool Takes() const;  // enabled on an active, live object

 private:
  friend class PhysicsSystem;
  // World centre and half extents: kept while the object's matrix and the shape stay the same
  // (most colliders hold still through a frame's several physics steps).
  struct Kept {
    uint64_t stamp = 0;
    Shape shape;
    glm::vec3 center, size;
    float radius;
    glm::vec3 c, ext;  // world centre, half extents of the world-aligned box (the radius: a sphere)
    float reach;       // a little over the box's half diagonal: rays farther off miss it
  };
  const Kept& Extent() const;
  uint32_t serial_ = 0;
  mutable Kept kept_;
};

class Body final : public Component {
 public:
  Body();
  ~Body() override;
  void OnAttach() override;

  bool kinematic = true;  // moved by the game; false: falls under gravity
  bool useGravity = true;
  float drag = 0.0f;  // share of velocity lost per second
  glm::vec3 velocity{0.0f};
};

class PanelCollider final : public Component {
 public:
  enum class Shape { Circle, Box };

  PanelCollider();
  ~PanelCollider() override;
  void OnAttach() override;

  Shape shape = Shape::Circle;
  float radius = 0.5f;
  glm::vec2 size{1.0f};  // box, turned with the object's rotation about z
  glm::vec2 center{0.0f};
  bool trigger = true;

 private:
  friend class PhysicsSystem;
  uint32_t serial_ = 0;
};

struct RayHit {
  Object* object = nullptr;
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  float distance = 0.0f;
};

class PhysicsSystem {
 public:
  PhysicsSystem() = default;

  // One fixed step: move falling bodies, then report new contacts and trigger entries.
  void Step(float seconds);
  // Nearest solid collider on a layer in `mask`; triggers never stop a ray.
  std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = 1e9f,
                                uint32_t mask = kAllLayers) const;

  size_t colliderCount() const { return colliders_.size(); }

 private:
  friend class Collider;
  friend class Body;
  friend class PanelCollider;
  void Add(Collider* c);
  void Remove(Collider* c);

  struct Box3 {
    glm::vec3 lo, hi;
    Collider* c;
  };
  void DetectOverlaps();
  void DetectPanelOverlaps();
  static bool Overlap(const Collider& a, const Collider& b, glm::vec3& point);

  std::vector<Collider*> colliders_;
  std::vector<Body*> bodies_;
  std::vector<PanelCollider*> panels_;
  std::vector<Box3> boxes_;
  std::vector<uint64_t> pairs_, previous_;
  std::vector<uint64_t> panelPairs_, panelPrevious_;
  uint32_t nextSerial_ = 1;
};

}  // namespace eng
