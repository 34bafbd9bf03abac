// Ref: a reference to a scene object or one of its components that reads as empty once the
// object is gone, so a component never follows a dangling pointer to a destroyed enemy.
#pragma once

#include <memory>

namespace eng {

// Shared by an object and every Ref to it; `alive` drops the moment the object is destroyed.
struct Liveness {
  bool alive = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* ptr, const std::shared_ptr<Liveness>& life) : ptr_(ptr), life_(life), raw_(life.get()) {}
  // Any T that is a scene object or component converts through its owner's liveness.
  Ref(T* ptr);
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : ptr_(other.ptr_), life_(other.life_), raw_(other.raw_) {}

  T* get() const { return (ptr_ && !life_.expired() && raw_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { *this = Ref(); }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::weak_ptr<Liveness> life_;
  Liveness* raw_ = nullptr;
};

}  // namespace eng
