// Gather: a world's objects walked into the frame's draw lists (DrawLists.h), and the flat parts'
// boxes and lines of text, with no GL drawing: each camera's meshes (culled to its view, opaque
// apart from see-through), sprites, 3D texts and particles; each canvas's images and texts, a
// locked button greyed. Content is looked up in the content cache, which makes it at its first
// use.
#pragma once

#include <glm/glm.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Ui.h"
#include "render/ContentCache.h"
#include "render/DrawLists.h"
#include "render/Renderer.h"
#include "render/TextLayout.h"
#include "render/Viewport.h"

namespace eng {
class Camera;
class Canvas;
class MeshRenderer;
class Object;
class Particles;
class SpriteRenderer;
class Text3D;
class World;
}  // namespace eng

namespace render {

struct FrameStats;
struct Frustum;

class Gatherer {
 public:
  Gatherer(ContentCache& content, TextLayoutCache& layouts) : content_(content), layouts_(layouts) {}

  // A world seen in `vp` into `into`: its main camera's view (none: cleared to a dark colour, not
  // to `horizon`), each enabled overlay camera's by its order, and its canvases. The time it takes
  // is counted in `stats`.
  void World(eng::World& world, const Viewport& vp, glm::vec3 horizon, WorldPicture& into, FrameStats& stats);

  // Flat parts, in their projection's units: a box of one colour, and a centred line of text laid
  // out under `label` (any address that stays its own while the line is drawn).
  void AddPanel(Flat& f, glm::vec2 lo, glm::vec2 hi, glm::vec4 color);
  void AddLine(Flat& f, const void* label, const std::string& text, glm::vec2 at, float height, glm::vec4 color);
  float LineWidth(const void* label, const std::string& text, float height);  // as AddLine lays it out

  // The named image as a sprite; no name: plain white.
  const AtlasSprite& SpriteOf(std::string_view name);

  // The texts of the last world gathered as they lie on the screen, for whoever measures the layout.
  const std::vector<DrawnText>& drawn() const { return drawn_; }

 private:
  // A glyph's corners on its sheet, and where it may be sampled there.
  struct SheetGlyph {
    AtlasSprite sprite;
    glm::vec4 limits;
  };
  SheetGlyph GlyphOnSheet(const PlacedGlyph& g) const;

  void View(eng::World& world, const eng::Camera& camera, const Viewport& vp, Pass& into);
  static glm::vec4 ReachOf(const Pass& p);
  void Mesh(const eng::Object& o, const eng::MeshRenderer& mr, const Frustum& frustum);
  void Sprite(const eng::Object& o, const eng::SpriteRenderer& s);
  void Text(const eng::Object& o, const eng::Text3D& t);
  void Puffs(const eng::Object& o, const eng::Particles& ps);
  void BeginWorldRun(float depth);
  void EndWorldRun();
  // How far from the camera a point lies, for drawing see-through things far to near: along the
  // view for an orthographic camera, straight-line for a perspective one.
  float DepthOf(glm::vec3 p) const;

  void Canvases(eng::World& world, Flat& underUi, Flat& ui);
  void Ui(Flat& ui, const eng::Object& o, const glm::mat4& toCanvas, bool root, glm::vec4 tint);
  // Widens a drawn text's cover to a glyph's corners (the first glyph starts it).
  static void Cover(DrawnText& t, std::initializer_list<glm::vec2> corners, bool first);

  ContentCache& content_;
  TextLayoutCache& layouts_;
  FrameStats* stats_ = nullptr;
  // The camera being gathered, and the pass it fills.
  Pass* pass_ = nullptr;
  glm::vec3 cameraPos_{0.0f};
  glm::vec3 cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0}, cameraForward_{0, 0, 1};
  bool orthographic_ = false;
  size_t runStart_ = 0;
  float runDepth_ = 0.0f;
  // Lists kept from call to call to reuse their memory.
  std::vector<eng::Canvas*> canvases_;
  std::vector<const eng::Camera*> overlays_;
  std::vector<std::pair<float, size_t>> order_;
  std::vector<DrawnText> drawn_;  // the last world's texts
  eng::UiSizes uiSizes_;          // the least sizes the world's UI draws at
};

}  // namespace render
