// Scene objects and components. An object has a name, a tag, a layer, an active flag, a parent,
// children, a transform and components; components hold the game's behaviour and receive the
// frame's callbacks from the world.
//
// The rules the game relies on:
//   - An object's tag defaults to "Untagged", its layer is 0..31. world.Find(name) returns an active
//     object; obj.FindChild("a/b") walks names under an object, inactive ones too;
//     world.FindAllWithTag(tag) returns active objects (the world keeps a list per tag, in creation
//     order, so only those are looked at).
//   - Destroy() marks the object and its children gone at once: no more steps or events, finding
//     skips them, every eng::Ref to them reads empty, OnRemove runs (a manager clears its static
//     `instancia` there); the memory goes at the end of the frame.
//   - Axes: y up, z forward, x right. Euler degrees apply z, then x, then y; positive x tips the
//     forward axis down, positive y turns it right. SetLocalEuler(v) followed by localEuler() returns
//     exactly v; after a quaternion change the angles are derived, each in [0, 360).
//   - worldMatrix(), rotation() and lossyScale() are kept from call to call; every setter and
//     SetParent marks the object and everything under it out of date, and the value is worked out
//     again as the parent's times the local one, the same arithmetic as before values were kept, so
//     runs replay bit for bit. A value set again unchanged, bit for bit, marks nothing.
//   - OnReady is the creation step: once, before the first frame, after the creator set the fields,
//     for inactive objects too; by readyOrder, then creation order. OnFrame runs for enabled
//     components of active objects, in creation order. Keep references to other objects as
//     eng::Ref<T>.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/Time.h"

namespace eng {

class Engine;
class Object;
class World;

namespace detail {
// A small number per component type, so finding a component of an exact type is one compare.
inline uint32_t NextTypeKey() {
  static uint32_t next = 0;
  return ++next;
}
template <class T>
uint32_t TypeKey() {
  static const uint32_t key = NextTypeKey();
  return key;
}
}  // namespace detail

enum class Space { Self, World };

// What a contact reports: the other object and where the two touched.
struct Contact {
  Object* other = nullptr;
  glm::vec3 point{0.0f};
};

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Callbacks, all optional. OnAttach runs when the component is added; OnReady once before its
  // first frame (after its creator has set it up); OnFrame each frame while the object is active.
  virtual void OnAttach() {}
  virtual void OnReady() {}
  virtual void OnFrame() {}
  virtual void OnContact(const Contact&) {}
  virtual void OnVolumeEnter(Object& /*other*/) {}
  virtual void OnPanelVolumeEnter(Object& /*other*/) {}
  virtual void OnRemove() {}  // the object is going; clear anything that points at it

  Object& object() const { return *owner_; }
  bool attached() const { return owner_ != nullptr; }
  World& world() const;
  Engine& engine() const;
  bool ready() const { return ready_; }
  // Whether it was added as exactly T (one compare, unlike a type-information test).
  template <class T>
  bool Is() const {
    return typeKey_ == detail::TypeKey<T>();
  }

  bool enabled = true;  // a disabled component gets no frames and is not drawn
  int readyOrder = 0;   // at a scene load, lower orders get their creation step first

 protected:
  // Engine parts with nothing to do each frame set this in their constructor to stay off the
  // per-frame list.
  bool needsFrames_ = true;

  // A one-time delayed call; dropped if the object goes first.
  void Later(float seconds, std::function<void()> call);
  float deltaTime() const;
  double timeSinceStart() const;
  void Print(std::string_view line) const;  // one log line

 private:
  friend class Object;
  friend class World;
  Object* owner_ = nullptr;
  bool ready_ = false;
  uint32_t typeKey_ = 0;  // the exact type it was added as
  uint64_t seq_ = 0;
};

class Object {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Identity
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  World& world() const { return *world_; }
  uint64_t id() const { return id_; }

  // Activity: an object is active when it and all its parents are.
  bool activeSelf() const { return active_; }
  bool active() const { return activeAt_ == *activity_ ? activeKept_ : ActiveNow(); }
  void SetActive(bool active);
  bool gone() const { return gone_; }

  // Hierarchy
  Object* parent() const { return parent_; }
  void SetParent(Object* parent, bool keepWorldPose = true);
  const std::vector<Object*>& children() const { return children_; }
  Object* FindChild(std::string_view path) const;  // "a/b": names under this object, inactive too

  // Transform (local values are relative to the parent)
  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p);
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat q);
  glm::vec3 localEuler() const;  // exactly what SetLocalEuler was given, else derived
  void SetLocalEuler(glm::vec3 degrees);
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s);

  glm::vec3 position() const;
  void SetPosition(glm::vec3 p);
  glm::quat rotation() const;
  void SetRotation(glm::quat q);
  glm::vec3 euler() const;
  void SetEuler(glm::vec3 degrees);
  glm::vec3 lossyScale() const;
  // Kept from the last call until this object's or a parent's transform or parent changes.
  const glm::mat4& worldMatrix() const { return worldValid_ ? worldMatrix_ : WorkOutWorldMatrix(); }
  // Changes each time the world matrix is worked out again (never 0), so a value derived from it
  // can be kept until the matrix changes.
  uint64_t worldMatrixStamp() const {
    worldMatrix();
    return matrixStamp_;
  }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  void Translate(glm::vec3 delta, Space space = Space::Self);
  void Rotate(glm::vec3 degrees, Space space = Space::Self);  // z, then x, then y
  void TurnToFace(glm::vec3 point, glm::vec3 worldUp = {0, 1, 0});

  // Components
  template <class T, class... Args>
  T& Add(Args&&... args);
  template <class T>
  T* Get() const;
  template <class T>
  T* GetInChildren(bool includeInactive = false) const;
  template <class T>
  void GetAllInChildren(std::vector<T*>& out, bool includeInactive = true) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Destroy this object and its children: gone at once, released at the end of the frame.
  void Destroy();

  template <class T>
  friend class Ref;
  const std::shared_ptr<Liveness>& liveness() const { return life_; }

 private:
  friend class World;
  Component& Attach(std::unique_ptr<Component> c);
  void MarkGone();
  void TransformChanged();  // this object's world matrix and its descendants' are out of date
  bool ActiveNow() const;   // works out whether the object is active, and keeps it
  const glm::mat4& WorkOutWorldMatrix() const;

  World* world_;
  const uint64_t* activity_;  // the world's count of changes of activity (see active())
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  // Kept on the object (as well as in the shared liveness that references read) and next to the
  // activity flags: every frame asks these of every object with work to do.
  bool gone_ = false;
  // Whether active() held at the world's activity count `activeAt_`.
  mutable bool activeKept_ = false;
  mutable uint64_t activeAt_ = 0;
  uint64_t id_ = 0;
  std::shared_ptr<Liveness> life_;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localEuler_{0.0f};
  bool eulerExact_ = true;  // localEuler_ holds what was set and matches localRotation_
  glm::vec3 localScale_{1.0f};
  // The world matrix, rotation and scale, kept until a change. A kept value implies kept ones all
  // the way up (a top object marks its own as kept when read), so invalidating can stop at an
  // object with none kept.
  mutable glm::mat4 worldMatrix_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale_{1.0f};
  mutable bool worldValid_ = false;
  mutable uint64_t matrixStamp_ = 0;
  mutable bool rotationValid_ = false;
  mutable bool scaleValid_ = false;
};

// Rotation helpers in the game's convention: Euler degrees applied z, then x, then y.
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat q);  // each angle in [0, 360)

// ---- inline templates ----

template <class T>
Ref<T>::Ref(T* ptr) {
  if (!ptr) return;
  const std::shared_ptr<Liveness>* life;
  if constexpr (std::is_base_of_v<Object, T>) {
    life = &ptr->liveness();
  } else {
    life = &ptr->object().liveness();
  }
  ptr_ = ptr;
  life_ = *life;
  raw_ = life->get();
}

template <class T, class... Args>
T& Object::Add(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "only components attach to objects");
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  c->typeKey_ = detail::TypeKey<T>();
  return static_cast<T&>(Attach(std::move(c)));
}

template <class T>
T* Object::Get() const {
  const uint32_t key = detail::TypeKey<T>();
  for (const auto& c : components_) {
    if (c->typeKey_ == key) return static_cast<T*>(c.get());
  }
  if constexpr (!std::is_final_v<T>) {  // a component added as a type derived from T
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
  }
  return nullptr;
}

template <class T>
T* Object::GetInChildren(bool includeInactive) const {
  if (!includeInactive && !active()) return nullptr;
  if (T* t = Get<T>()) return t;
  for (Object* child : children_) {
    if (T* t = child->GetInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
void Object::GetAllInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !active()) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (Object* child : children_) child->GetAllInChildren(out, includeInactive);
}

}  // namespace eng
