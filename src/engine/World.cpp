/*
 * Owns a scene's objects and runs the components, routines and delayed calls that belong to them.
 * Destroying an object only marks it gone; its memory stays until ReleaseGone, so the loops here
 * can still ask a pointer whether its object is gone and skip it. Components, routines and delayed
 * calls draw their numbers from one rising counter, which settles ties in the order they were
 * added.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Ui.h"
#include "engine/Visual.h"

namespace eng {

// The UI system receives a world that is still being built, which works because its constructor
// only stores the address. The reserved sizes are starting room, not limits.
World::World(Engine& engine, std::string sceneName)
    : engine_(&engine),
      sceneName_(std::move(sceneName)),
      physics_(std::make_unique<PhysicsSystem>()),
      ui_(std::make_unique<UiSystem>(*this)) {
  objects_.reserve(512);
  frameList_.reserve(512);
}

World::~World() {
  DestroyAll();
  // Coroutine frames have to be destroyed by hand, and before the objects, since the locals inside
  // them may still refer to those.
  for (auto& r : routines_) r.handle.destroy();
  routines_.clear();
  delayed_.clear();
  frameList_.clear();
  pendingReady_.clear();
  // Emptied while the other members still exist, because the destructor of an attached camera
  // calls back into RemoveCamera.
  objects_.clear();
}

Object& World::Create(std::string name, Object* parent) {
  auto obj = std::make_unique<Object>(*this, std::move(name));
  obj->id_ = nextId_++;
  Object& ref = *obj;
  objects_.push_back(std::move(obj));
  // A new object has the highest id so far, so appending keeps the tag's list sorted by id, as the
  // searches in Retag need.
  tagged_[ref.tag()].push_back(&ref);
  if (parent) ref.SetParent(parent, false);
  return ref;
}

// Expects the object to carry its new tag already, with the old one passed in. Both lists stay
// sorted by id: 7 goes between 5 and 9.
void World::Retag(Object& o, const std::string& oldTag) {
  const auto byId = [](const Object* a, const Object* b) { return a->id() < b->id(); };
  if (auto it = tagged_.find(oldTag); it != tagged_.end()) {
    auto& list = it->second;
    const auto at = std::lower_bound(list.begin(), list.end(), &o, byId);
    if (at != list.end() && *at == &o) list.erase(at);
  }
  auto& list = tagged_[o.tag()];
  list.insert(std::upper_bound(list.begin(), list.end(), &o, byId), &o);
}

// The template's pose is taken as local to the parent, while the overload below places the copy in
// world space. Both set the pose after `build`, so it overrides any pose that `build` gave the
// root.
Object& World::Copy(const Template& t, Object* parent) {
  Object& root = Create(t.name + "(Clone)", parent);
  if (t.build) t.build(root);
  root.SetLocalPosition(t.position);
  root.SetLocalEuler(t.euler);
  return root;
}

Object& World::Copy(const Template& t, glm::vec3 position, glm::quat rotation, Object* parent) {
  Object& root = Create(t.name + "(Clone)", parent);
  if (t.build) t.build(root);
  root.SetPosition(position);
  root.SetRotation(rotation);
  return root;
}

// Searches in creation order, so the oldest active object wins when several share a name.
Object* World::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (!o->gone() && o->name() == name && o->active()) return o.get();
  }
  return nullptr;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  FindAllWithTag(tag, out);
  return out;
}

void World::FindAllWithTag(std::string_view tag, std::vector<Object*>& out) const {
  out.clear();
  const auto it = tagged_.find(tag);
  if (it == tagged_.end()) return;
  for (Object* o : it->second) {
    if (!o->gone() && o->active()) out.push_back(o);
  }
}

size_t World::liveObjectCount() const {
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->gone(); }));
}

Camera* World::mainCamera() const {
  for (Camera* cam : cameras_) {
    const Object& o = cam->object();
    if (cam->enabled && cam->main && !o.gone() && o.active()) return cam;
  }
  return nullptr;
}

// Joins the frame list at once, but RunFrameSteps passes the component over until RunReadySteps
// has marked it ready.
void World::Register(Component& c) {
  c.seq_ = nextSeq_++;
  if (c.needsFrames_) frameList_.push_back(&c);
  pendingReady_.push_back(&c);
}

void World::RunReadySteps() {
  while (!pendingReady_.empty()) {
    // The batch is swapped out because OnReady may create components, which then land in
    // pendingReady_ instead of the list being walked. They run in another round of this same call,
    // after the whole current batch, even if their `readyOrder` is lower.
    readyBatch_.swap(pendingReady_);
    pendingReady_.clear();
    std::stable_sort(readyBatch_.begin(), readyBatch_.end(), [](const Component* a, const Component* b) {
      return a->readyOrder != b->readyOrder ? a->readyOrder < b->readyOrder : a->seq_ < b->seq_;
    });
    for (Component* c : readyBatch_) {
      if (c->object().gone()) continue;
      c->ready_ = true;
      c->OnReady();
    }
    readyBatch_.clear();
  }
}

void World::RunFrameSteps() {
  // Goes by index and reads the size again each time, since OnFrame may add components and make
  // the list grow, which would break iterators.
  for (size_t i = 0; i < frameList_.size(); ++i) {
    Component* c = frameList_[i];
    if (!c->ready_ || !c->enabled) continue;
    const Object& o = c->object();
    if (o.gone() || !o.active()) continue;
    c->OnFrame();
  }
}

// From here the world owns the coroutine frame and destroys it once it finishes or its object is
// released.
void World::AdoptRoutine(Routine::Handle h) {
  routines_.push_back({h, &h.promise().owner->object(), nextSeq_++});
}

// A zero delay asked for by a routine still runs in the same RunRoutines call, since delayed calls
// are collected after the routines. Asked for by another delayed call, it waits for the next one.
void World::AddDelayed(Component& owner, Micros delay, std::function<void()> call) {
  delayed_.push_back({now() + delay, nextSeq_++, &owner.object(), std::move(call)});
}

Micros World::now() const {
  return engine_->clock().now;
}

void World::RunRoutines() {
  const Micros t = now();
  dueRoutines_.clear();
  for (size_t i = 0; i < routines_.size(); ++i) {
    const RoutineEntry& r = routines_[i];
    // Indexes are kept rather than references because a resumed routine may start others and make
    // the vector move. Those new ones are not in this list and wait for the next call.
    if (!r.handle.done() && !r.object->gone() && r.handle.promise().wakeAt <= t) dueRoutines_.push_back(i);
  }
  std::sort(dueRoutines_.begin(), dueRoutines_.end(), [this](size_t a, size_t b) {
    const Micros wa = routines_[a].handle.promise().wakeAt, wb = routines_[b].handle.promise().wakeAt;
    // The earliest wake time goes first even when both have passed: at 100,000 a routine due at
    // 60,000 runs before one due at 80,000.
    return wa != wb ? wa < wb : routines_[a].seq < routines_[b].seq;
  });
  for (size_t i : dueRoutines_) {
    // An earlier step may have destroyed this routine's object.
    if (routines_[i].object->gone()) continue;
    routines_[i].handle.resume();
  }
  // Finished routines give back their frames now; those of gone objects go with the release.
  auto done = std::remove_if(routines_.begin(), routines_.end(), [](RoutineEntry& r) {
    if (!r.handle.done()) return false;
    r.handle.destroy();
    return true;
  });
  routines_.erase(done, routines_.end());

  dueDelayed_.clear();
  // Due calls leave the list before any of them runs, so they can add new ones freely. The
  // partition does not keep order, which is why the due ones are sorted afterwards.
  auto keep = std::partition(delayed_.begin(), delayed_.end(), [t](const Delayed& d) { return d.due > t; });
  std::move(keep, delayed_.end(), std::back_inserter(dueDelayed_));
  delayed_.erase(keep, delayed_.end());
  std::sort(dueDelayed_.begin(), dueDelayed_.end(),
            [](const Delayed& a, const Delayed& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  for (Delayed& d : dueDelayed_) {
    if (!d.object->gone()) d.call();
  }
  dueDelayed_.clear();
}

// Must not run inside the frame or routine loops, whose indexes would shift. Whatever points at an
// object is dropped first and the objects last, because each test here reads through those
// pointers.
void World::ReleaseGone() {
  if (!anyGone_) return;
  anyGone_ = false;
  auto goneRoutine = std::remove_if(routines_.begin(), routines_.end(), [](RoutineEntry& r) {
    if (!r.object->gone()) return false;
    r.handle.destroy();
    return true;
  });
  routines_.erase(goneRoutine, routines_.end());
  std::erase_if(delayed_, [](const Delayed& d) { return d.object->gone(); });
  std::erase_if(frameList_, [](const Component* c) { return c->object().gone(); });
  std::erase_if(pendingReady_, [](const Component* c) { return c->object().gone(); });
  for (const auto& o : objects_) {
    // Only a parent that stays needs its child list mended; one that is gone takes its list along.
    if (o->gone() && o->parent_ && !o->parent_->gone()) {
      auto& siblings = o->parent_->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), o.get()), siblings.end());
    }
  }
  for (auto& [tag, list] : tagged_) std::erase_if(list, [](const Object* o) { return o->gone(); });
  std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->gone(); });
}

// Roots are marked first, then anything still unmarked, so nothing is left to outlive the release.
void World::DestroyAll() {
  for (const auto& o : objects_) {
    if (!o->gone() && !o->parent_) o->MarkGone();
  }
  for (const auto& o : objects_) {
    if (!o->gone()) o->MarkGone();
  }
  ReleaseGone();
}

}  // namespace eng
