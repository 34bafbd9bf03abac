// Browser front end: WebGL 2 through the renderer's OpenGL ES path, Web Audio (WebAudio.h), the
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
//
// The page stands on host::Host: a WebGL 2 context without alpha or the browser's antialiasing
// (the renderer multisamples itself), the canvas at the device's pixel ratio with the picture
// letterboxed in it, one host frame per animation frame (emscripten_request_animation_frame_loop), the sound
// device opened at the first tap, the page as the game's eng::Display. A hidden page pauses the
// frames and the sound and lets go of every key and finger; an upright page (taller than wide) is
// covered by the "turn your phone" picture and the game waits under it the same way, its frames
// still called to see the turn. The 3D view's scale follows render::ScaleGovernor unless the
// address chooses one. The first gamepad in the standard mapping is read each frame into WebInput.
// The game is recorded from before its first scene (host::Recording, in memory); F9 or the page's
// "Save game" button (in a bar beside or above the picture where one is wide enough, else in the
// picture's top-left corner, which no control uses) hands it to page::SaveFile. The address's
// options are read by WebMain.cpp (its head lists them).
//
// The page's console may ask (the browser tests and bench/web.mjs do): artillero_status (the
// scene, game time, frame figures, render scale and who chose it, view and canvas pixels, sound,
// whether the page is upright, the landscape lock, recordingBytes: -1 with ?record=0, the
// settings), artillero_reset_figures, artillero_object(name) (where a finger touches a control, in
// CSS pixels), artillero_control_at(x, y) (the control a finger would work at a CSS point),
// artillero_layout() (every text the last picture drew and every control's touch area:
// render/ShownLayout.h), artillero_tagged(tag), artillero_count_tagged(tag) and
// artillero_save_recording.
//
// Built for size: see the head of this folder's CMakeLists.txt.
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
namespace host {
class FrameSource;
}

namespace web {

struct WebSetup {
  std::string scene;            // the first scene
  std::string tiltSetting;      // the settings key that is not 0 while the game aims by tilt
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
  // What plays, pulled once a frame (a recording played back); none: the player, through the page.
  host::FrameSource* source = nullptr;
  std::function<void()> sourceEnded;  // the source has no more frames: the page's frames stop
  eng::DigestOf digest;               // the state's digest the recording holds once a second
};

// Opens the canvas's WebGL 2 context and the renderer and starts the frames; returns at once (0)
// while the browser goes on calling them, or 1 (the reason in the log and on the page) when there
// is nothing to draw with. The engine lives as long as the page.
int Run(eng::Engine& engine, WebSetup setup);

}  // namespace web
