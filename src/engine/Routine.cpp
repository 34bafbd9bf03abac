/*
 * Hands each new coroutine to its owner's world and sets the game time its wait ends.
 */
#include "engine/Routine.h"

#include "engine/World.h"

namespace eng {

Routine Routine::promise_type::get_return_object() {
  owner->world().AdoptRoutine(Handle::from_promise(*this));
  return Routine();
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wakeAt = p.owner->world().now() + micros;
}

}  // namespace eng
