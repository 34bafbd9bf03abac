// Task: a coroutine that plays frames (a script, the built-in player) and may await others of its
// kind. It starts when awaited (or when Resume first runs it); a task awaited inside another hands
// control back to it when done. Tasks are run through Resume, a trampoline: a task awaited and a
// task done hand the next one to it instead of resuming it themselves, so a player that decides ten
// thousand times in a row runs in constant stack whether its frames suspend or not, and no tail
// call is needed (WebAssembly has none without an extension). The value a task gives (`co_return`)
// comes back from `co_await`.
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

// The task Resume runs next; none: the tasks wait (for a frame) or are done.
inline eng::co::coroutine_handle<> next;

struct PromiseBase {
  eng::co::coroutine_handle<> continuation;  // the task awaiting this one; none for the driver's

  eng::co::suspend_always initial_suspend() noexcept { return {}; }
  struct Final {
    bool await_ready() noexcept { return false; }
    template <typename P>
    void await_suspend(eng::co::coroutine_handle<P> done) noexcept {
      next = done.promise().continuation;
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
  void await_suspend(eng::co::coroutine_handle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    task_detail::next = handle_;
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

// Runs `start` and every task it hands on to, until they wait for a frame or are done.
inline void Resume(eng::co::coroutine_handle<> start) {
  const eng::co::coroutine_handle<> outer = std::exchange(task_detail::next, start);
  while (task_detail::next) std::exchange(task_detail::next, {}).resume();
  task_detail::next = outer;
}

}  // namespace host
