// The template of a front end: every function a new driver writes, each a stub that says what it
// is for and writes, once, that it is not available on this target. To make a front end, copy
// TemplateDriver.h and TemplateDriver.cpp to src/platform/<name>/, rename the namespace, fill the
// stubs and add an entry to the command line's table of front ends (app/FrontEnds.h) with its
// driver (app/main.cpp). The trace driver (platform/trace) is one made so; both are built, so the
// contract below is the build's, not only a page's.
//
// What a front end does not write: the game (host::MakeGame makes the engine with the game
// registered, from the start it hands in: seed, advertising, storage), what plays (a
// host::FrameSource, pulled once a frame: the player's own input, a script, a replay, the built-in
// player) and, for a front end that draws, the renderer, the sound driver, the preload and the
// frame figures (host::Host, given the driver's current context).
#pragma once

#include <memory>
#include <string>

namespace eng {
class Engine;
class SettingsStorage;
}  // namespace eng
namespace host {
class FrameSource;
}  // namespace host

namespace frontend_template {

// Where the settings are kept, handed in before the engine exists (host::GameStart::settings).
// The stub keeps none: the engine keeps them in memory.
std::unique_ptr<eng::SettingsStorage> OpenStorage();

struct Setup {
  std::string scene;                    // the first scene
  host::FrameSource* source = nullptr;  // what plays; none: the driver's own input
  double frameTime = 1.0 / 60.0;        // the frame time when neither the source nor a clock gives one
};

// The driver's life: it starts (a window, a context), loads the scene, ticks its loop until the
// source has no more frames or the game quits, and stops. 0: it ran; 1: the scene did not load.
int Run(eng::Engine& engine, const Setup& setup);

}  // namespace frontend_template
