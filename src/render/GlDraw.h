// GlDraw: the GL drawing of a frame's gathered lists (DrawLists.h) into its target: the bars round
// a world cleared, each world's main view (with the sky, at full size or reduced and stretched
// over its viewport, what the interface hides of it left unshaded), the canvases under the overlays,
// each overlay camera's view on a fresh depth buffer where its things reach, the other canvases,
// then the flat parts; multisampled and resolved when the frame asks for samples. It owns the GL
// objects a frame is drawn with (programs, samplers, the quads' buffers, the pictures drawn into)
// and takes nothing from the scene: the lists hold all it draws.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <utility>
#include <vector>

#include "render/ContentCache.h"
#include "render/DrawLists.h"
#include "render/GlObjects.h"
#include "render/GlPrograms.h"
#include "render/GlTargets.h"

namespace render {

struct FrameStats;
struct Lighting;

class GlDraw {
 public:
  // `content`: where plain white comes from, for what the interface hides of a reduced view.
  explicit GlDraw(ContentCache& content) : content_(content) {}
  ~GlDraw();
  GlDraw(const GlDraw&) = delete;
  GlDraw& operator=(const GlDraw&) = delete;

  // Builds the programs, samplers and buffers; needs a current context. `software`: a software
  // rasteriser, which goes without anisotropic filtering. False, with what failed in `error`.
  [[nodiscard]] bool Build(bool software, std::string& error);

  // Draws everything `picture` holds into `target`, the main views at `scale` of their viewports'
  // pixels, and counts the draw calls in `stats`. The picture's lists are sorted as they are drawn.
  void Draw(FramePicture& picture, const FrameTarget& target, const Lighting& lighting, const Sky& sky, float scale,
            FrameStats& stats);

 private:
  void MakeSamplers(bool software);
  void MakeQuadArrays();
  void EnsureIndices(size_t quads);

  void DrawPicture(const Lighting& l, float scale);
  void ClearBars();
  void DrawWorldPicture(WorldPicture& w, const Viewport& vp, const Lighting& l, float scale);
  void DrawReduced(Pass& p, const std::vector<glm::vec4>& covered, const Viewport& vp, const Lighting& l, float scale);
  void DrawCovered(const std::vector<glm::vec4>& covered, glm::ivec2 size);
  void DrawView(Pass& p, const Lighting& l, bool sky);
  void DrawSky(const Pass& p);
  void DrawTranslucent(Pass& p, const Lighting& l);
  void UseMeshProgram(const Pass& p, const Lighting& l);
  void UseQuadProgram(const Pass& p, const Lighting& l);
  void DrawMesh(const MeshItem& item, GLuint& boundTexture, GLuint& boundNormal);
  void DrawRun(const QuadRun& run, GLuint& boundTexture, int& blend, GLint additiveUniform);
  void DrawFlat(const Flat& f, GLuint sampler = 0, bool blended = true);
  void DrawQuads(const Flat& f, GLuint sampler);

  ContentCache& content_;
  GlPrograms programs_;
  int meshLook_ = -1;  // the mesh program in use while drawing meshes
  GLuint repeatSampler_ = 0, clampSampler_ = 0;
  // A reduced 3D view samples one mipmap level instead of blending two, and is scaled up through
  // a sampler without mipmaps.
  GLuint repeatSamplerCheap_ = 0, clampSamplerCheap_ = 0, sceneSampler_ = 0;
  GLuint meshSampler_ = 0, quadSampler_ = 0;  // this frame's choice
  GlVertexArray emptyVao_, quadVao_, uiVao_;
  GlBuffer quadVbo_, uiVbo_, quadIndices_;
  size_t indexCapacity_ = 0;  // quads the index buffer covers
  MultisampleTarget multisample_;
  ReducedView reduced_;
  std::pair<GLuint, GLenum> targetFormat_{~0u, GL_RGBA8};  // the last target and its colour format
  bool resolving_ = false;
  Flat scaled_;  // the reduced view stretched over its viewport
  Flat cover_;   // what the interface hides of the reduced view
  // The frame being drawn.
  FramePicture* picture_ = nullptr;
  FrameTarget target_;
  Sky sky_;
  FrameStats* stats_ = nullptr;
};

}  // namespace render
