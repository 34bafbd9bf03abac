// Timed routines: coroutines owned by a component. Calling a routine runs its first step at once
// (inside the call); `co_await Wait(s)` pauses it for s seconds of game time; the world resumes it
// in the first frame in which the wait has elapsed. A routine ends with its owner's object; its
// owner never stops it.
//
//   eng::Routine Retardo() {          // a member of a component
//     co_await eng::Wait(1.5f);
//     ...
//   }
//
// Routines are resumed in the frame's fifth step (Engine::Step), by wake time, then start order;
// one-time delayed calls (Component::Later) follow them.
#pragma once

#include <concepts>
#include <exception>

#include "engine/CoroutineSupport.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace eng {

class Routine {
 public:
  struct promise_type {
    // The owner is the component whose member the routine is (or the first argument).
    template <class Self, class... Args>
    requires std::derived_from<std::remove_cvref_t<Self>, Component> promise_type(Self& self, Args&&...)
        : owner(&self) {}

    Routine get_return_object();
    co::suspend_never initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }

    Component* owner;
    Micros wakeAt = 0;
  };
  using Handle = co::coroutine_handle<promise_type>;

  // The world owns the coroutine; the returned value carries nothing and may be dropped.
  Routine() = default;
};

// Awaitable pause of a routine, in seconds of game time.
struct Wait {
  explicit Wait(double seconds) : micros(ToMicros(seconds)) {}
  Micros micros;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace eng
