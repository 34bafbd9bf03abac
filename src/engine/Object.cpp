/*
 * Keeps the scene tree and its transforms. Local position, rotation and scale are what is stored;
 * the world matrix, rotation and scale are worked out from the parent's when read, and kept. The
 * world setters convert to local values through the parent and hand over to the local setters,
 * which drop the kept values here and below through TransformChanged. Activity is likewise kept,
 * against a count held by the world. Destroy only marks objects and tells their components; it
 * frees nothing itself.
 */
#include "engine/Object.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/Engine.h"
#include "engine/World.h"

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979323846f;
float Rad(float deg) {
  return deg * kPi / 180.0f;
}
float Deg(float rad) {
  return rad * 180.0f / kPi;
}
float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  // For rounding: -0.000001 + 360 is exactly 360 as a float, and must come out as 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

namespace {
// The sine and cosine of half an angle, the same bits as glm::angleAxis works out. Most angles
// handed over are zero: the sine of a zero is that zero, sign included, and its cosine exactly 1.
inline void HalfTurn(float radians, float& s, float& c) {
  const float half = radians * 0.5f;
  if (half == 0.0f) {
    s = half;
    c = 1.0f;
  } else {
    s = std::sin(half);
    c = std::cos(half);
  }
}
}  // namespace

glm::quat EulerToQuat(glm::vec3 d) {
  float sx, cx, sy, cy, sz, cz;
  HalfTurn(Rad(d.x), sx, cx);
  HalfTurn(Rad(d.y), sy, cy);
  HalfTurn(Rad(d.z), sz, cz);
  const glm::quat qx(cx, glm::vec3(1, 0, 0) * sx);
  const glm::quat qy(cy, glm::vec3(0, 1, 0) * sy);
  const glm::quat qz(cz, glm::vec3(0, 0, 1) * sz);
  return qy * qx * qz;  // z applied first, then x, then y
}

glm::vec3 QuatToEuler(glm::quat q) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Past about 89.7 degrees of x, y and z turn about nearly the same axis, and both atan2 calls
  // would get arguments close to zero.
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: fold z into y
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(Deg(x)), Wrap360(Deg(y)), Wrap360(Deg(z))};
}

// ---- Component ----

World& Component::world() const {
  return owner_->world();
}
Engine& Component::engine() const {
  return owner_->world().engine();
}

void Component::Later(float seconds, std::function<void()> call) {
  world().AddDelayed(*this, ToMicros(seconds), std::move(call));
}
float Component::deltaTime() const {
  return engine().clock().deltaSeconds();
}
double Component::timeSinceStart() const {
  return engine().clock().sinceStart();
}
void Component::Print(std::string_view line) const {
  engine().log().Write(line);
}

// ---- Object ----

Object::Object(World& world, std::string name)
    : world_(&world), activity_(&world.activity_), name_(std::move(name)), life_(std::make_shared<Liveness>()) {}

Object::~Object() = default;

void Object::SetTag(std::string tag) {
  if (tag == tag_) return;
  std::string old = std::exchange(tag_, std::move(tag));
  world_->Retag(*this, old);
}

// Asks the parent through active(), so each ancestor asked keeps its answer too, and a sibling
// asked next need not climb the whole chain again.
bool Object::ActiveNow() const {
  activeKept_ = active_ && (!parent_ || parent_->active());
  activeAt_ = *activity_;
  return activeKept_;
}

void Object::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  world_->ActivityChanged();
}

void Object::SetParent(Object* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // Read before the parent changes, as both depend on it. An object at world x 5 put under an
  // unturned, unscaled parent at 10 gets local x -5. The world scale is not preserved.
  const glm::vec3 p = position();
  const glm::quat r = rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  world_->ActivityChanged();
  // Needed even when the pose is put back below: those setters return early if the local values
  // come out the same, yet the world scale may differ under the new parent.
  TransformChanged();
  if (keepWorldPose) {
    SetPosition(p);
    SetRotation(r);
  }
}

// Takes the first living match at each step and does not go back: with two children named "a", the
// path "a/b" looks only under the first. An empty path gives this object.
Object* Object::FindChild(std::string_view path) const {
  const Object* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (const Object* c : at->children_) {
      if (!c->gone() && c->name_ == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

// Repeated moves are cheap: once nothing is kept, further calls end at the first test until
// something reads a world value again.
void Object::TransformChanged() {
  if (!worldValid_ && !rotationValid_ && !scaleValid_) return;
  worldValid_ = rotationValid_ = scaleValid_ = false;
  for (Object* child : children_) child->TransformChanged();
}

namespace {
// Compares bytes, so 0 and -0 count as different, and a NaN matches the same NaN.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

void Object::SetLocalPosition(glm::vec3 p) {
  if (SameBits(p, localPosition_)) return;  // set again unchanged: what was kept still holds
  localPosition_ = p;
  TransformChanged();
}

void Object::SetLocalScale(glm::vec3 s) {
  if (SameBits(s, localScale_)) return;
  localScale_ = s;
  TransformChanged();
}

void Object::SetLocalRotation(glm::quat q) {
  const glm::quat n = glm::normalize(q);
  // Cleared even if the rotation is unchanged: from here on localEuler() derives its angles, so a
  // y set as -90 reads back as about 270.
  eulerExact_ = false;
  if (SameBits(n, localRotation_)) return;  // what was kept still holds
  localRotation_ = n;
  TransformChanged();
}

glm::vec3 Object::localEuler() const {
  return eulerExact_ ? localEuler_ : QuatToEuler(localRotation_);
}

void Object::SetLocalEuler(glm::vec3 degrees) {
  // The same angles, bit for bit, as the exact ones held: nothing changes (many components set
  // their angles every frame).
  if (eulerExact_ && SameBits(degrees, localEuler_)) return;
  localEuler_ = degrees;
  localRotation_ = EulerToQuat(degrees);
  eulerExact_ = true;
  TransformChanged();
}

namespace {
// Translation, rotation and scale in one matrix, without multiplying three of them.
glm::mat4 LocalMatrix(glm::vec3 p, glm::quat q, glm::vec3 s) {
  const glm::mat3 r = glm::mat3_cast(q);
  return glm::mat4(glm::vec4(r[0] * s.x, 0.0f), glm::vec4(r[1] * s.y, 0.0f), glm::vec4(r[2] * s.z, 0.0f),
                   glm::vec4(p, 1.0f));
}
}  // namespace

const glm::mat4& Object::WorkOutWorldMatrix() const {
  worldMatrix_ = LocalMatrix(localPosition_, localRotation_, localScale_);
  if (parent_) worldMatrix_ = parent_->worldMatrix() * worldMatrix_;
  worldValid_ = true;
  ++matrixStamp_;
  return worldMatrix_;
}

glm::vec3 Object::position() const {
  if (!parent_) return localPosition_;
  return glm::vec3(parent_->worldMatrix() * glm::vec4(localPosition_, 1.0f));
}

void Object::SetPosition(glm::vec3 p) {
  SetLocalPosition(parent_ ? glm::vec3(glm::affineInverse(parent_->worldMatrix()) * glm::vec4(p, 1.0f)) : p);
}

glm::quat Object::rotation() const {
  if (!rotationValid_) {
    // Marked kept at the top of the chain too: a child keeps a rotation built on this one, and a
    // change here must reach it.
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    rotationValid_ = true;
  }
  return worldRotation_;
}

void Object::SetRotation(glm::quat q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Object::euler() const {
  return parent_ ? QuatToEuler(rotation()) : localEuler();
}

void Object::SetEuler(glm::vec3 degrees) {
  if (!parent_) {
    SetLocalEuler(degrees);
  } else {
    SetRotation(EulerToQuat(degrees));
  }
}

// Multiplied per axis without regard to rotation: under a parent scaled (2, 1, 1), an unscaled
// child turned 90 degrees about z still reports (2, 1, 1).
glm::vec3 Object::lossyScale() const {
  if (!scaleValid_) {
    worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
    scaleValid_ = true;
  }
  return worldScale_;
}

void Object::Translate(glm::vec3 delta, Space space) {
  const glm::vec3 d = space == Space::Self ? rotation() * delta : delta;
  SetPosition(position() + d);
}

void Object::Rotate(glm::vec3 degrees, Space space) {
  const glm::quat q = EulerToQuat(degrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Object::TurnToFace(glm::vec3 point, glm::vec3 worldUp) {
  const glm::vec3 to = point - position();
  // A point at the object's own position gives no direction, and normalizing it would yield NaN,
  // so the rotation stays.
  if (glm::dot(to, to) < 1e-12f) return;
  const glm::vec3 f = glm::normalize(to);
  glm::vec3 r = glm::cross(worldUp, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);  // facing straight along worldUp
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

Component& Object::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // The owner is set first because world() goes through it, and OnAttach may need the world, as a
  // collider's does.
  ref.owner_ = this;
  components_.push_back(std::move(c));
  world_->Register(ref);
  ref.OnAttach();
  return ref;
}

void Object::Destroy() {
  if (gone()) return;
  MarkGone();
}

void Object::MarkGone() {
  // Marked before OnRemove runs, so a component that calls Destroy() from there returns at once
  // instead of starting over. Children already gone are skipped below, so their OnRemove does not
  // run twice.
  life_->alive = false;
  gone_ = true;
  world_->NoteGone();
  for (auto& c : components_) c->OnRemove();
  for (Object* child : children_) {
    if (!child->gone()) child->MarkGone();
  }
}

}  // namespace eng
