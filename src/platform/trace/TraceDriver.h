// The trace driver: a front end made from the template (platform/template/TemplateDriver.h) that
// draws nothing and plays no sound, and writes, after each frame, which objects came into the
// world and which went: "[12.350 741] + 57 Aviones(Clone)", "- 57 Aviones(Clone)", and
// "world 2 juego" when a scene load makes a new world (the engine's world serial: object ids start
// at 1 in every world). A tool to see a game's objects come and go, and the proof that a front end
// written from the template plays the game as the others do.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Engine;
}  // namespace eng
namespace host {
class FrameSource;
}  // namespace host

namespace trace {

struct Setup {
  std::string scene;                               // the first scene
  host::FrameSource* source = nullptr;             // what plays (the driver has no input of its own)
  double frameTime = 1.0 / 60.0;                   // for frames the source does not time
  std::function<void(std::string_view line)> out;  // where the trace goes (required)
};

// Loads the scene and plays the source's frames to their end. 0: it ran; 1: the scene did not
// load, or there is nothing to play.
int Run(eng::Engine& engine, const Setup& setup);

}  // namespace trace
