// Desktop front end: a GLFW window with an OpenGL 3.3 core context, OpenAL sound, and the mouse,
// keyboard and gamepad standing in for the phone's touch screen, tilt and back button.
//
//   mouse            a touch: UI controls, the joystick knob, taps on bombs and torpedoes
//   arrows / WASD    move the joystick knob, which stays where they leave it; C centres it
//   left stick       the joystick knob, springing back
//   Space            fire, held (right trigger, A)
//   T / Enter        torpedo (left trigger, X)
//   Escape           the settings during play, else the back button (Start, Back)
//   mouse position   tilt, in tilt mode (right stick)
//   D-pad + Y        the gamepad's pointer and its touch
//   F9               keep this game as a recording (where the command line says)
//   F11              fullscreen (the game's settings can ask for it too, through eng::Display)
//
// The window is its own input (an eng::FrameInput: the mouse is touch 0 in viewport pixels, the
// keys and the gamepad through frontend::InputMapper, as in a browser) and stands on host::Host
// for the renderer, the sound, the preload and the figures. Its loop is a `while` over the window:
// each frame's input and time come from RunOptions::source when one is given, the picture is
// letterboxed to 16:9 in whatever size the window has (render::Letterbox). A frame of wall time is
// paced by the frame limiter (engine/FrameLimiter.h), because many virtual displays and some
// compositors return from the buffer swap at once; a frame of fixed game time (a script's, a
// replay's, the built-in player's) is kept to the wall clock instead, so `--autoplay` without
// `--headless` plays in the window at the clock's pace with the headless run's log lines. The
// window is the game's display (fullscreen from the settings, F11 or `--fullscreen`); it keeps
// unchanged pictures, and its refresh event tells the renderer the picture on screen is lost.
// No sound device means silence and one log line (frontend::AlAudio).
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ContentList.h"
#include "platform/common/Controls.h"

namespace eng {
class Engine;
class FrameInput;
}  // namespace eng
namespace host {
class FrameSource;
}  // namespace host

namespace desktop {

struct RunOptions {
  std::string screenshotPath;  // non-empty: draw the frame at `at` seconds of game time into it and exit
  double at = 1.0;
  glm::ivec2 screenshotSize{1280, 720};  // the picture's pixels (see Picture.h)
  glm::ivec2 windowSize{1280, 720};
  bool stats = false;      // print frame timings, draw calls and memory at exit
  double quitAfter = 0.0;  // > 0: close after that many seconds of game time
  double frameStep = 0.0;  // > 0: fixed game time per frame instead of the wall clock
  // Frames a second drawn at most: below 0 the display's rate (60 when it does not say), 0 no
  // limit. The frame limiter sleeps where the buffer swap does not wait for the display.
  double fps = -1.0;
  // Of the 3D view's resolution (see render::Renderer::SetRenderScale); 0: chosen from the frame
  // times in the window (render::ScaleGovernor), full size in screenshots.
  float renderScale = 0.0f;
  bool fullscreen = false;  // start on the whole primary monitor
  // The game's content (game::Content()), which the renderer and the sound driver make ahead of
  // its first use.
  eng::ContentList content;
  frontend::Controls controls;
  // What plays, pulled once a frame (a script, a replay, the built-in player, the player through
  // the window's own input). None: the player plays, frames of wall time, until the window closes.
  // A frame of a fixed time (a script's, a replay's) keeps to the wall clock.
  host::FrameSource* source = nullptr;
  // F9: keep this game as a recording; what it returns is shown on the picture for five seconds
  // (render::Renderer::DrawNotice).
  std::function<std::string()> keep;
};

// Exit codes: 0 done, 1 failure (scene, screenshot file), 3 no display or no OpenGL 3.3.
int Run(eng::Engine& engine, const std::string& scene, const RunOptions& options);
// The options the environment asks for: ARTILLERO_STATS=1 turns the statistics on and
// ARTILLERO_QUIT_AFTER=SECONDS closes the window after that much game time.
RunOptions OptionsFromEnvironment();

// Big blocks of memory (images being painted, pixel copies on their way to the GPU) go back to
// the system as soon as they are freed. Left to itself the C library raises its bound for such
// blocks after the first one is freed and keeps every later one in its heaps: some tens of
// megabytes after start-up. Run does this itself; other drawing programs call it first.
void ReturnBigBlocks();

// GLFW's number for a key named by its standard code (see the key table in platform/common/Controls.h): letters,
// digits, function keys and the named keys; GLFW_KEY_UNKNOWN (-1) for any other.
int GlfwKeyOf(std::string_view code);

// The line printed when there is nowhere to open a window.
inline constexpr const char* kNoDisplayMessage =
    "artillero: no display found; try 'artillero --headless' (or run under xvfb-run)";
// The same for a picture, which needs no display.
inline constexpr const char* kNoDisplayForPictureMessage =
    "artillero: no display found; 'artillero --headless --screenshot FILE' draws the picture without one";

}  // namespace desktop
