// World: the running scene. Owns its objects and runs the per-scene steps of the frame: creation
// steps, per-frame steps, timed routines and delayed calls, and the release of destroyed objects.
// Physics and UI routing live in their own systems, owned here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"

namespace eng {

class Camera;
class PhysicsSystem;
class UiSystem;

class World {
 public:
  World(Engine& engine, std::string sceneName);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return *engine_; }
  const std::string& sceneName() const { return sceneName_; }
  PhysicsSystem& physics() const { return *physics_; }
  UiSystem& ui() const { return *ui_; }

  // Objects
  Object& Create(std::string name, Object* parent = nullptr);
  Object& Copy(const Template& t, Object* parent = nullptr);  // at the template's own pose
  Object& Copy(const Template& t, glm::vec3 position, glm::quat rotation, Object* parent = nullptr);
  Object* Find(std::string_view name) const;                        // an active object with that name
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;  // active objects with that tag
  void FindAllWithTag(std::string_view tag, std::vector<Object*>& out) const;
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
  size_t liveObjectCount() const;
  template <class T>
  T* FindComponent() const;  // first live component of that type, active or not

  Camera* mainCamera() const;
  const std::vector<Camera*>& cameras() const { return cameras_; }
  void AddCamera(Camera* c) { cameras_.push_back(c); }
  void RemoveCamera(Camera* c) { std::erase(cameras_, c); }

  // Frame steps, called by the engine in the frame's order.
  void RunReadySteps();
  void RunFrameSteps();
  void RunRoutines();
  void ReleaseGone();
  void DestroyAll();  // at a scene change

  // Used by components and routines.
  void AdoptRoutine(Routine::Handle h);
  void AddDelayed(Component& owner, Micros delay, std::function<void()> call);
  Micros now() const;
  size_t runningRoutines() const { return routines_.size(); }

 private:
  friend class Object;
  void Register(Component& c);
  void NoteGone() { anyGone_ = true; }
  // Counts changes of any object's active flag or parent, so each object keeps whether it is
  // active (its own flag and all its parents') until the next change.
  void ActivityChanged() { ++activity_; }
  void Retag(Object& o, const std::string& oldTag);

  struct TagHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  struct RoutineEntry {
    Routine::Handle handle;
    Object* object;
    uint64_t seq;
  };
  struct Delayed {
    Micros due;
    uint64_t seq;
    Object* object;
    std::function<void()> call;
  };

  Engine* engine_;
  std::string sceneName_;
  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<UiSystem> ui_;
  std::vector<std::unique_ptr<Object>> objects_;
  // The objects of each tag in creation order, so finding by tag looks only at those.
  std::unordered_map<std::string, std::vector<Object*>, TagHash, std::equal_to<>> tagged_;
  std::vector<Component*> frameList_;
  std::vector<Camera*> cameras_;
  std::vector<Component*> pendingReady_;
  std::vector<Component*> readyBatch_;
  std::vector<RoutineEntry> routines_;
  std::vector<size_t> dueRoutines_;
  std::vector<Delayed> delayed_;
  std::vector<Delayed> dueDelayed_;
  uint64_t nextId_ = 1;
  uint64_t nextSeq_ = 1;
  uint64_t activity_ = 1;
  bool anyGone_ = false;
};

template <class T>
T* World::FindComponent() const {
  for (const auto& o : objects_) {
    if (o->gone()) continue;
    if (T* t = o->template Get<T>()) return t;
  }
  return nullptr;
}

}  // namespace eng
