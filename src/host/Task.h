// Task: a coroutine that plays frames (a script, the built-in player) and may await others of its
// kind. It starts when awaited (or when its driver first resumes it); a task awaited inside another
// hands control back to it when done, without growing the stack, so a player that decides ten
// thousand times in a row runs in constant stack whether its frames suspend or not. The value a
// task gives (`co_return`) comes back from `co_await`.
#pragma once

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/CoroutineSupport.h"

namespace host {

template <typename T = void>
class Task;

namespace task_detail {

struct PromiseBase {
  eng::co::coroutine_handle<> continuation;  // the task awaiting this one; none for the driver's

  eng::co::suspend_always initial_suspend() noexcept { return {}; }
  struct Final {
    bool await_ready() noexcept { return false; }
    template <typename P>
    eng::co::coroutine_handle<> await_suspend(eng::co::coroutine_handle<P> done) noexcept {
      const eng::co::coroutine_handle<> next = done.promise().continuation;
      return next ? next : eng::co::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  Final final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { std::terminate(); }  // nothing a frame runs throws
};

template <typename T>
struct Promise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  void return_value(T v) { value = std::move(v); }
};

template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
};

}  // namespace task_detail

template <typename T>
class Task {
 public:
  using promise_type = task_detail::Promise<T>;
  using Handle = eng::co::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();  // a task left waiting for a frame ends where it stands
  }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  // Awaited by another task: runs now, and the awaiting task goes on when it is done.
  bool await_ready() const noexcept { return false; }
  eng::co::coroutine_handle<> await_suspend(eng::co::coroutine_handle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    return handle_;
  }
  T await_resume() {
    if constexpr (!std::is_void_v<T>) return std::move(*handle_.promise().value);
  }

  // A finished task's value.
  T Result() {
    if constexpr (!std::is_void_v<T>) return std::move(*handle_.promise().value);
  }

 private:
  Handle handle_;
};

namespace task_detail {

template <typename T>
Task<T> Promise<T>::get_return_object() noexcept {
  return Task<T>(Task<T>::Handle::from_promise(*this));
}

inline Task<void> Promise<void>::get_return_object() noexcept {
  return Task<void>(Task<void>::Handle::from_promise(*this));
}

}  // namespace task_detail

}  // namespace host
