// DrawLists: a frame's picture as the renderer gathers it before drawing any of it: per world, the
// main camera's pass, the canvases drawn under the overlay cameras' views, each overlay camera's
// pass and the other canvases; flat parts in viewport pixels (what shares the screen with the game,
// the pointer, a notice). Gathering (Gather.h) fills these lists, the picture key (FrameKey.h) sums
// them up, the GL drawing (GlDraw.h) draws them. The lists are kept from frame to frame to reuse
// their memory.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cstddef>
#include <vector>

#include "render/ContentCache.h"
#include "render/Gl.h"
#include "render/Viewport.h"

namespace render {

// The mesh program a material is drawn with: one build of the mesh shader each, in the order of
// shaders::kMeshLooks. A normal map makes water; a mask writes depth alone.
enum MeshLook { kPlain, kWater, kMask, kMeshLooks };

struct QuadVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
  glm::vec4 limits;  // where on its sheet the quad may be sampled: lowest u and v, highest u and v
};
static_assert(sizeof(QuadVertex) == 13 * sizeof(float), "hashed as bytes: no padding");
// A quad that may sample anywhere: a sprite's padding round it is a copy of its edge.
inline constexpr glm::vec4 kAnywhere{0.0f, 0.0f, 1.0f, 1.0f};

// A run of quads drawn with one texture and one blending.
struct QuadRun {
  GLuint texture;
  bool additive;
  int first;  // quad index
  int count;
};

// A mesh as it is drawn: everything its draw call takes, copied from its material.
struct MeshItem {
  const GpuMesh* mesh;
  GLuint texture;
  GLuint normalMap;
  glm::mat4 model;
  glm::vec4 color;
  glm::vec4 uvMain;  // tiling, offset
  glm::vec4 uvBump;
  glm::vec2 texels;  // the texture's size, and the normal map's: how far an offset moves them
  glm::vec2 bumpTexels;
  float emissive;
  float depth;
  bool mask;  // depth only, drawn before the rest
  MeshLook look;
};

// Something see-through, drawn back to front: a mesh or a run of quads.
struct Translucent {
  float depth;
  bool isMesh;
  int index;
};

// One camera's view of the world, gathered before any of it is drawn.
struct Pass {
  glm::mat4 viewProj{1.0f};
  glm::vec3 cameraPos{0.0f};
  // Where on the viewport what was gathered can show, in normalised device coordinates (lowest x
  // and y, highest x and y): an overlay's view clears and draws only there.
  glm::vec4 reach{-1.0f, -1.0f, 1.0f, 1.0f};
  std::vector<MeshItem> opaque, translucentMeshes;
  std::vector<Translucent> translucent;
  std::vector<QuadVertex> quadVerts;
  std::vector<QuadRun> quadRuns;

  void Clear() {
    opaque.clear();
    translucentMeshes.clear();
    translucent.clear();
    quadVerts.clear();
    quadRuns.clear();
  }
};

// Flat quads in a projection of their own: the interface, a card, the pointer.
struct Flat {
  glm::mat4 projection{1.0f};
  std::vector<QuadVertex> verts;
  std::vector<QuadRun> runs;
  // Upright rectangles (lowest corner, highest corner, in the projection's units) that the quads
  // cover with nothing showing through: what lies under them need not be drawn.
  std::vector<glm::vec4> covered;

  void Clear() {
    verts.clear();
    runs.clear();
    covered.clear();
  }
};

// One world in a viewport: the colour behind it, the main camera's view (with the sky), the
// canvases drawn under the overlays, each overlay camera's view over it, then the other canvases.
struct WorldPicture {
  glm::vec3 clear{0.0f};
  bool view = false;  // a main camera to draw from
  Pass main;
  std::vector<Pass> overlays;  // the first `overlayCount` are this picture's; the rest keep memory
  size_t overlayCount = 0;
  Flat underUi;  // the canvases drawn under the overlays' views
  Flat ui;
};

// A part of the frame's picture, in the order it was asked for: a world or flat quads.
struct Part {
  bool world;
  size_t index;  // into the frame's worlds or flats
  Viewport vp;
};

// The frame's picture as asked for between BeginFrame and EndFrame, drawn at EndFrame.
struct FramePicture {
  std::vector<Part> parts;
  std::vector<WorldPicture> worlds;
  std::vector<Flat> flats;
  size_t worldCount = 0, flatCount = 0;

  void Clear() {
    parts.clear();
    worldCount = flatCount = 0;
  }
  // The next world of the frame, in `vp`, with its lists emptied.
  WorldPicture& NextWorld(const Viewport& vp) {
    if (worldCount == worlds.size()) worlds.emplace_back();
    parts.push_back({true, worldCount, vp});
    WorldPicture& w = worlds[worldCount++];
    w.overlayCount = 0;
    w.main.Clear();
    w.underUi.Clear();
    w.ui.Clear();
    return w;
  }
  // The next flat part of the frame, in `vp`, emptied, in a projection of the viewport's pixels.
  Flat& NextFlat(const Viewport& vp) {
    if (flatCount == flats.size()) flats.emplace_back();
    parts.push_back({false, flatCount, vp});
    Flat& f = flats[flatCount++];
    f.Clear();
    f.projection = glm::ortho(0.0f, vp.size().x, 0.0f, vp.size().y, -1.0f, 1.0f);
    return f;
  }
};

// Where the frame's picture goes: the framebuffer (0: the window's), its size, its samples a pixel.
struct FrameTarget {
  GLuint framebuffer = 0;
  glm::ivec2 size{0};
  int samples = 0;
};

// The sky the world is drawn under: its image, and the colours of its horizon (the fog's, and what
// a world with a camera is cleared to) and its zenith.
struct Sky {
  GLuint texture = 0;
  glm::vec3 horizon{0.75f, 0.82f, 0.88f};
  glm::vec3 zenith{0.25f, 0.45f, 0.75f};
};

// Adds a quad to a list, in the run before it when that run has its texture and blending and
// ends where it begins. corners: top-left, top-right, bottom-right, bottom-left; uv0 the top-left
// texel corner.
inline void AddQuad(std::vector<QuadVertex>& verts, std::vector<QuadRun>& runs, GLuint texture, bool additive,
                    const glm::vec3 corners[4], const glm::vec2 uv0, const glm::vec2 uv1, glm::vec4 color,
                    glm::vec4 limits = kAnywhere) {
  const int quad = static_cast<int>(verts.size() / 4);
  verts.push_back({corners[0], {uv0.x, uv0.y}, color, limits});
  verts.push_back({corners[1], {uv1.x, uv0.y}, color, limits});
  verts.push_back({corners[2], {uv1.x, uv1.y}, color, limits});
  verts.push_back({corners[3], {uv0.x, uv1.y}, color, limits});
  if (!runs.empty() && runs.back().texture == texture && runs.back().additive == additive &&
      runs.back().first + runs.back().count == quad) {
    ++runs.back().count;
  } else {
    runs.push_back({texture, additive, quad, 1});
  }
}

}  // namespace render
