// Renderer: draws whatever scene the engine holds, from its components alone: the main camera's
// view of the sky, the lit meshes (opaque first, then see-through ones back to front with sprites,
// 3D text labels and particles), then each overlay camera's layers over it, then the UI canvases
// in order over the 1920 x 1080 reference (a locked button greyed).
// It knows no window and opens no file: the front end makes a GL 3.3 core (or ES 3.0) context
// current, hands in the font's bytes and the game's content list, and says where the picture goes.
// Content is built by the content makers by name, once; the list says what there is to make ahead
// and how each image is used. The renderer names no content but its own parts (ContentCache.h).
//
// The order of a picture: sky gradient and fog, meshes by name, lit (or self-lit, by the material's
// emissive) and back-face culled, transparent ones back to front; sprites, particles (blended as
// their blend says), 3D text; then the canvases that are part of the view (underOverlays); then each
// overlay camera's layers over them; then the other canvases in order, all UI and glyphs from one
// atlas, so a canvas is one draw call; then what shares the screen with the game (DrawFlatPicture:
// the test SDK's banner strip and covering card), the pointer and a notice (DrawNotice). The picture
// stays opaque (alpha is cleared to 1 and never written), a multisample resolve uses its target's
// colour format (a canvas may have no alpha), and a software rasteriser is told by the device name
// the front end hands in (RendererSetup::deviceName; a browser masks it) or the context's own.
// Shaders are GLSL 3.30, rewritten to GLSL ES 3.00 for the web (Shader.h).
//
// What keeps frames cheap:
//   - Render scale (SetRenderScale, 0.25 to 1; the command line's --render-scale, the page's
//     ?render-scale): the 3D view is drawn into a picture of its own at that part of the viewport's
//     pixels, sampling one mipmap level (with a level bias, so textures keep their full-size detail),
//     and stretched over the viewport; the canvases and text are then drawn at full resolution over
//     it. The default is half on a software rasteriser (llvmpipe, softpipe, SwiftShader), full
//     elsewhere; screenshots are taken at full scale unless the scale is given, so they are the same
//     pixels as before the option existed. Unless chosen by hand, the window and the page follow
//     ScaleGovernor.h.
//   - Only what a world does not draw is cleared: with one world in the picture only the bars round
//     its viewport are cleared first (the world clears its viewport, or the reduced view's stretch
//     covers it, alpha too), and an overlay camera clears depth and draws only where its things can
//     reach (Pass::reach, their bounds on the viewport: the dashboard's strip). What the interface
//     hides of the reduced view is not drawn: each upright canvas image of an opaque sprite
//     (AtlasSprite::opaque) at full alpha marks its rectangle, two of the reduced view's pixels inside
//     its edges (the stretch blends neighbours), in the view's depth buffer nearer than the world
//     before the world is drawn, so the world's pixels there fail the depth test unshaded
//     (FrameStats::coveredPixels). The picture is the same pixels.
//   - Texts are laid out once (TextLayoutCache, TextLayout.h) until a label's font, text, size,
//     alignment or box width changes; labels not drawn in a frame are forgotten.
//   - Gathering tells component types apart with Component::Is<T>() (one compare), not type
//     information.
//   - Textures and atlas sheets get immutable storage for all their levels at once (glTexStorage2D,
//     where the driver has it), so the driver holds no level-by-level copy; the font's CPU atlas is
//     freed once uploaded.
//   - The picture is gathered, then drawn (DrawLists.h): BeginFrame and the draw calls only fill
//     lists, EndFrame draws them. With KeepUnchangedPictures (a window) EndFrame sums the picture up
//     in a PictureKey (PictureKey.h, FrameKey.h) and, when it is the key of the picture on screen,
//     draws nothing and returns false, so the front end swaps no buffers; PictureLost (the window's
//     refresh event) and any change of size draw again. Game time and the step are untouched: only
//     drawing is skipped. Offscreen pictures (screenshots, tests) and the browser draw every frame.
//   - The mesh shader has three looks (shaders::kMeshLooks): plain, water (the normal map and the
//     sky's reflection, only for a material with a normal map) and mask (depth only, no lighting),
//     so a software rasteriser runs the sea's work only for the sea.
//   - Depth is always cleared with the stencil (kDepthClear): a depth buffer that shares its words
//     with an unused stencil is then one fill, not a masked write per pixel.
//   - FrameStats tell the whole submission (cpuSeconds) from the walk of the scene (gatherSeconds).
#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/Font.h"
#include "assets/Prebuild.h"
#include "engine/ContentList.h"
#include "render/Viewport.h"

namespace eng {
class Engine;
class Log;
class Object;
class World;
struct FlatPicture;
}  // namespace eng

namespace render {

struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;
  int meshes = 0;   // mesh renderers drawn
  int quads = 0;    // sprites, glyphs and particles in the world
  int uiQuads = 0;  // images and glyphs of the canvases
  int uiDrawCalls = 0;
  int coveredPixels = 0;       // of a reduced 3D view, hidden under the interface and not drawn
  double cpuSeconds = 0.0;     // time the frame's calls spent on this thread (submission, not the GPU's work)
  double gatherSeconds = 0.0;  // of which walking the scene and filling vertex lists, without GL calls
  bool kept = false;           // the picture would have looked the same: not drawn (KeepUnchangedPictures)
};

// The look of the world: a sun and two ambient colours, and fog toward the sky's horizon colour.
struct Lighting {
  glm::vec3 sunDirection = glm::normalize(glm::vec3(0.35f, 0.8f, -0.5f));  // toward the sun
  glm::vec3 sunColor{1.0f, 0.95f, 0.86f};
  glm::vec3 skyAmbient{0.42f, 0.5f, 0.62f};
  glm::vec3 groundAmbient{0.2f, 0.22f, 0.25f};
  float fogDensity = 0.015f;  // fog reaches 90% at about 100 units
};

// What the front end hands the renderer at its start.
struct RendererSetup {
  assets::FontFile font;  // the texts' TrueType face; unreadable or damaged: texts are left out
  // The game's content (game::Content()), made ahead of its first use in this order. Empty:
  // everything is made at its first use.
  eng::ContentList content;
  // Threads that paint the list's images ahead of their first use. 0 (always so in a build
  // without threads): each image is painted on the drawing thread when first drawn or by Preload.
  unsigned painters = assets::DefaultWorkers(4);
  // The graphics device's name where the context's own is masked (a browser's WebGL says only its
  // own name): it tells a software rasteriser apart. Empty: the context's renderer string.
  std::string deviceName;
};

// A text as the last DrawWorld laid it out on the screen: a canvas's label, or a 3D text an
// orthographic camera shows (an instrument's name). Reference pixels, origin bottom left.
struct DrawnText {
  const eng::Object* object = nullptr;
  std::string_view text;         // the label's own, valid while it is not changed
  glm::vec2 lo{0.0f}, hi{0.0f};  // what its glyphs cover
  float lineHeight = 0.0f;       // ascent to descent, as drawn
};

// Whether a graphics device's name is that of a software rasteriser, which pays for every sample
// in time and memory.
bool IsSoftwareRasterizer(std::string_view deviceName);

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles the shaders and bakes the font; needs a current context. False (and the reason in the
  // log) if the shaders do not build; a missing font is one log line and no texts.
  [[nodiscard]] bool Init(RendererSetup setup, eng::Log* log = nullptr);
  void Shutdown();  // frees the GL objects while the context still exists

  // Starts a picture of `size` pixels that EndFrame puts into `framebuffer` (0: the window's),
  // cleared to black (the letterbox bars). With `samples` > 0 it is drawn multisampled and resolved
  // at the end (into a target with or without alpha); -1 chooses 4 on graphics hardware and none
  // on a software rasteriser, which pays for every sample in time and memory. The picture is
  // opaque: every pixel's alpha stays 1, whatever is drawn, so a page shows it as it is. The calls
  // up to EndFrame say what the picture holds; EndFrame draws it.
  void BeginFrame(glm::ivec2 size, unsigned framebuffer = 0, int samples = -1);
  // Everything the engine shows, into a viewport of the picture: the running scene and, over it,
  // what shares the screen with it (the engine's guest: its strip, then its cover). What every
  // drawing front end draws each frame.
  void DrawFrame(eng::Engine& engine, const Viewport& viewport);
  // Draws the scene into a viewport of the picture.
  void DrawWorld(eng::World& world, const Viewport& viewport);
  // A ring at a viewport point: the gamepad's pointer.
  void DrawPointer(glm::vec2 at, const Viewport& viewport);
  // A short line on a dark strip over the picture, for what the front end has to say (where F9
  // kept the game).
  void DrawNotice(const std::string& text, const Viewport& viewport);
  // Flat shapes over everything drawn so far, in the viewport's pixels (origin at the bottom left):
  // the boxes, then the lines of text over them. Nothing for an empty picture.
  void DrawFlatPicture(const eng::FlatPicture& picture, const Viewport& viewport);
  // Draws the picture; false when it was not drawn because it would have looked the same as the
  // one on screen (only while KeepUnchangedPictures is on): the front end then shows nothing new.
  bool EndFrame();

  // For a window that keeps its picture on screen until it is given another: a frame whose
  // picture would look the same as the last one drawn is not drawn, and a slowly drifting texture
  // (the sea's scroll) is drawn again once it has moved far enough to show (see PictureKey).
  void KeepUnchangedPictures(bool keep);
  // The picture on screen is gone (the window was uncovered or resized): the next frame draws.
  void PictureLost();

  bool softwareRasterizer() const;

  // The 3D view can be drawn at a fraction of the picture's resolution and scaled up, the user
  // interface and text staying sharp over it: a software rasteriser pays for every pixel. 0 (the
  // default) means half on a software rasteriser and full elsewhere; values are kept within
  // [kMinRenderScale, 1].
  static constexpr float kMinRenderScale = 0.25f;
  void SetRenderScale(float scale);
  float renderScale() const;  // the scale frames are drawn at

  // Builds content ahead of its first use for about `budgetSeconds` (at least one thing a call);
  // true when all is built.
  bool Preload(double budgetSeconds);

  const FrameStats& stats() const { return stats_; }
  const std::vector<DrawnText>& drawnTexts() const;
  Lighting& lighting() { return lighting_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FrameStats stats_;
  Lighting lighting_;
};

}  // namespace render
