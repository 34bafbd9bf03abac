// Picture: a game's frames up to a moment of game time, and that moment drawn offscreen into a
// PNG (`--screenshot FILE --at S`, `--size WxH`). The same drawing on whatever OpenGL context the
// front end made current: the window's hidden one, or one without any display (EglContext), so a
// picture taken headless has the same pixels as one taken with a window at the same size.
#pragma once

#include <string>

#include "platform/desktop/DesktopApp.h"

namespace eng {
class Engine;
}  // namespace eng

namespace desktop {

// With a current context: loads `scene`, runs the frames (pulled from `o.source`, which may give
// the picture's own input, no key held and no sound, its place) at 1/60 s unless they bring their
// own time, draws the
// frame at `o.at` (or the last one, when the frames end first) at `o.screenshotSize` and writes
// it to `o.screenshotPath`. `choseThreads`: ChooseRasterizerThreads set the software
// rasteriser's threads before the context was made. 0: written; 1: the renderer, the scene or
// the file failed.
int DrawPicture(eng::Engine& engine, const std::string& scene, const RunOptions& o, bool choseThreads);

// The same without any display or window system (EglContext). 2, with the reasons EGL gave, when no
// context can be made.
int RunHeadlessPicture(eng::Engine& engine, const std::string& scene, const RunOptions& o);

}  // namespace desktop
