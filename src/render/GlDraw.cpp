#include "render/GlDraw.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Ui.h"
#include "render/Renderer.h"

namespace render {

namespace {

// Depth is cleared with the stencil: a window's depth buffer shares its words with a stencil the
// renderer never uses, and clearing depth alone would keep the stencil bits pixel by pixel (a
// software rasteriser then spends milliseconds where a whole clear is a fill).
constexpr GLbitfield kDepthClear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

// How far inside each covered rectangle the reduced view's mark stays (DrawCovered).
constexpr float kCoverMargin = 2.0f;

bool HasExtension(const char* name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (e && std::string_view(e) == name) return true;
  }
  return false;
}

void Upload(GLuint vbo, const std::vector<QuadVertex>& verts) {
  if (verts.empty()) return;  // nothing drawn from it this frame
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  const auto bytes = static_cast<GLsizeiptr>(verts.size() * sizeof(QuadVertex));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // a fresh store: no wait on last frame
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, verts.data());
}

// Alpha is cleared to 1 (every clear colour's) and written no more: see-through things blend into
// the colour alone. A clear with a partial colour mask would be a drawn quad on some drivers.
void ClearAll(GLbitfield bits) {
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClear(bits);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

}  // namespace

GlDraw::~GlDraw() {
  for (GLuint s : {repeatSampler_, clampSampler_, repeatSamplerCheap_, clampSamplerCheap_, sceneSampler_}) {
    if (s) glDeleteSamplers(1, &s);
  }
}

bool GlDraw::Build(bool software, std::string& error) {
  if (!programs_.Build(error)) return false;
  MakeSamplers(software);
  MakeQuadArrays();
  EnsureIndices(4096);
  return true;
}

void GlDraw::MakeSamplers(bool software) {
  const auto sampler = [](GLint wrap, GLint minFilter) {
    GLuint s = 0;
    glGenSamplers(1, &s);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, minFilter);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return s;
  };
  repeatSampler_ = sampler(GL_REPEAT, GL_LINEAR_MIPMAP_LINEAR);
  clampSampler_ = sampler(GL_CLAMP_TO_EDGE, GL_LINEAR_MIPMAP_LINEAR);
  repeatSamplerCheap_ = sampler(GL_REPEAT, GL_LINEAR_MIPMAP_NEAREST);
  clampSamplerCheap_ = sampler(GL_CLAMP_TO_EDGE, GL_LINEAR_MIPMAP_NEAREST);
  sceneSampler_ = sampler(GL_CLAMP_TO_EDGE, GL_LINEAR);
  // Anisotropic filtering keeps the far sea sharp; software rasterisers take seconds a frame
  // over it, so they go without.
  if (!software &&
      (HasExtension("GL_EXT_texture_filter_anisotropic") || HasExtension("GL_ARB_texture_filter_anisotropic"))) {
    constexpr GLenum kMaxAnisotropy = 0x84FE;  // the same token in both extensions
    glSamplerParameterf(repeatSampler_, kMaxAnisotropy, 4.0f);
  }
}

void GlDraw::MakeQuadArrays() {
  emptyVao_ = MakeVertexArray();
  quadVbo_ = MakeBuffer();
  uiVbo_ = MakeBuffer();
  quadIndices_ = MakeBuffer();
  quadVao_ = MakeVertexArray();
  uiVao_ = MakeVertexArray();
  for (GLuint vao : {quadVao_.get(), uiVao_.get()}) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vao == quadVao_.get() ? quadVbo_.get() : uiVbo_.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_.get());
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, limits)));
  }
  glBindVertexArray(0);
}

void GlDraw::EnsureIndices(size_t quads) {
  if (quads <= indexCapacity_) return;
  size_t capacity = std::max<size_t>(indexCapacity_ * 2, quads);
  std::vector<std::uint32_t> idx(capacity * 6);
  for (size_t q = 0; q < capacity; ++q) {
    const auto b = static_cast<std::uint32_t>(q * 4);
    const std::uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
    std::copy(quad, quad + 6, idx.begin() + static_cast<std::ptrdiff_t>(q * 6));
  }
  // The element buffer belongs to both vertex arrays' state; fill it through one of them.
  glBindVertexArray(quadVao_.get());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  indexCapacity_ = capacity;
}

void GlDraw::Draw(FramePicture& picture, const FrameTarget& target, const Lighting& lighting, const Sky& sky,
                  float scale, FrameStats& stats) {
  picture_ = &picture;
  target_ = target;
  sky_ = sky;
  stats_ = &stats;
  DrawPicture(lighting, scale);
  picture_ = nullptr;
  stats_ = nullptr;
}

void GlDraw::DrawMesh(const MeshItem& item, GLuint& boundTexture, GLuint& boundNormal) {
  if (item.look != meshLook_) {
    glUseProgram(programs_.mesh[item.look].get());
    meshLook_ = item.look;
  }
  const MeshUniforms& mu = programs_.meshUniforms[item.look];
  glUniformMatrix4fv(mu.model, 1, GL_FALSE, glm::value_ptr(item.model));
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
  glUniformMatrix3fv(mu.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(mu.uvMain, 1, glm::value_ptr(item.uvMain));
  glUniform4fv(mu.uvBump, 1, glm::value_ptr(item.uvBump));
  glUniform4fv(mu.color, 1, glm::value_ptr(item.color));
  glUniform1f(mu.emissive, item.emissive);
  if (item.texture != boundTexture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, item.texture);
    boundTexture = item.texture;
  }
  if (item.normalMap && item.normalMap != boundNormal) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, item.normalMap);
    glActiveTexture(GL_TEXTURE0);
    boundNormal = item.normalMap;
  }
  glBindVertexArray(item.mesh->vao.get());
  if (item.mask) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  if (item.mask) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);  // the picture's alpha stays 1
  ++stats_->drawCalls;
  ++stats_->meshes;
  stats_->triangles += item.mesh->indexCount / 3;
}

void GlDraw::UseMeshProgram(const Pass& p, const Lighting& l) {
  // The camera and the light are the same for every look; each program keeps its own copy.
  for (int look = 0; look < kMeshLooks; ++look) {
    const MeshUniforms& mu = programs_.meshUniforms[look];
    glUseProgram(programs_.mesh[look].get());
    glUniformMatrix4fv(mu.viewProj, 1, GL_FALSE, glm::value_ptr(p.viewProj));
    glUniform3fv(mu.cameraPos, 1, glm::value_ptr(p.cameraPos));
    glUniform3fv(mu.sunDir, 1, glm::value_ptr(l.sunDirection));
    glUniform3fv(mu.sunColor, 1, glm::value_ptr(l.sunColor));
    glUniform3fv(mu.skyAmbient, 1, glm::value_ptr(l.skyAmbient));
    glUniform3fv(mu.groundAmbient, 1, glm::value_ptr(l.groundAmbient));
    glUniform3fv(mu.horizon, 1, glm::value_ptr(sky_.horizon));
    glUniform3fv(mu.zenith, 1, glm::value_ptr(sky_.zenith));
    glUniform1f(mu.fogDensity, l.fogDensity);
  }
  meshLook_ = kMeshLooks - 1;
  glBindSampler(0, meshSampler_);
  glBindSampler(1, meshSampler_);
}

void GlDraw::UseQuadProgram(const Pass& p, const Lighting& l) {
  glUseProgram(programs_.quad.get());
  glUniformMatrix4fv(programs_.qu.viewProj, 1, GL_FALSE, glm::value_ptr(p.viewProj));
  glUniform3fv(programs_.qu.cameraPos, 1, glm::value_ptr(p.cameraPos));
  glUniform3fv(programs_.qu.horizon, 1, glm::value_ptr(sky_.horizon));
  glUniform1f(programs_.qu.fogDensity, l.fogDensity);
  glBindSampler(0, quadSampler_);
  glBindVertexArray(quadVao_.get());
}

void GlDraw::DrawRun(const QuadRun& run, GLuint& boundTexture, int& blend, GLint additiveUniform) {
  if (run.texture != boundTexture) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    boundTexture = run.texture;
  }
  const int want = run.additive ? 1 : 0;
  if (want != blend) {
    if (run.additive) {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (additiveUniform >= 0) glUniform1f(additiveUniform, static_cast<float>(want));
    blend = want;
  }
  glDrawElements(GL_TRIANGLES, run.count * 6, GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(run.first) * 6 * sizeof(std::uint32_t)));
  ++stats_->drawCalls;
}

// One camera's view: opaque meshes, the sky behind them when `sky` is set, see-through things.
void GlDraw::DrawView(Pass& p, const Lighting& l, bool sky) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Our meshes wind their front faces anticlockwise in the game's left-handed axes, which the
  // camera's mirrored view turns into clockwise on screen.
  glFrontFace(GL_CW);

  std::sort(p.opaque.begin(), p.opaque.end(), [](const MeshItem& a, const MeshItem& b) {
    if (a.mask != b.mask) return a.mask;  // masks first, so what they hide is never drawn
    if (a.texture != b.texture) return a.texture < b.texture;
    return a.mesh < b.mesh;
  });
  UseMeshProgram(p, l);
  GLuint boundTexture = 0, boundNormal = 0;
  for (const MeshItem& item : p.opaque) DrawMesh(item, boundTexture, boundNormal);

  // The sky fills what the meshes left, at the far plane.
  if (sky) DrawSky(p);

  // See-through things, far to near, without writing depth.
  DrawTranslucent(p, l);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

void GlDraw::DrawSky(const Pass& p) {
  glUseProgram(programs_.sky.get());
  const glm::mat4 invViewProj = glm::inverse(p.viewProj);
  glUniformMatrix4fv(programs_.su.invViewProj, 1, GL_FALSE, glm::value_ptr(invViewProj));
  glUniform3fv(programs_.su.cameraPos, 1, glm::value_ptr(p.cameraPos));
  glUniform3fv(programs_.su.horizon, 1, glm::value_ptr(sky_.horizon));
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, quadSampler_);
  glBindTexture(GL_TEXTURE_2D, sky_.texture);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_->drawCalls;
}

void GlDraw::DrawTranslucent(Pass& p, const Lighting& l) {
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  std::stable_sort(p.translucent.begin(), p.translucent.end(),
                   [](const Translucent& a, const Translucent& b) { return a.depth > b.depth; });
  EnsureIndices(p.quadVerts.size() / 4);
  Upload(quadVbo_.get(), p.quadVerts);
  stats_->quads += static_cast<int>(p.quadVerts.size() / 4);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  int program = -1;  // 0 meshes, 1 quads
  int blend = 0;
  GLuint boundTexture = 0, boundNormal = 0;
  for (size_t i = 0; i < p.translucent.size(); ++i) {
    const Translucent& t = p.translucent[i];
    if (t.isMesh) {
      if (program != 0) {
        UseMeshProgram(p, l);
        program = 0;
        boundTexture = boundNormal = 0;
        if (blend != 0) {
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
          blend = 0;
        }
      }
      DrawMesh(p.translucentMeshes[static_cast<size_t>(t.index)], boundTexture, boundNormal);
      continue;
    }
    if (program != 1) {
      UseQuadProgram(p, l);
      program = 1;
      boundTexture = 0;
      glUniform1f(programs_.qu.additive, static_cast<float>(blend));
    }
    // Neighbouring runs with the same texture and blending draw as one.
    QuadRun run = p.quadRuns[static_cast<size_t>(t.index)];
    while (i + 1 < p.translucent.size() && !p.translucent[i + 1].isMesh) {
      const QuadRun& next = p.quadRuns[static_cast<size_t>(p.translucent[i + 1].index)];
      if (next.texture != run.texture || next.additive != run.additive || next.first != run.first + run.count) break;
      run.count += next.count;
      ++i;
    }
    DrawRun(run, boundTexture, blend, programs_.qu.additive);
  }
}

// Marks in the reduced picture's depth buffer, nearer than anything in the world, where the
// interface's `covered` rectangles (in reference units) will hide it, so that the world's pixels
// there are never shaded. Each is kept kCoverMargin of the picture's pixels inside its rectangle:
// the stretch over the viewport blends neighbouring pixels, and no pixel that shows may be one
// left out.
void GlDraw::DrawCovered(const std::vector<glm::vec4>& covered, glm::ivec2 size) {
  cover_.Clear();
  const glm::vec2 pixels(size);
  const glm::vec2 perUnit = pixels / eng::kReferenceSize;
  // The quads' z (0) lies just inside this projection's near edge: a depth nearer than the world's.
  cover_.projection = glm::ortho(0.0f, pixels.x, 0.0f, pixels.y, -1e-3f, 1.0f);
  const AtlasSprite& white = content_.Sprite(kWhiteImage);
  for (const glm::vec4& r : covered) {
    const glm::vec2 lo = glm::vec2(r.x, r.y) * perUnit + kCoverMargin;
    const glm::vec2 hi = glm::vec2(r.z, r.w) * perUnit - kCoverMargin;
    if (!(lo.x < hi.x && lo.y < hi.y)) continue;
    stats_->coveredPixels += static_cast<int>((hi.x - lo.x) * (hi.y - lo.y));
    const glm::vec3 c[4] = {{lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}, {lo.x, lo.y, 0}};
    AddQuad(cover_.verts, cover_.runs, white.texture, false, c, white.uv0, white.uv1, glm::vec4(1.0f));
  }
  if (cover_.verts.empty()) return;
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  DrawQuads(cover_, clampSampler_);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);  // as ClearAll leaves it
}

// The main view at `scale` of the viewport's pixels into a picture of its own, then stretched
// over the viewport.
void GlDraw::DrawReduced(Pass& p, const std::vector<glm::vec4>& covered, const Viewport& vp, const Lighting& l,
                         float scale) {
  const glm::ivec2 size = glm::max(glm::ivec2(glm::round(vp.size() * scale)), glm::ivec2(1));
  if (!reduced_.Ensure(size)) {  // no picture of its own: the whole view at full size
    ClearAll(GL_COLOR_BUFFER_BIT | kDepthClear);
    meshSampler_ = repeatSampler_;
    quadSampler_ = clampSampler_;
    DrawView(p, l, true);
    return;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, reduced_.framebuffer());
  glViewport(0, 0, size.x, size.y);
  ClearAll(GL_COLOR_BUFFER_BIT | kDepthClear);
  DrawCovered(covered, size);
  meshSampler_ = repeatSamplerCheap_;
  quadSampler_ = clampSamplerCheap_;
#if !defined(__EMSCRIPTEN__)
  // Textures keep the detail they have at full size (the drums' digits stay legible).
  for (GLuint sampler : {repeatSamplerCheap_, clampSamplerCheap_})
    glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, std::log2(scale));
#endif
  DrawView(p, l, true);

  glBindFramebuffer(GL_FRAMEBUFFER, resolving_ ? multisample_.framebuffer() : target_.framebuffer);
  glViewport(vp.x, vp.y, vp.width, vp.height);
  glEnable(GL_SCISSOR_TEST);
  scaled_.Clear();
  const glm::vec2 ref = eng::kReferenceSize;
  scaled_.projection = glm::ortho(0.0f, ref.x, 0.0f, ref.y, -1.0f, 1.0f);
  const glm::vec3 corners[4] = {{0, ref.y, 0}, {ref.x, ref.y, 0}, {ref.x, 0, 0}, {0, 0, 0}};
  // The picture's first row is its bottom one.
  AddQuad(scaled_.verts, scaled_.runs, reduced_.color(), false, corners, {0, 1}, {1, 0}, glm::vec4(1.0f));
  // The stretch covers the viewport, alpha too (the view's is 1 everywhere): the picture there is
  // not cleared first.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  DrawFlat(scaled_, sceneSampler_, false);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

// A world into its viewport: the main view (reduced when the scale says), the canvases that belong
// to the view (under the overlays), the overlay cameras' views at full size over it, as the
// interface is, each on a fresh depth buffer, then the other canvases.
void GlDraw::DrawWorldPicture(WorldPicture& w, const Viewport& vp, const Lighting& l, float scale) {
  glViewport(vp.x, vp.y, vp.width, vp.height);
  glScissor(vp.x, vp.y, vp.width, vp.height);
  glEnable(GL_SCISSOR_TEST);
  glClearColor(w.clear.x, w.clear.y, w.clear.z, 1.0f);
  if (w.view && scale < 1.0f) {
    DrawReduced(w.main, w.ui.covered, vp, l, scale);
  } else {
    ClearAll(GL_COLOR_BUFFER_BIT | kDepthClear);
    meshSampler_ = repeatSampler_;
    quadSampler_ = clampSampler_;
    if (w.view) DrawView(w.main, l, true);
  }
  meshSampler_ = repeatSampler_;
  quadSampler_ = clampSampler_;
  if (!w.underUi.verts.empty()) {
    const int before = stats_->drawCalls;
    DrawFlat(w.underUi);
    stats_->uiDrawCalls += stats_->drawCalls - before;
  }
  // Each overlay clears depth and draws only where its things can show (the dashboard: a strip
  // along the top), not over the whole picture.
  for (size_t i = 0; i < w.overlayCount; ++i) {
    const glm::vec4 reach = w.overlays[i].reach;
    const glm::vec2 size = vp.size();
    const glm::ivec2 lo = glm::ivec2(glm::floor((glm::vec2(reach.x, reach.y) * 0.5f + 0.5f) * size)) - 1;
    const glm::ivec2 hi = glm::ivec2(glm::ceil((glm::vec2(reach.z, reach.w) * 0.5f + 0.5f) * size)) + 1;
    const glm::ivec2 from = glm::max(lo, glm::ivec2(0)), to = glm::min(hi, glm::ivec2(vp.width, vp.height));
    if (from.x >= to.x || from.y >= to.y) continue;
    glScissor(vp.x + from.x, vp.y + from.y, to.x - from.x, to.y - from.y);
    glClear(kDepthClear);
    DrawView(w.overlays[i], l, false);
  }
  glScissor(vp.x, vp.y, vp.width, vp.height);
  if (!w.ui.verts.empty()) {
    const int before = stats_->drawCalls;
    DrawFlat(w.ui);
    stats_->uiDrawCalls += stats_->drawCalls - before;
  }
  glDisable(GL_SCISSOR_TEST);
}

void GlDraw::DrawFlat(const Flat& f, GLuint sampler, bool blended) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  if (blended) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  DrawQuads(f, sampler ? sampler : clampSampler_);
}
// A flat part's quads through the interface's program, in the state set up by the caller.
void GlDraw::DrawQuads(const Flat& f, GLuint sampler) {
  EnsureIndices(f.verts.size() / 4);
  Upload(uiVbo_.get(), f.verts);
  glUseProgram(programs_.ui.get());
  glUniformMatrix4fv(programs_.uu.projection, 1, GL_FALSE, glm::value_ptr(f.projection));
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, sampler);
  glBindVertexArray(uiVao_.get());
  GLuint boundTexture = 0;
  int blend = 0;
  for (const QuadRun& run : f.runs) DrawRun(run, boundTexture, blend, -1);
  glBindVertexArray(0);
}

// The picture black where no world is drawn: a world clears its own viewport (a reduced 3D view
// has a depth buffer of its own, and overlays clear depth where they draw), so with one world
// only the bars round it are cleared, not the whole picture again.
void GlDraw::ClearBars() {
  size_t worldParts = 0;
  for (const Part& part : picture_->parts) worldParts += part.world;
  if (worldParts != 1 || !picture_->parts.front().world) {
    ClearAll(GL_COLOR_BUFFER_BIT | kDepthClear);
    return;
  }
  const Viewport& v = picture_->parts.front().vp;
  const glm::ivec4 bars[4] = {{0, 0, v.x, target_.size.y},
                              {v.x + v.width, 0, target_.size.x - v.x - v.width, target_.size.y},
                              {v.x, 0, v.width, v.y},
                              {v.x, v.y + v.height, v.width, target_.size.y - v.y - v.height}};
  glEnable(GL_SCISSOR_TEST);
  for (const glm::ivec4& b : bars) {
    if (b.z <= 0 || b.w <= 0) continue;
    glScissor(b.x, b.y, b.z, b.w);
    ClearAll(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
}

// Everything asked for since BeginFrame, into the frame's target.
void GlDraw::DrawPicture(const Lighting& l, float scale) {
  if (target_.samples > 0 && targetFormat_.first != target_.framebuffer)
    targetFormat_ = {target_.framebuffer, ColorFormatOf(target_.framebuffer)};
  resolving_ = target_.samples > 0 && target_.size.x > 0 && target_.size.y > 0 &&
               multisample_.Ensure(target_.size, target_.samples, targetFormat_.second);
  glBindFramebuffer(GL_FRAMEBUFFER, resolving_ ? multisample_.framebuffer() : target_.framebuffer);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, target_.size.x, target_.size.y);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  ClearBars();
  for (const Part& part : picture_->parts) {
    if (part.world) {
      DrawWorldPicture(picture_->worlds[part.index], part.vp, l, scale);
    } else {
      glViewport(part.vp.x, part.vp.y, part.vp.width, part.vp.height);
      DrawFlat(picture_->flats[part.index]);
    }
  }
  if (resolving_) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisample_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.framebuffer);
    glBlitFramebuffer(0, 0, target_.size.x, target_.size.y, 0, 0, target_.size.x, target_.size.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    resolving_ = false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace render
