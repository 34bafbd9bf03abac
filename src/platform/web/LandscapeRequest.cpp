/*
 * Grants a single request; a tap that is turned down leaves asked_ false, so later taps are still
 * tried until one passes.
 */
#include "platform/web/LandscapeRequest.h"

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace web {

bool LandscapeRequest::Tap(eng::Engine& engine, glm::vec2 at) {
  if (asked_ || !engine.hasWorld() || engine.world().sceneName() != scene_) return false;
  eng::UiSystem& ui = engine.world().ui();
  if (ui.ControlAt(eng::UiSystem::ToReference(at, engine.input().screenSize()))) return false;
  asked_ = true;
  return true;
}

}  // namespace web
