/*
 * Moves bodies by their velocity, then finds the colliders and flat panels that overlap and calls
 * the components of both objects when a pair is new. Each pair becomes a key made of two serial
 * numbers; a step's sorted keys are kept for the next one, so a lasting overlap is told once and
 * one that ends and returns is told anew. Nothing here pushes objects apart. Colliders, bodies and
 * panels join the system's lists in OnAttach and leave them in their destructors; ray casts read
 * the collider list alone.
 */
#include "engine/Physics.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/World.h"

namespace eng {

namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The smaller serial goes into the upper half, so (7, 3) and (3, 7) both give 3 * 2^32 + 7 and the
// order in which a pair is met does not matter.
uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

// Parents count too, so a collider on a child of a moving object has a body. Just presence is
// tested: a disabled or kinematic body is enough.
bool HasBody(const Object& o) {
  for (const Object* at = &o; at; at = at->parent()) {
    if (at->Get<Body>()) return true;
  }
  return false;
}

// Panel shapes flattened onto the world x-y plane.
struct Flat {
  bool circle;
  glm::vec2 c;
  float r;
  glm::vec2 axis[2];
  glm::vec2 half;
};

Flat Flatten(const PanelCollider& p) {
  const Object& o = p.object();
  const glm::mat4 m = o.worldMatrix();
  const glm::vec3 c = glm::vec3(m * glm::vec4(p.center, 0.0f, 1.0f));
  const glm::vec3 s = o.lossyScale();
  Flat f{};
  f.c = {c.x, c.y};
  if (p.shape == PanelCollider::Shape::Circle) {
    f.circle = true;
    f.r = p.radius * std::max(std::fabs(s.x), std::fabs(s.y));
  } else {
    f.circle = false;
    const glm::vec3 ax = o.rotation() * glm::vec3(1, 0, 0);
    const glm::vec3 ay = o.rotation() * glm::vec3(0, 1, 0);
    // The tiny offset keeps normalize from dividing by zero when a panel's axis points straight
    // along world z and has no length in the plane.
    f.axis[0] = glm::normalize(glm::vec2(ax.x, ax.y) + glm::vec2(1e-9f, 0));
    f.axis[1] = glm::normalize(glm::vec2(ay.x, ay.y) + glm::vec2(0, 1e-9f));
    f.half = glm::vec2(p.size.x * std::fabs(s.x), p.size.y * std::fabs(s.y)) * 0.5f;
  }
  return f;
}

float Project(const Flat& f, glm::vec2 axis) {
  if (f.circle) return f.r;
  return f.half.x * std::fabs(glm::dot(f.axis[0], axis)) + f.half.y * std::fabs(glm::dot(f.axis[1], axis));
}

bool FlatOverlap(const Flat& a, const Flat& b) {
  const glm::vec2 d = b.c - a.c;
  if (a.circle && b.circle) return glm::dot(d, d) <= (a.r + b.r) * (a.r + b.r);
  if (a.circle != b.circle) {
    const Flat& box = a.circle ? b : a;
    const Flat& circ = a.circle ? a : b;
    const glm::vec2 rel = circ.c - box.c;
    // Clamping the circle's centre in the box's own axes gives the box's nearest point. With half
    // sizes (2, 1) and a circle of radius 1.5 at (3, 0), that is (2, 0), and the gap of 1 means
    // overlap.
    const glm::vec2 local(std::clamp(glm::dot(rel, box.axis[0]), -box.half.x, box.half.x),
                          std::clamp(glm::dot(rel, box.axis[1]), -box.half.y, box.half.y));
    const glm::vec2 nearest = box.c + box.axis[0] * local.x + box.axis[1] * local.y;
    const glm::vec2 gap = circ.c - nearest;
    return glm::dot(gap, gap) <= circ.r * circ.r;
  }
  // Two rectangles are apart exactly when a gap shows along one of their four side directions, so
  // the first such axis settles it. Touching edges count as overlap.
  const glm::vec2 axes[4] = {a.axis[0], a.axis[1], b.axis[0], b.axis[1]};
  for (const glm::vec2& ax : axes) {
    if (std::fabs(glm::dot(d, ax)) > Project(a, ax) + Project(b, ax)) return false;
  }
  return true;
}

}  // namespace

// ---- Collider ----

Collider::Collider() {
  needsFrames_ = false;
}
Collider::~Collider() {
  if (attached()) world().physics().Remove(this);
}
void Collider::OnAttach() {
  world().physics().Add(this);
}

Collider& Collider::Box(Object& o, glm::vec3 size, glm::vec3 center, bool trigger) {
  auto& c = o.Add<Collider>();
  c.shape = Shape::Box;
  c.size = size;
  c.center = center;
  c.trigger = trigger;
  return c;
}

Collider& Collider::Sphere(Object& o, float radius, glm::vec3 center, bool trigger) {
  auto& c = o.Add<Collider>();
  c.shape = Shape::Sphere;
  c.radius = radius;
  c.center = center;
  c.trigger = trigger;
  return c;
}

bool Collider::Takes() const {
  return enabled && !object().gone() && object().active();
}

glm::vec3 Collider::WorldCenter() const {
  return glm::vec3(object().worldMatrix() * glm::vec4(center, 1.0f));
}

float Collider::WorldRadius() const {
  const glm::vec3 s = glm::abs(object().lossyScale());
  return radius * std::max(s.x, std::max(s.y, s.z));
}

// Fields such as size are written directly, so nothing announces a change. The values used last
// time are kept beside the result and compared, along with the matrix stamp, on each call.
const Collider::Kept& Collider::Extent() const {
  const uint64_t stamp = object().worldMatrixStamp();
  Kept& k = kept_;
  // Compared bit for bit: a value that compares equal yet differs (a zero's sign) is worked out again.
  if (k.stamp != stamp || k.shape != shape || !SameBits(k.center, center) || !SameBits(k.size, size) ||
      !SameBits(k.radius, radius)) {
    const glm::mat4& m = object().worldMatrix();
    k.c = glm::vec3(m * glm::vec4(center, 1.0f));
    if (shape == Shape::Sphere) {
      k.ext = glm::vec3(WorldRadius());
    } else {
      const glm::vec3 h = size * 0.5f;
      const glm::mat3 r(m);
      // Each turned and scaled half edge adds its absolute share to every world axis. A cube of
      // size 2 turned 45 degrees about z reaches 0.707 + 0.707, about 1.41, in x and y, and 1 in
      // z.
      k.ext = glm::abs(r[0]) * h.x + glm::abs(r[1]) * h.y + glm::abs(r[2]) * h.z;
    }
    // Slightly more than the half diagonal, so that rounding in Raycast's quick rejection does not
    // drop a box the exact test would hit.
    k.reach = glm::length(k.ext) * 1.01f + 1e-3f;
    k.stamp = stamp;
    k.shape = shape;
    k.center = center;
    k.size = size;
    k.radius = radius;
  }
  return k;
}

void Collider::Bounds(glm::vec3& lo, glm::vec3& hi) const {
  const Kept& k = Extent();
  lo = k.c - k.ext;
  hi = k.c + k.ext;
}

// ---- Body ----

Body::Body() {
  needsFrames_ = false;
}
Body::~Body() {
  if (attached()) std::erase(world().physics().bodies_, this);
}
void Body::OnAttach() {
  world().physics().bodies_.push_back(this);
}

// ---- PanelCollider ----

PanelCollider::PanelCollider() {
  needsFrames_ = false;
}
PanelCollider::~PanelCollider() {
  if (attached()) std::erase(world().physics().panels_, this);
}
void PanelCollider::OnAttach() {
  serial_ = world().physics().nextSerial_++;
  world().physics().panels_.push_back(this);
}

// ---- PhysicsSystem ----

void PhysicsSystem::Add(Collider* c) {
  // A fresh number per registration keeps a new collider at a destroyed one's address from being
  // taken for part of a pair already reported.
  c->serial_ = nextSerial_++;
  colliders_.push_back(c);
}

void PhysicsSystem::Remove(Collider* c) {
  std::erase(colliders_, c);
}

void PhysicsSystem::Step(float dt) {
  for (Body* b : bodies_) {
    const Object& o = b->object();
    if (b->kinematic || !b->enabled || o.gone() || !o.active()) continue;
    if (b->useGravity) b->velocity += kGravity * dt;
    // Held at 0 so that strong drag stops a body instead of reversing it: drag 80 over 0.02
    // seconds would give a factor of -0.6.
    if (b->drag > 0.0f) b->velocity *= std::max(0.0f, 1.0f - b->drag * dt);
    b->object().SetPosition(o.position() + b->velocity * dt);
  }
  DetectOverlaps();
  DetectPanelOverlaps();
}

bool PhysicsSystem::Overlap(const Collider& a, const Collider& b, glm::vec3& point) {
  if (a.shape == Collider::Shape::Sphere && b.shape == Collider::Shape::Sphere) {
    const glm::vec3 ca = a.WorldCenter(), cb = b.WorldCenter();
    const float ra = a.WorldRadius(), rb = b.WorldRadius();
    const glm::vec3 d = cb - ca;
    const float dist2 = glm::dot(d, d);
    if (dist2 > (ra + rb) * (ra + rb)) return false;
    const float dist = std::sqrt(dist2);
    // The point splits the line between the centres by the radii: radii 1 and 3 with centres 2
    // apart put it 0.5 from a's centre. Nearly coinciding centres use a's, which also avoids 0 / 0
    // for two spheres without size.
    point = dist > 1e-6f ? ca + d * (ra / (ra + rb)) : ca;
    return true;
  }
  if (a.shape != b.shape) {
    // In overlaps a box counts as its world-aligned bounds, turned or not, whereas Raycast tests
    // it along its own axes.
    const Collider& box = a.shape == Collider::Shape::Box ? a : b;
    const Collider& ball = a.shape == Collider::Shape::Box ? b : a;
    glm::vec3 lo, hi;
    box.Bounds(lo, hi);
    const glm::vec3 c = ball.WorldCenter();
    const glm::vec3 nearest = glm::clamp(c, lo, hi);
    const glm::vec3 gap = c - nearest;
    const float r = ball.WorldRadius();
    if (glm::dot(gap, gap) > r * r) return false;
    point = nearest;
    return true;
  }
  glm::vec3 alo, ahi, blo, bhi;
  a.Bounds(alo, ahi);
  b.Bounds(blo, bhi);
  const glm::vec3 lo = glm::max(alo, blo), hi = glm::min(ahi, bhi);
  if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return false;
  point = (lo + hi) * 0.5f;
  return true;
}

namespace {
struct NewPair {
  uint64_t key;
  Collider* a;
  Collider* b;
  glm::vec3 point;
};
thread_local std::vector<NewPair> fresh;
}  // namespace

void PhysicsSystem::DetectOverlaps() {
  boxes_.clear();
  for (Collider* c : colliders_) {
    if (!c->Takes()) continue;
    // Worked out in place: a copy read back straight after its fields were written stalls.
    Box3& b = boxes_.emplace_back();
    c->Bounds(b.lo, b.hi);
    b.c = c;
  }
  // Sorted by lower x so the inner loop can stop at the first box starting past p's upper x: with
  // spans 0 to 2, 1 to 3 and 5 to 6, the first box meets the second and stops at the third.
  std::sort(boxes_.begin(), boxes_.end(), [](const Box3& x, const Box3& y) { return x.lo.x < y.lo.x; });

  pairs_.clear();
  fresh.clear();
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const Box3& p = boxes_[i];
    for (size_t j = i + 1; j < boxes_.size() && boxes_[j].lo.x <= p.hi.x; ++j) {
      const Box3& q = boxes_[j];
      if (q.lo.y > p.hi.y || q.hi.y < p.lo.y || q.lo.z > p.hi.z || q.hi.z < p.lo.z) continue;
      if (&p.c->object() == &q.c->object()) continue;
      glm::vec3 point;
      if (!Overlap(*p.c, *q.c, point)) continue;
      const uint64_t key = PairKey(p.c->serial_, q.c->serial_);
      // Remembered before the check for a body, so a pair left unreported for want of one stays
      // quiet if a body is added while they still overlap.
      pairs_.push_back(key);
      if (!std::binary_search(previous_.begin(), previous_.end(), key)) fresh.push_back({key, p.c, q.c, point});
    }
  }
  std::sort(pairs_.begin(), pairs_.end());
  previous_.swap(pairs_);

  // Report in a stable order; handlers may destroy objects or add colliders.
  std::sort(fresh.begin(), fresh.end(), [](const NewPair& x, const NewPair& y) { return x.key < y.key; });
  const size_t count = fresh.size();
  for (size_t k = 0; k < count; ++k) {
    const NewPair np = fresh[k];
    Object& oa = np.a->object();
    Object& ob = np.b->object();
    // An earlier handler may have destroyed either object. Destroy only marks it, so the pointers
    // held in fresh can still be followed.
    if (oa.gone() || ob.gone()) continue;
    if (np.a->trigger || np.b->trigger) {
      for (size_t i = 0; i < oa.components().size() && !oa.gone() && !ob.gone(); ++i)
        oa.components()[i]->OnVolumeEnter(ob);
      for (size_t i = 0; i < ob.components().size() && !oa.gone() && !ob.gone(); ++i)
        ob.components()[i]->OnVolumeEnter(oa);
    } else if (HasBody(oa) || HasBody(ob)) {
      const Contact ca{&ob, np.point};
      const Contact cb{&oa, np.point};
      // Unlike the trigger calls above, each side hears of the contact even if a handler has just
      // destroyed the other.
      for (size_t i = 0; i < oa.components().size() && !oa.gone(); ++i) oa.components()[i]->OnContact(ca);
      for (size_t i = 0; i < ob.components().size() && !ob.gone(); ++i) ob.components()[i]->OnContact(cb);
    }
  }
  fresh.clear();
}

void PhysicsSystem::DetectPanelOverlaps() {
  panelPairs_.clear();
  struct Hit {
    PanelCollider* a;
    PanelCollider* b;
  };
  thread_local std::vector<Hit> hits;
  hits.clear();
  // Each panel flattened once; nothing moves until the entries are reported below.
  thread_local std::vector<std::optional<Flat>> flats;
  flats.clear();
  for (const PanelCollider* p : panels_) {
    if (!p->enabled || p->object().gone() || !p->object().active()) {
      flats.emplace_back();
    } else {
      flats.emplace_back(Flatten(*p));
    }
  }
  for (size_t i = 0; i < panels_.size(); ++i) {
    PanelCollider* a = panels_[i];
    if (!flats[i]) continue;
    const Flat& fa = *flats[i];
    for (size_t j = i + 1; j < panels_.size(); ++j) {
      PanelCollider* b = panels_[j];
      if (!flats[j]) continue;
      // Pairs without a trigger are not remembered either, so if one of them becomes a trigger
      // while they overlap, the next step reports it.
      if (!a->trigger && !b->trigger) continue;
      if (!FlatOverlap(fa, *flats[j])) continue;
      const uint64_t key = PairKey(a->serial_, b->serial_);
      panelPairs_.push_back(key);
      if (!std::binary_search(panelPrevious_.begin(), panelPrevious_.end(), key)) hits.push_back({a, b});
    }
  }
  std::sort(panelPairs_.begin(), panelPairs_.end());
  panelPrevious_.swap(panelPairs_);
  for (const Hit& h : hits) {
    Object& oa = h.a->object();
    Object& ob = h.b->object();
    for (size_t i = 0; i < oa.components().size() && !oa.gone() && !ob.gone(); ++i)
      oa.components()[i]->OnPanelVolumeEnter(ob);
    for (size_t i = 0; i < ob.components().size() && !oa.gone() && !ob.gone(); ++i)
      ob.components()[i]->OnPanelVolumeEnter(oa);
  }
  hits.clear();
}

std::optional<RayHit> PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                             uint32_t mask) const {
  const float len = glm::length(direction);
  if (len < 1e-9f) return std::nullopt;
  const glm::vec3 dir = direction / len;
  std::optional<RayHit> best;
  for (Collider* c : colliders_) {
    if (c->trigger) continue;
    const Object& o = c->object();
    // A layer outside 0 to 31 has no bit in the mask, and shifting by it would be undefined, so
    // such objects are not hit.
    if (o.layer() < 0 || o.layer() > 31 || !(mask & (1u << o.layer())) || !c->Takes()) continue;
    float t;
    const Collider::Kept& k = c->Extent();
    if (c->shape == Collider::Shape::Sphere) {
      const glm::vec3 oc = origin - k.c;
      const float r = k.ext.x;
      const float b = glm::dot(oc, dir);
      const float cc = glm::dot(oc, oc) - r * r;
      const float disc = b * b - cc;
      if (disc < 0) continue;
      const float s = std::sqrt(disc);
      // The nearer crossing: from 5 units before the centre of a sphere of radius 1, b is -5, cc
      // is 24 and disc is 1, so t is 4. From inside it is negative, and the exit is taken instead.
      t = -b - s;
      if (t < 0) t = -b + s;
      if (t < 0) continue;
    } else {
      // A box whose bounding sphere the ray misses by a margin is left out before the exact test
      // (which inverts the box's matrix).
      const glm::vec3 oc = k.c - origin;
      const float reach = k.reach;
      const float along = glm::dot(oc, dir);
      if (along < -reach || along - reach > maxDistance) continue;
      if (glm::dot(oc, oc) - along * along > reach * reach) continue;
      // Slab test in the box's own space; the ray parameter stays in world units.
      const glm::mat4& m = o.worldMatrix();
      const glm::mat4 inv = glm::affineInverse(m);
      const glm::vec3 lo3 = glm::vec3(inv * glm::vec4(origin, 1.0f));
      // Not normalized again: in a box scaled by 2 the direction has length 0.5, and local
      // distances are halved too, so t agrees in both spaces.
      const glm::vec3 ld = glm::vec3(inv * glm::vec4(dir, 0.0f));
      const glm::vec3 bmin = c->center - c->size * 0.5f, bmax = c->center + c->size * 0.5f;
      float tmin = -1e30f, tmax = 1e30f;
      bool miss = false;
      for (int k = 0; k < 3 && !miss; ++k) {
        // A ray parallel to a pair of faces would divide by about zero; it can hit only if it
        // starts between them.
        if (std::fabs(ld[k]) < 1e-12f) {
          if (lo3[k] < bmin[k] || lo3[k] > bmax[k]) miss = true;
          continue;
        }
        float t1 = (bmin[k] - lo3[k]) / ld[k], t2 = (bmax[k] - lo3[k]) / ld[k];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) miss = true;
      }
      if (miss || tmax < 0) continue;
      // A start inside the box has a negative entry, so the distance to the exit is reported.
      t = tmin >= 0 ? tmin : tmax;
    }
    if (t > maxDistance) continue;
    if (!best || t < best->distance) best = RayHit{const_cast<Object*>(&o), c, origin + dir * t, t};
  }
  return best;
}

}  // namespace eng
