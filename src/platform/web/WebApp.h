// Browser front end: WebGL 2 through the renderer's OpenGL ES path, Emscripten's OpenAL, the
// browser's touch, mouse, keyboard and motion events, and the page's life cycle. The browser calls
// one shared frame (eng::RunFrame) from each animation frame; nothing here waits.
//
//   touch          a finger each: controls, the joystick knob, taps on bombs and torpedoes
//   mouse, keys    as on the desktop (the key table of platform/common/Controls.h)
//   tilt           the phone's motion readings (the mouse's place where there are none)
//   first tap      sound starts; on the title scene, away from any control, the full screen and
//                  the landscape lock are asked for
//   page hidden    the frames and the sound stop (the settings are written at every change);
//                  on return the clock goes on from where it stood
//   F9, the link   the game so far is saved as recording-<date>-<time>.txt, for the desktop's
//                  `artillero --replay FILE`
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/ContentList.h"
#include "engine/Digest.h"
#include "platform/common/Controls.h"

namespace eng {
class Engine;
}

namespace web {

struct WebSetup {
  std::string scene;            // the first scene
  std::string tiltSetting;      // the settings key that is not 0 while the game aims by tilt
  std::string settingsFolder;   // where the settings store keeps its file; mirrored to the browser
  frontend::Controls controls;  // what the keys press, by object name
  int samples = -1;             // multisampling of the picture; -1: the renderer chooses
  // Of the 3D view's resolution (render::Renderer::SetRenderScale); 0: chosen from the frame
  // times (render::ScaleGovernor).
  float renderScale = 0.0f;
  // The game's content (game::Content()), which the renderer and the sound driver make ahead of
  // its first use.
  eng::ContentList content;
  bool verbose = false;  // the page's own remarks on the console too, not only its warnings
  // The game is recorded from its first frame, in memory, for the player to save (F9, the page's
  // link); these are what a replay starts from, as the engine was made.
  bool record = true;
  uint64_t seed = 1;
  std::string ads = "none";          // "none" or "test", as the engine's advertising SDK
  std::function<void()> afterFrame;  // after each frame's step and picture (the page's own lines)
  eng::DigestOf digest;              // the state's digest the recording holds once a second
};

// Opens the canvas's WebGL 2 context and the renderer and starts the frames; returns at once (0)
// while the browser goes on calling them, or 1 (the reason in the log and on the page) when there
// is nothing to draw with. The engine lives as long as the page.
int Run(eng::Engine& engine, WebSetup setup);

}  // namespace web
