#include "render/Renderer.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include "assets/Font.h"
#include "content/ImageNames.h"
#include "engine/Ads.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "render/ContentCache.h"
#include "render/Gl.h"
#include "render/PictureKey.h"
#include "render/Shader.h"
#include "render/ShaderSources.h"
#include "render/TextLayout.h"

namespace render {

namespace {

namespace in = content::image_names;

// A locked button shows greyed and faint, with all it holds.
constexpr glm::vec4 kLocked{0.45f, 0.45f, 0.45f, 0.7f};
// How much of the sky a normal-mapped surface (the sea) mirrors.
constexpr float kWaterReflect = 0.7f;
// Depth is cleared with the stencil: a window's depth buffer shares its words with a stencil the
// renderer never uses, and clearing depth alone would keep the stencil bits pixel by pixel (a
// software rasteriser then spends milliseconds where a whole clear is a fill).
constexpr GLbitfield kDepthClear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

// The mesh program a material is drawn with: one build of the mesh shader each, in the order of
// shaders::kMeshLooks. A normal map makes water; a mask writes depth alone.
enum MeshLook { kPlain, kWater, kMask, kMeshLooks };
static_assert(std::size(shaders::kMeshLooks) == kMeshLooks);

// The advertisements' lines of text, by their layout cache names.
const char kCardLabel = 0, kBadgeLabel = 0, kBannerLabel = 0, kNoticeLabel = 0;

struct QuadVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
  glm::vec4 limits;  // where on its sheet the quad may be sampled: lowest u and v, highest u and v
};
static_assert(sizeof(QuadVertex) == 13 * sizeof(float), "hashed as bytes: no padding");
// A quad that may sample anywhere: a sprite's padding round it is a copy of its edge.
constexpr glm::vec4 kAnywhere{0.0f, 0.0f, 1.0f, 1.0f};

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

struct MeshUniforms {
  GLint model, viewProj, normalMatrix, uvMain, uvBump, texture, normalMap, color, emissive, reflect, cameraPos, sunDir,
      sunColor, skyAmbient, groundAmbient, horizon, zenith, fogDensity;
};
struct SkyUniforms {
  GLint invViewProj, cameraPos, sky, horizon;
};
struct QuadUniforms {
  GLint viewProj, cameraPos, texture, horizon, fogDensity, additive;
};
struct UiUniforms {
  GLint projection, texture;
};

// A material, sprite or particle system that names no image is drawn plain white.
std::string_view ImageOrWhite(std::string_view name) {
  return name.empty() ? in::kWhite : name;
}

// Frustum planes (inward normals) from a view-projection matrix.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  }
  bool Sees(glm::vec3 c, float r) const {
    for (const glm::vec4& p : planes) {
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    }
    return true;
  }
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

float MaxScale(const glm::mat4& m) {
  return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

}  // namespace

struct Renderer::Impl {
  explicit Impl(eng::Log* log) : content(log), log(log) {}

  ContentCache content;
  eng::Log* log;
  GlProgram meshPrograms[kMeshLooks], skyProgram, quadProgram, uiProgram;
  MeshUniforms meshUniforms[kMeshLooks]{};
  int meshLook = -1;  // the mesh program in use while drawing meshes
  SkyUniforms su{};
  QuadUniforms qu{};
  UiUniforms uu{};
  GLuint repeatSampler = 0, clampSampler = 0;
  // A reduced 3D view samples one mipmap level instead of blending two, and is scaled up
  // through a sampler without mipmaps.
  GLuint repeatSamplerCheap = 0, clampSamplerCheap = 0, sceneSampler = 0;
  GLuint meshSampler = 0, quadSampler = 0;  // this frame's choice
  GlVertexArray emptyVao, quadVao, uiVao;
  GlBuffer quadVbo, uiVbo, quadIndices;
  size_t indexCapacity = 0;  // quads the index buffer covers
  glm::vec3 horizon{0.75f, 0.82f, 0.88f};
  glm::vec3 zenith{0.25f, 0.45f, 0.75f};
  GLuint skyTexture = 0;

  // The frame's picture as asked for between BeginFrame and EndFrame, drawn at EndFrame. The
  // lists are kept from frame to frame to reuse their memory.
  std::vector<Part> parts;
  std::vector<WorldPicture> worlds;
  std::vector<Flat> flats;
  size_t worldCount = 0, flatCount = 0;
  std::vector<DrawnText> drawn;  // the last world's texts, for whoever measures the layout
  eng::UiSizes uiSizes;          // the least sizes the world's UI draws at
  Flat scaled;                   // the reduced view stretched over its viewport
  Flat cover;                    // what the interface hides of the reduced view
  TextLayoutCache textLayouts;
  std::vector<eng::Canvas*> canvases;
  std::vector<const eng::Camera*> overlays;
  std::vector<std::pair<float, size_t>> order;

  // Whether the picture on screen stays there between frames (a window's), so that a frame whose
  // picture would look the same is not drawn; and the key of the picture last drawn.
  bool keepUnchanged = false;
  PictureKey key, shown;

  FrameStats* stats = nullptr;
  // The camera being gathered.
  Pass* pass = nullptr;
  glm::vec3 cameraPos{0.0f};
  glm::vec3 cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};
  bool orthographic = false;

  // How far from the camera a point lies, for drawing see-through things far to near: along the
  // view for an orthographic camera, straight-line for a perspective one.
  float DepthOf(glm::vec3 p) const {
    return orthographic ? glm::dot(p - cameraPos, cameraForward) : glm::length(p - cameraPos);
  }

  // The multisampled picture, resolved into the target at the end of the frame.
  GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
  glm::ivec2 msaaSize{0};
  int msaaSamples = 0;
  GLenum msaaFormat = GL_RGBA8;
  GLuint target = 0;
  std::pair<GLuint, GLenum> targetFormat{~0u, GL_RGBA8};  // the last target and its colour format
  glm::ivec2 frameSize{0};
  int samples = 0;
  bool resolving = false;
  bool software = false;
  float requestedScale = 0.0f;

  // The reduced 3D view.
  GlFramebuffer sceneFbo;
  GlTexture sceneColor;
  GlRenderbuffer sceneDepth;
  glm::ivec2 sceneSize{0};

  // The colour format of a target, which a multisample resolve into it must match: a window or a
  // canvas may have no alpha.
  static GLenum ColorFormatOf(GLuint framebuffer) {
    GLint alphaBits = 8;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
#if defined(__EMSCRIPTEN__)
    const GLenum attachment = framebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK;
#else
    const GLenum attachment = framebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK_LEFT;
#endif
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
    return alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
  }

  ~Impl() {
    for (GLuint s : {repeatSampler, clampSampler, repeatSamplerCheap, clampSamplerCheap, sceneSampler}) {
      if (s) glDeleteSamplers(1, &s);
    }
    FreeMultisample();
  }

  float Scale() const {
    if (requestedScale <= 0.0f) return software ? 0.5f : 1.0f;
    return std::clamp(requestedScale, Renderer::kMinRenderScale, 1.0f);
  }

  bool SceneTarget(glm::ivec2 size) {
    if (sceneFbo && sceneSize == size) return true;
    sceneFbo = GlFramebuffer(MakeName(glGenFramebuffers));
    sceneColor = MakeTexture();
    sceneDepth = GlRenderbuffer(MakeName(glGenRenderbuffers));
    glBindTexture(GL_TEXTURE_2D, sceneColor.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor.get(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth.get());
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok) {
      sceneFbo.Reset();
      sceneSize = glm::ivec2(0);
      return false;
    }
    sceneSize = size;
    return true;
  }

  template <class Gen>
  static GLuint MakeName(Gen gen) {
    GLuint n = 0;
    gen(1, &n);
    return n;
  }

  void FreeMultisample() {
    if (msaaFbo) glDeleteFramebuffers(1, &msaaFbo);
    if (msaaColor) glDeleteRenderbuffers(1, &msaaColor);
    if (msaaDepth) glDeleteRenderbuffers(1, &msaaDepth);
    msaaFbo = msaaColor = msaaDepth = 0;
    msaaSize = glm::ivec2(0);
  }

  bool Multisample(glm::ivec2 size, int samples, GLenum format) {
    if (msaaFbo && msaaSize == size && msaaSamples == samples && msaaFormat == format) return true;
    FreeMultisample();
    glGenFramebuffers(1, &msaaFbo);
    glGenRenderbuffers(1, &msaaColor);
    glGenRenderbuffers(1, &msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      FreeMultisample();
      return false;
    }
    msaaSize = size;
    msaaSamples = samples;
    msaaFormat = format;
    return true;
  }

  bool Fail(const std::string& what) {
    if (log) log->Warn("Renderer: " + what);
    return false;
  }

  bool Build(RendererSetup setup) {
    // The font first: the images painted meanwhile on other threads (while the shaders build) use
    // it. Without it, texts are left out and everything else still draws.
    (void)content.LoadFont(std::move(setup.font), kFontBakeHeight);
    content.StartPainting(setup.painters);
    const GlslTarget target = CurrentTarget();
    std::string error;
    for (int look = 0; look < kMeshLooks; ++look) {
      const std::string_view define = shaders::kMeshLooks[look];
      meshPrograms[look] =
          BuildProgram(shaders::kMeshVertex, WithDefine(shaders::kMeshFragment, define), target, error);
      if (!meshPrograms[look]) return Fail("mesh (" + std::string(define) + ") " + error);
    }
    skyProgram = BuildProgram(shaders::kSkyVertex, shaders::kSkyFragment, target, error);
    if (!skyProgram) return Fail("sky " + error);
    quadProgram = BuildProgram(shaders::kQuadVertex, shaders::kQuadFragment, target, error);
    if (!quadProgram) return Fail("quad " + error);
    uiProgram = BuildProgram(shaders::kUiVertex, shaders::kUiFragment, target, error);
    if (!uiProgram) return Fail("ui " + error);

    const auto at = [](const GlProgram& p, const char* name) { return glGetUniformLocation(p.get(), name); };
    for (int look = 0; look < kMeshLooks; ++look) {
      const GlProgram& m = meshPrograms[look];
      meshUniforms[look] = {at(m, "uModel"),    at(m, "uViewProj"),   at(m, "uNormalMatrix"),  at(m, "uUvMain"),
                            at(m, "uUvBump"),   at(m, "uTexture"),    at(m, "uNormalMap"),     at(m, "uColor"),
                            at(m, "uEmissive"), at(m, "uReflect"),    at(m, "uCameraPos"),     at(m, "uSunDir"),
                            at(m, "uSunColor"), at(m, "uSkyAmbient"), at(m, "uGroundAmbient"), at(m, "uHorizon"),
                            at(m, "uZenith"),   at(m, "uFogDensity")};
      glUseProgram(m.get());
      glUniform1i(meshUniforms[look].texture, 0);
      glUniform1i(meshUniforms[look].normalMap, 1);
      glUniform1f(meshUniforms[look].reflect, kWaterReflect);
    }
    su = {at(skyProgram, "uInvViewProj"), at(skyProgram, "uCameraPos"), at(skyProgram, "uSky"),
          at(skyProgram, "uHorizon")};
    qu = {at(quadProgram, "uViewProj"), at(quadProgram, "uCameraPos"),  at(quadProgram, "uTexture"),
          at(quadProgram, "uHorizon"),  at(quadProgram, "uFogDensity"), at(quadProgram, "uAdditive")};
    uu = {at(uiProgram, "uProjection"), at(uiProgram, "uTexture")};
    glUseProgram(skyProgram.get());
    glUniform1i(su.sky, 0);
    glUseProgram(quadProgram.get());
    glUniform1i(qu.texture, 0);
    glUseProgram(uiProgram.get());
    glUniform1i(uu.texture, 0);
    glUseProgram(0);

    const auto sampler = [](GLint wrap, GLint minFilter) {
      GLuint s = 0;
      glGenSamplers(1, &s);
      glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
      glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
      glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, minFilter);
      glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      return s;
    };
    repeatSampler = sampler(GL_REPEAT, GL_LINEAR_MIPMAP_LINEAR);
    clampSampler = sampler(GL_CLAMP_TO_EDGE, GL_LINEAR_MIPMAP_LINEAR);
    repeatSamplerCheap = sampler(GL_REPEAT, GL_LINEAR_MIPMAP_NEAREST);
    clampSamplerCheap = sampler(GL_CLAMP_TO_EDGE, GL_LINEAR_MIPMAP_NEAREST);
    sceneSampler = sampler(GL_CLAMP_TO_EDGE, GL_LINEAR);
    // Anisotropic filtering keeps the far sea sharp; software rasterisers take seconds a frame
    // over it, so they go without.
    const char* contextName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    software = IsSoftwareRasterizer(setup.deviceName.empty() ? (contextName ? contextName : "") : setup.deviceName);
    if (!software &&
        (HasExtension("GL_EXT_texture_filter_anisotropic") || HasExtension("GL_ARB_texture_filter_anisotropic"))) {
      constexpr GLenum kMaxAnisotropy = 0x84FE;  // the same token in both extensions
      glSamplerParameterf(repeatSampler, kMaxAnisotropy, 4.0f);
    }

    emptyVao = MakeVertexArray();
    quadVbo = MakeBuffer();
    uiVbo = MakeBuffer();
    quadIndices = MakeBuffer();
    quadVao = MakeVertexArray();
    uiVao = MakeVertexArray();
    for (GLuint vao : {quadVao.get(), uiVao.get()}) {
      glBindVertexArray(vao);
      glBindBuffer(GL_ARRAY_BUFFER, vao == quadVao.get() ? quadVbo.get() : uiVbo.get());
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices.get());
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
    EnsureIndices(4096);

    const GpuTexture& sky = content.Texture(in::kSky);
    skyTexture = sky.texture.get();
    horizon = sky.bottomColor;
    zenith = sky.topColor;
    return true;
  }

  static bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
      const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
      if (e && std::string_view(e) == name) return true;
    }
    return false;
  }

  void EnsureIndices(size_t quads) {
    if (quads <= indexCapacity) return;
    size_t capacity = std::max<size_t>(indexCapacity * 2, quads);
    std::vector<std::uint32_t> idx(capacity * 6);
    for (size_t q = 0; q < capacity; ++q) {
      const auto b = static_cast<std::uint32_t>(q * 4);
      const std::uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      std::copy(quad, quad + 6, idx.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    // The element buffer belongs to both vertex arrays' state; fill it through one of them.
    glBindVertexArray(quadVao.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCapacity = capacity;
  }

  const AtlasSprite& SpriteOf(std::string_view name) {
    return content.Sprite(ImageOrWhite(name));
  }

  // A glyph's corners on the font atlas, moved to where the atlas lies on its sheet, and where it
  // may be sampled there: inside its quad by half a texel of the sheet's coarsest level, so that
  // no level reads the neighbours' ink beyond its margin.
  struct SheetGlyph {
    AtlasSprite sprite;
    glm::vec4 limits;
  };
  SheetGlyph GlyphOnSheet(const PlacedGlyph& g) const {
    const AtlasSprite& f = content.fontSprite();
    const glm::vec2 span = f.uv1 - f.uv0;
    const glm::vec2 inset = content.font().SampleInset();
    const glm::vec2 lo = glm::min(glm::vec2(g.u0, g.v0), glm::vec2(g.u1, g.v1)) + inset;
    const glm::vec2 hi = glm::max(glm::vec2(g.u0, g.v0), glm::vec2(g.u1, g.v1)) - inset;
    return {{f.texture, f.uv0 + glm::vec2(g.u0, g.v0) * span, f.uv0 + glm::vec2(g.u1, g.v1) * span},
            {f.uv0 + lo * span, f.uv0 + hi * span}};
  }

  // ---- gathering ----

  void AddQuad(std::vector<QuadVertex>& verts, std::vector<QuadRun>& runs, GLuint texture, bool additive,
               const glm::vec3 corners[4], const glm::vec2 uv0, const glm::vec2 uv1, glm::vec4 color,
               glm::vec4 limits = kAnywhere) {
    // corners: top-left, top-right, bottom-right, bottom-left; uv0 the top-left texel corner.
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

  // Starts a run of world quads that sorts as one see-through item at `depth`.
  void BeginWorldRun(float depth) {
    runStart = pass->quadRuns.size();
    runDepth = depth;
    pass->quadRuns.push_back({0, false, static_cast<int>(pass->quadVerts.size() / 4), 0});  // fresh, never merged
  }
  void EndWorldRun() {
    for (size_t i = runStart; i < pass->quadRuns.size(); ++i) {
      if (pass->quadRuns[i].count > 0) pass->translucent.push_back({runDepth, false, static_cast<int>(i)});
    }
  }
  size_t runStart = 0;
  float runDepth = 0.0f;

  // Where a pass's meshes (by their bounding spheres) and quads can show on its viewport; the whole
  // of it when anything reaches behind the camera.
  static glm::vec4 ReachOf(const Pass& p) {
    glm::vec2 lo(1.0f), hi(-1.0f);
    bool whole = false;
    const auto point = [&](glm::vec3 at) {
      const glm::vec4 clip = p.viewProj * glm::vec4(at, 1.0f);
      if (clip.w <= 1e-4f) {
        whole = true;
        return;
      }
      const glm::vec2 ndc = glm::vec2(clip) / clip.w;
      lo = glm::min(lo, ndc);
      hi = glm::max(hi, ndc);
    };
    for (const std::vector<MeshItem>* items : {&p.opaque, &p.translucentMeshes}) {
      for (const MeshItem& m : *items) {
        const glm::vec3 c = glm::vec3(m.model * glm::vec4(m.mesh->center, 1.0f));
        const float r = m.mesh->radius * MaxScale(m.model);
        for (int corner = 0; corner < 8 && !whole; ++corner)
          point(c + r * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1));
      }
    }
    for (const QuadVertex& v : p.quadVerts) point(v.position);
    if (whole) return {-1.0f, -1.0f, 1.0f, 1.0f};
    return {glm::max(lo, glm::vec2(-1.0f)), glm::min(hi, glm::vec2(1.0f))};
  }

  // The objects on a camera's layers, into `into`.
  void GatherView(eng::World& world, const eng::Camera& camera, const Viewport& vp, Pass& into) {
    const auto gatherStart = std::chrono::steady_clock::now();
    const float aspect = vp.size().x / vp.size().y;
    pass = &into;
    into.Clear();
    into.viewProj = camera.Projection(aspect) * camera.View();
    const glm::quat rot = camera.object().rotation();
    cameraPos = into.cameraPos = camera.object().position();
    cameraRight = rot * glm::vec3(1, 0, 0);
    cameraUp = rot * glm::vec3(0, 1, 0);
    cameraForward = rot * glm::vec3(0, 0, 1);
    orthographic = camera.orthoHeight > 0.0f;
    const Frustum frustum(into.viewProj);
    for (const auto& up : world.objects()) {
      const eng::Object& o = *up;
      if (o.gone() || !o.active() || !camera.Shows(o.layer())) continue;
      for (const auto& c : o.components()) {
        if (!c->enabled) continue;
        const eng::Component& comp = *c;
        if (comp.Is<eng::MeshRenderer>()) {
          GatherMesh(o, static_cast<const eng::MeshRenderer&>(comp), frustum);
        } else if (comp.Is<eng::SpriteRenderer>()) {
          GatherSprite(o, static_cast<const eng::SpriteRenderer&>(comp));
        } else if (comp.Is<eng::Text3D>()) {
          GatherText3D(o, static_cast<const eng::Text3D&>(comp));
        } else if (comp.Is<eng::Particles>()) {
          GatherParticles(o, static_cast<const eng::Particles&>(comp));
        }
      }
    }
    pass = nullptr;
    stats->gatherSeconds += SecondsSince(gatherStart);
  }

  void GatherMesh(const eng::Object& o, const eng::MeshRenderer& mr, const Frustum& frustum) {
    if (mr.mesh.empty()) return;
    const GpuMesh& mesh = content.Mesh(mr.mesh);
    if (mesh.indexCount == 0) return;
    const glm::mat4 model = o.worldMatrix();
    const glm::vec3 center = glm::vec3(model * glm::vec4(mesh.center, 1.0f));
    if (!frustum.Sees(center, mesh.radius * MaxScale(model))) return;
    static const eng::Material kDefault;
    const eng::Material& mat = mr.material ? *mr.material : kDefault;
    const GpuTexture& tex = content.Texture(ImageOrWhite(mat.texture));
    const GpuTexture* normalMap = mat.normalMap.empty() ? nullptr : &content.Texture(mat.normalMap);
    const GLuint normalName = normalMap ? normalMap->texture.get() : 0u;
    const glm::vec2 mainOffset = mat.offset("_MainTex");
    const glm::vec2 bumpOffset = mat.offset("_BumpMap");
    const MeshItem item{&mesh,
                        tex.texture.get(),
                        normalName,
                        model,
                        mat.color,
                        {mat.tiling, mainOffset},
                        {mat.tiling, bumpOffset},
                        {tex.width, tex.height},
                        normalMap ? glm::vec2(normalMap->width, normalMap->height) : glm::vec2(0.0f),
                        mat.emissive,
                        DepthOf(center),
                        mat.mask,
                        mat.mask     ? kMask
                        : normalName ? kWater
                                     : kPlain};
    if (!mat.mask && (mat.color.w < 0.999f || tex.translucent)) {
      pass->translucent.push_back({item.depth, true, static_cast<int>(pass->translucentMeshes.size())});
      pass->translucentMeshes.push_back(item);
    } else {
      pass->opaque.push_back(item);
    }
  }

  void GatherSprite(const eng::Object& o, const eng::SpriteRenderer& s) {
    if (!s.sprite || s.sprite->name.empty()) return;
    const AtlasSprite& tex = SpriteOf(s.sprite->name);
    const glm::vec3 p = o.position();
    glm::vec3 c[4];
    if (s.billboard) {
      const glm::vec3 scale = o.lossyScale();
      const glm::vec3 r = cameraRight * (s.size.x * 0.5f * scale.x);
      const glm::vec3 u = cameraUp * (s.size.y * 0.5f * scale.y);
      c[0] = p - r + u;
      c[1] = p + r + u;
      c[2] = p + r - u;
      c[3] = p - r - u;
    } else {
      const glm::mat4 m = o.worldMatrix();
      const glm::vec2 h = s.size * 0.5f;
      c[0] = glm::vec3(m * glm::vec4(-h.x, h.y, 0, 1));
      c[1] = glm::vec3(m * glm::vec4(h.x, h.y, 0, 1));
      c[2] = glm::vec3(m * glm::vec4(h.x, -h.y, 0, 1));
      c[3] = glm::vec3(m * glm::vec4(-h.x, -h.y, 0, 1));
    }
    BeginWorldRun(DepthOf(p));
    AddQuad(pass->quadVerts, pass->quadRuns, tex.texture, false, c, tex.uv0, tex.uv1, s.color);
    EndWorldRun();
  }

  void GatherText3D(const eng::Object& o, const eng::Text3D& t) {
    if (!content.hasFont() || t.text.empty()) return;
    const std::vector<PlacedGlyph>& glyphs =
        textLayouts.Layout(&t, content.font(), t.text, t.size, eng::TextAlign::Center, 0.0f);
    const glm::mat4& m = o.worldMatrix();
    BeginWorldRun(DepthOf(o.position()));
    // An orthographic camera's texts read at a size of their own on the screen (instrument names).
    const auto onScreen = [&](glm::vec3 p) {
      const glm::vec4 clip = pass->viewProj * glm::vec4(p, 1.0f);
      return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * eng::kReferenceSize;
    };
    DrawnText* seen = orthographic ? &drawn.emplace_back() : nullptr;
    for (const PlacedGlyph& g : glyphs) {
      const glm::vec3 c[4] = {glm::vec3(m * glm::vec4(g.x0, g.y0, 0, 1)), glm::vec3(m * glm::vec4(g.x1, g.y0, 0, 1)),
                              glm::vec3(m * glm::vec4(g.x1, g.y1, 0, 1)), glm::vec3(m * glm::vec4(g.x0, g.y1, 0, 1))};
      const auto [glyph, limits] = GlyphOnSheet(g);
      AddQuad(pass->quadVerts, pass->quadRuns, glyph.texture, false, c, glyph.uv0, glyph.uv1, t.color, limits);
      if (seen) Cover(*seen, {onScreen(c[0]), onScreen(c[2])}, &g == &glyphs.front());
    }
    if (seen) {
      *seen = {
          &o, t.text, seen->lo, seen->hi,
          onScreen(glm::vec3(m * glm::vec4(0, t.size, 0, 1))).y - onScreen(glm::vec3(m * glm::vec4(0, 0, 0, 1))).y};
    }
    EndWorldRun();
  }

  void GatherParticles(const eng::Object& o, const eng::Particles& ps) {
    const auto& list = ps.particles();
    if (list.empty()) return;
    const AtlasSprite& sprite = SpriteOf(ps.texture);
    const bool additive = ps.blend == eng::Blend::Additive;
    order.clear();
    for (size_t i = 0; i < list.size(); ++i) order.push_back({DepthOf(list[i].position), i});
    if (!additive)
      std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    BeginWorldRun(DepthOf(o.position()));
    for (const auto& [dist, i] : order) {
      const eng::Particles::Particle& p = list[i];
      const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
      const float half = glm::mix(ps.startSize, ps.endSize, t) * 0.5f;
      const glm::vec4 color = glm::mix(ps.startColor, ps.endColor, t);
      // Each puff turns a little as it ages, so a column of them does not look stamped.
      const float angle = static_cast<float>(i % 7) * 0.9f + t * 0.8f;
      const glm::vec3 r = (cameraRight * std::cos(angle) + cameraUp * std::sin(angle)) * half;
      const glm::vec3 u = (cameraUp * std::cos(angle) - cameraRight * std::sin(angle)) * half;
      const glm::vec3 c[4] = {p.position - r + u, p.position + r + u, p.position + r - u, p.position - r - u};
      AddQuad(pass->quadVerts, pass->quadRuns, sprite.texture, additive, c, sprite.uv0, sprite.uv1, color);
    }
    EndWorldRun();
  }

  // ---- user interface ----

  // Widens a drawn text's cover to a glyph's corners (the first glyph starts it).
  static void Cover(DrawnText& t, std::initializer_list<glm::vec2> corners, bool first) {
    for (glm::vec2 c : corners) {
      t.lo = first ? c : glm::min(t.lo, c);
      t.hi = first ? c : glm::max(t.hi, c);
      first = false;
    }
  }

  // The canvases, each into `ui` or, drawn under the overlay cameras' views, `underUi`; what the
  // latter's opaque images hide of the view is marked with the rest in `ui.covered`.
  void GatherCanvases(eng::World& world, Flat& underUi, Flat& ui) {
    const auto gatherStart = std::chrono::steady_clock::now();
    for (Flat* f : {&underUi, &ui}) {
      f->Clear();
      f->projection = glm::ortho(0.0f, eng::kReferenceSize.x, 0.0f, eng::kReferenceSize.y, -1.0f, 1.0f);
    }
    world.ui().Canvases(canvases);
    uiSizes = world.ui().sizes();
    for (const eng::Canvas* canvas : canvases) {
      const eng::Object& root = canvas->object();
      GatherUi(canvas->underOverlays ? underUi : ui, root, glm::inverse(root.worldMatrix()), true);
    }
    ui.covered.insert(ui.covered.end(), underUi.covered.begin(), underUi.covered.end());
    stats->gatherSeconds += SecondsSince(gatherStart);
    stats->uiQuads += static_cast<int>((underUi.verts.size() + ui.verts.size()) / 4);
  }

  // `tint` dims a locked button (one that is not interactable) and all it holds.
  void GatherUi(Flat& ui, const eng::Object& o, const glm::mat4& toCanvas, bool root = false,
                glm::vec4 tint = glm::vec4(1.0f)) {
    if (o.gone() || !o.activeSelf()) return;
    if (const eng::Canvas* nested = root ? nullptr : o.Get<eng::Canvas>(); nested && !nested->enabled) return;
    if (const eng::UiButton* b = o.Get<eng::UiButton>(); b && b->enabled && !b->interactable) tint *= kLocked;
    const eng::RectBox* rect = o.Get<eng::RectBox>();
    const glm::mat4 m = toCanvas * o.worldMatrix();
    const glm::vec2 refCenter = eng::kReferenceSize * 0.5f;
    const auto place = [&](glm::vec2 local) { return glm::vec3(refCenter + glm::vec2(m * glm::vec4(local, 0, 1)), 0); };
    for (const auto& c : o.components()) {
      if (!c->enabled) continue;
      const eng::Component& comp = *c;
      if (comp.Is<eng::UiImage>()) {
        if (!rect) continue;
        const auto& img = static_cast<const eng::UiImage&>(comp);
        if (img.color.w <= 0.0f) continue;
        const AtlasSprite& sprite = SpriteOf(img.sprite ? std::string_view(img.sprite->name) : std::string_view());
        const glm::vec2 lo = -rect->pivot * rect->size;
        const glm::vec2 hi = (glm::vec2(1.0f) - rect->pivot) * rect->size;
        const glm::vec3 corners[4] = {place({lo.x, hi.y}), place({hi.x, hi.y}), place({hi.x, lo.y}),
                                      place({lo.x, lo.y})};
        const glm::vec4 color = img.color * tint;
        AddQuad(ui.verts, ui.runs, sprite.texture, false, corners, sprite.uv0, sprite.uv1, color);
        const bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y &&
                             corners[0].x == corners[3].x && corners[1].x == corners[2].x;
        if (sprite.opaque && color.w >= 1.0f && upright) {
          ui.covered.push_back({glm::min(glm::vec2(corners[3]), glm::vec2(corners[1])),
                                glm::max(glm::vec2(corners[3]), glm::vec2(corners[1]))});
        }
      } else if (comp.Is<eng::UiText>()) {
        const auto& txt = static_cast<const eng::UiText&>(comp);
        if (!content.hasFont() || txt.text.empty() || txt.color.w <= 0.0f) continue;
        const glm::vec2 size = rect ? rect->size : glm::vec2(0.0f);
        const glm::vec2 pivot = rect ? rect->pivot : glm::vec2(0.5f);
        const glm::vec2 center = (glm::vec2(0.5f) - pivot) * size;
        // Never smaller than a player reads: one unit of the label spans `scale` reference pixels.
        const float scale = glm::length(glm::vec2(m[1]));
        const float shown = txt.ShownSize(scale, uiSizes);
        const std::vector<PlacedGlyph>& glyphs =
            textLayouts.Layout(&txt, content.font(), txt.text, shown, txt.align, size.x);
        DrawnText& seen = drawn.emplace_back();
        for (const PlacedGlyph& g : glyphs) {
          const glm::vec3 corners[4] = {place(center + glm::vec2(g.x0, g.y0)), place(center + glm::vec2(g.x1, g.y0)),
                                        place(center + glm::vec2(g.x1, g.y1)), place(center + glm::vec2(g.x0, g.y1))};
          const auto [glyph, limits] = GlyphOnSheet(g);
          AddQuad(ui.verts, ui.runs, glyph.texture, false, corners, glyph.uv0, glyph.uv1, txt.color * tint, limits);
          Cover(seen, {glm::vec2(corners[0]), glm::vec2(corners[2])}, &g == &glyphs.front());
        }
        seen = {&o, txt.text, seen.lo, seen.hi, shown * scale};
      }
    }
    for (const eng::Object* child : o.children()) GatherUi(ui, *child, toCanvas, false, tint);
  }

  // ---- the frame's picture ----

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

  // `pixels`: the size of the picture the pass is drawn in.
  void KeyOf(const Pass& p, glm::vec2 pixels) {
    key.Add(p.viewProj);
    key.Add(p.cameraPos);
    for (const std::vector<MeshItem>* items : {&p.opaque, &p.translucentMeshes}) {
      key.Add(items->size());
      for (const MeshItem& m : *items) {
        key.Add(m.mesh);
        key.Add(m.texture);
        key.Add(m.normalMap);
        key.AddPlaced(m.model, m.mesh->center, m.mesh->radius, p.viewProj, pixels);
        key.Add(m.color);
        key.Add(glm::vec2(m.uvMain));  // the tilings; the offsets drift
        key.Add(glm::vec2(m.uvBump));
        key.Add(m.emissive);
        key.Add(m.mask);
        key.Add(m.look);
        key.AddDrift({m.uvMain.z, m.uvMain.w}, m.texels);
        key.AddDrift({m.uvBump.z, m.uvBump.w}, m.bumpTexels);
      }
    }
    KeyOf(p.quadVerts, p.quadRuns);
  }
  void KeyOf(const std::vector<QuadVertex>& verts, const std::vector<QuadRun>& runs) {
    key.AddAll(verts);
    key.Add(runs.size());
    for (const QuadRun& r : runs) {
      key.Add(r.texture);
      key.Add(r.additive);
      key.Add(r.first);
      key.Add(r.count);
    }
  }
  // Sums up everything the frame's picture is made of (see PictureKey).
  void MakeKey(const Lighting& l, float scale) {
    key.Clear();
    key.Add(l);
    key.Add(horizon);
    key.Add(zenith);
    key.Add(target);
    key.Add(frameSize);
    key.Add(samples);
    key.Add(scale);
    key.Add(parts.size());
    for (const Part& part : parts) {
      key.Add(part.vp);
      if (!part.world) {
        const Flat& f = flats[part.index];
        key.Add(f.projection);
        KeyOf(f.verts, f.runs);
        continue;
      }
      const WorldPicture& w = worlds[part.index];
      key.Add(w.clear);
      key.Add(w.view);
      const glm::vec2 pixels = part.vp.size();
      if (w.view) KeyOf(w.main, glm::max(glm::round(pixels * scale), glm::vec2(1.0f)));
      KeyOf(w.underUi.verts, w.underUi.runs);
      key.Add(w.overlayCount);
      for (size_t i = 0; i < w.overlayCount; ++i) KeyOf(w.overlays[i], pixels);
      key.Add(w.ui.projection);
      KeyOf(w.ui.verts, w.ui.runs);
    }
  }

  // ---- drawing ----

  void DrawMesh(const MeshItem& item, GLuint& boundTexture, GLuint& boundNormal) {
    if (item.look != meshLook) {
      glUseProgram(meshPrograms[item.look].get());
      meshLook = item.look;
    }
    const MeshUniforms& mu = meshUniforms[item.look];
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
    ++stats->drawCalls;
    ++stats->meshes;
    stats->triangles += item.mesh->indexCount / 3;
  }

  void UseMeshProgram(const Pass& p, const Lighting& l) {
    // The camera and the light are the same for every look; each program keeps its own copy.
    for (int look = 0; look < kMeshLooks; ++look) {
      const MeshUniforms& mu = meshUniforms[look];
      glUseProgram(meshPrograms[look].get());
      glUniformMatrix4fv(mu.viewProj, 1, GL_FALSE, glm::value_ptr(p.viewProj));
      glUniform3fv(mu.cameraPos, 1, glm::value_ptr(p.cameraPos));
      glUniform3fv(mu.sunDir, 1, glm::value_ptr(l.sunDirection));
      glUniform3fv(mu.sunColor, 1, glm::value_ptr(l.sunColor));
      glUniform3fv(mu.skyAmbient, 1, glm::value_ptr(l.skyAmbient));
      glUniform3fv(mu.groundAmbient, 1, glm::value_ptr(l.groundAmbient));
      glUniform3fv(mu.horizon, 1, glm::value_ptr(horizon));
      glUniform3fv(mu.zenith, 1, glm::value_ptr(zenith));
      glUniform1f(mu.fogDensity, l.fogDensity);
    }
    meshLook = kMeshLooks - 1;
    glBindSampler(0, meshSampler);
    glBindSampler(1, meshSampler);
  }

  void UseQuadProgram(const Pass& p, const Lighting& l) {
    glUseProgram(quadProgram.get());
    glUniformMatrix4fv(qu.viewProj, 1, GL_FALSE, glm::value_ptr(p.viewProj));
    glUniform3fv(qu.cameraPos, 1, glm::value_ptr(p.cameraPos));
    glUniform3fv(qu.horizon, 1, glm::value_ptr(horizon));
    glUniform1f(qu.fogDensity, l.fogDensity);
    glBindSampler(0, quadSampler);
    glBindVertexArray(quadVao.get());
  }

  void DrawRun(const QuadRun& run, GLuint& boundTexture, int& blend, GLint additiveUniform) {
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
    ++stats->drawCalls;
  }

  static void Upload(GLuint vbo, const std::vector<QuadVertex>& verts) {
    if (verts.empty()) return;  // nothing drawn from it this frame
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const auto bytes = static_cast<GLsizeiptr>(verts.size() * sizeof(QuadVertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // a fresh store: no wait on last frame
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, verts.data());
  }

  // One camera's view: opaque meshes, the sky behind them when `sky` is set, see-through things.
  void DrawView(Pass& p, const Lighting& l, bool sky) {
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

  void DrawSky(const Pass& p) {
    glUseProgram(skyProgram.get());
    const glm::mat4 invViewProj = glm::inverse(p.viewProj);
    glUniformMatrix4fv(su.invViewProj, 1, GL_FALSE, glm::value_ptr(invViewProj));
    glUniform3fv(su.cameraPos, 1, glm::value_ptr(p.cameraPos));
    glUniform3fv(su.horizon, 1, glm::value_ptr(horizon));
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, quadSampler);
    glBindTexture(GL_TEXTURE_2D, skyTexture);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats->drawCalls;
  }

  void DrawTranslucent(Pass& p, const Lighting& l) {
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    std::stable_sort(p.translucent.begin(), p.translucent.end(),
                     [](const Translucent& a, const Translucent& b) { return a.depth > b.depth; });
    EnsureIndices(p.quadVerts.size() / 4);
    Upload(quadVbo.get(), p.quadVerts);
    stats->quads += static_cast<int>(p.quadVerts.size() / 4);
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
        glUniform1f(qu.additive, static_cast<float>(blend));
      }
      // Neighbouring runs with the same texture and blending draw as one.
      QuadRun run = p.quadRuns[static_cast<size_t>(t.index)];
      while (i + 1 < p.translucent.size() && !p.translucent[i + 1].isMesh) {
        const QuadRun& next = p.quadRuns[static_cast<size_t>(p.translucent[i + 1].index)];
        if (next.texture != run.texture || next.additive != run.additive || next.first != run.first + run.count) break;
        run.count += next.count;
        ++i;
      }
      DrawRun(run, boundTexture, blend, qu.additive);
    }
  }

  // Marks in the reduced picture's depth buffer, nearer than anything in the world, where the
  // interface's `covered` rectangles (in reference units) will hide it, so that the world's pixels
  // there are never shaded. Each is kept kCoverMargin of the picture's pixels inside its rectangle:
  // the stretch over the viewport blends neighbouring pixels, and no pixel that shows may be one
  // left out.
  static constexpr float kCoverMargin = 2.0f;
  void DrawCovered(const std::vector<glm::vec4>& covered, glm::ivec2 size) {
    cover.Clear();
    const glm::vec2 pixels(size);
    const glm::vec2 perUnit = pixels / eng::kReferenceSize;
    // The quads' z (0) lies just inside this projection's near edge: a depth nearer than the world's.
    cover.projection = glm::ortho(0.0f, pixels.x, 0.0f, pixels.y, -1e-3f, 1.0f);
    const AtlasSprite& white = SpriteOf(in::kWhite);
    for (const glm::vec4& r : covered) {
      const glm::vec2 lo = glm::vec2(r.x, r.y) * perUnit + kCoverMargin;
      const glm::vec2 hi = glm::vec2(r.z, r.w) * perUnit - kCoverMargin;
      if (!(lo.x < hi.x && lo.y < hi.y)) continue;
      stats->coveredPixels += static_cast<int>((hi.x - lo.x) * (hi.y - lo.y));
      const glm::vec3 c[4] = {{lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}, {lo.x, lo.y, 0}};
      AddQuad(cover.verts, cover.runs, white.texture, false, c, white.uv0, white.uv1, glm::vec4(1.0f));
    }
    if (cover.verts.empty()) return;
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    DrawQuads(cover, clampSampler);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);  // as ClearAll leaves it
  }

  // The main view at `scale` of the viewport's pixels into a picture of its own, then stretched
  // over the viewport.
  void DrawReduced(Pass& p, const std::vector<glm::vec4>& covered, const Viewport& vp, const Lighting& l, float scale) {
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(vp.size() * scale)), glm::ivec2(1));
    if (!SceneTarget(size)) {  // no picture of its own: the whole view at full size
      ClearAll(GL_COLOR_BUFFER_BIT | kDepthClear);
      meshSampler = repeatSampler;
      quadSampler = clampSampler;
      DrawView(p, l, true);
      return;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo.get());
    glViewport(0, 0, size.x, size.y);
    ClearAll(GL_COLOR_BUFFER_BIT | kDepthClear);
    DrawCovered(covered, size);
    meshSampler = repeatSamplerCheap;
    quadSampler = clampSamplerCheap;
#if !defined(__EMSCRIPTEN__)
    // Textures keep the detail they have at full size (the drums' digits stay legible).
    for (GLuint sampler : {repeatSamplerCheap, clampSamplerCheap})
      glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, std::log2(scale));
#endif
    DrawView(p, l, true);

    glBindFramebuffer(GL_FRAMEBUFFER, resolving ? msaaFbo : target);
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    scaled.Clear();
    const glm::vec2 ref = eng::kReferenceSize;
    scaled.projection = glm::ortho(0.0f, ref.x, 0.0f, ref.y, -1.0f, 1.0f);
    const glm::vec3 corners[4] = {{0, ref.y, 0}, {ref.x, ref.y, 0}, {ref.x, 0, 0}, {0, 0, 0}};
    // The picture's first row is its bottom one.
    AddQuad(scaled.verts, scaled.runs, sceneColor.get(), false, corners, {0, 1}, {1, 0}, glm::vec4(1.0f));
    // The stretch covers the viewport, alpha too (the view's is 1 everywhere): the picture there is
    // not cleared first.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    DrawFlat(scaled, sceneSampler, false);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  }

  // A world into its viewport: the main view (reduced when the scale says), the canvases that belong
  // to the view (under the overlays), the overlay cameras' views at full size over it, as the
  // interface is, each on a fresh depth buffer, then the other canvases.
  void DrawWorldPicture(WorldPicture& w, const Viewport& vp, const Lighting& l, float scale) {
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(w.clear.x, w.clear.y, w.clear.z, 1.0f);
    if (w.view && scale < 1.0f) {
      DrawReduced(w.main, w.ui.covered, vp, l, scale);
    } else {
      ClearAll(GL_COLOR_BUFFER_BIT | kDepthClear);
      meshSampler = repeatSampler;
      quadSampler = clampSampler;
      if (w.view) DrawView(w.main, l, true);
    }
    meshSampler = repeatSampler;
    quadSampler = clampSampler;
    if (!w.underUi.verts.empty()) {
      const int before = stats->drawCalls;
      DrawFlat(w.underUi);
      stats->uiDrawCalls += stats->drawCalls - before;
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
      const int before = stats->drawCalls;
      DrawFlat(w.ui);
      stats->uiDrawCalls += stats->drawCalls - before;
    }
    glDisable(GL_SCISSOR_TEST);
  }

  void DrawFlat(const Flat& f, GLuint sampler = 0, bool blended = true) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (blended) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
    DrawQuads(f, sampler ? sampler : clampSampler);
  }
  // A flat part's quads through the interface's program, in the state set up by the caller.
  void DrawQuads(const Flat& f, GLuint sampler) {
    EnsureIndices(f.verts.size() / 4);
    Upload(uiVbo.get(), f.verts);
    glUseProgram(uiProgram.get());
    glUniformMatrix4fv(uu.projection, 1, GL_FALSE, glm::value_ptr(f.projection));
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, sampler);
    glBindVertexArray(uiVao.get());
    GLuint boundTexture = 0;
    int blend = 0;
    for (const QuadRun& run : f.runs) DrawRun(run, boundTexture, blend, -1);
    glBindVertexArray(0);
  }

  // ---- cards over the picture (advertisements), in viewport pixels ----

  void AddPanel(Flat& f, glm::vec2 lo, glm::vec2 hi, glm::vec4 color) {
    const glm::vec3 c[4] = {{lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}, {lo.x, lo.y, 0}};
    const AtlasSprite& white = SpriteOf(in::kWhite);
    AddQuad(f.verts, f.runs, white.texture, false, c, white.uv0, white.uv1, color);
  }
  // `label` names the line for the layout cache.
  // How wide AddLine lays `text` out, in the projection's units.
  float LineWidth(const void* label, const std::string& text, float height) {
    if (!content.hasFont()) return 0.0f;
    float lo = 0.0f, hi = 0.0f;
    for (const PlacedGlyph& g : textLayouts.Layout(label, content.font(), text, height, eng::TextAlign::Center, 0.0f)) {
      lo = std::min(lo, g.x0);
      hi = std::max(hi, g.x1);
    }
    return hi - lo;
  }
  void AddLine(Flat& f, const void* label, const std::string& text, glm::vec2 at, float height, glm::vec4 color) {
    if (!content.hasFont()) return;
    const std::vector<PlacedGlyph>& glyphs =
        textLayouts.Layout(label, content.font(), text, height, eng::TextAlign::Center, 0.0f);
    for (const PlacedGlyph& g : glyphs) {
      const glm::vec3 c[4] = {{at.x + g.x0, at.y + g.y0, 0},
                              {at.x + g.x1, at.y + g.y0, 0},
                              {at.x + g.x1, at.y + g.y1, 0},
                              {at.x + g.x0, at.y + g.y1, 0}};
      const auto [glyph, limits] = GlyphOnSheet(g);
      AddQuad(f.verts, f.runs, glyph.texture, false, c, glyph.uv0, glyph.uv1, color, limits);
    }
  }

  // Alpha is cleared to 1 (every clear colour's) and written no more: see-through things blend into
  // the colour alone. A clear with a partial colour mask would be a drawn quad on some drivers.
  static void ClearAll(GLbitfield bits) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(bits);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  }

  // The picture black where no world is drawn: a world clears its own viewport (a reduced 3D view
  // has a depth buffer of its own, and overlays clear depth where they draw), so with one world
  // only the bars round it are cleared, not the whole picture again.
  void ClearBars() {
    size_t worldParts = 0;
    for (const Part& part : parts) worldParts += part.world;
    if (worldParts != 1 || !parts.front().world) {
      ClearAll(GL_COLOR_BUFFER_BIT | kDepthClear);
      return;
    }
    const Viewport& v = parts.front().vp;
    const glm::ivec4 bars[4] = {{0, 0, v.x, frameSize.y},
                                {v.x + v.width, 0, frameSize.x - v.x - v.width, frameSize.y},
                                {v.x, 0, v.width, v.y},
                                {v.x, v.y + v.height, v.width, frameSize.y - v.y - v.height}};
    glEnable(GL_SCISSOR_TEST);
    for (const glm::ivec4& b : bars) {
      if (b.z <= 0 || b.w <= 0) continue;
      glScissor(b.x, b.y, b.z, b.w);
      ClearAll(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
  }

  // Everything asked for since BeginFrame, into the frame's target.
  void DrawPicture(const Lighting& l, float scale) {
    if (samples > 0 && targetFormat.first != target) targetFormat = {target, ColorFormatOf(target)};
    resolving =
        samples > 0 && frameSize.x > 0 && frameSize.y > 0 && Multisample(frameSize, samples, targetFormat.second);
    glBindFramebuffer(GL_FRAMEBUFFER, resolving ? msaaFbo : target);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, frameSize.x, frameSize.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    ClearBars();
    for (const Part& part : parts) {
      if (part.world) {
        DrawWorldPicture(worlds[part.index], part.vp, l, scale);
      } else {
        glViewport(part.vp.x, part.vp.y, part.vp.width, part.vp.height);
        DrawFlat(flats[part.index]);
      }
    }
    if (resolving) {
      glDisable(GL_SCISSOR_TEST);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
      glBlitFramebuffer(0, 0, frameSize.x, frameSize.y, 0, 0, frameSize.x, frameSize.y, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
      resolving = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }
};

bool IsSoftwareRasterizer(std::string_view name) {
  return name.find("llvmpipe") != name.npos || name.find("softpipe") != name.npos ||
         name.find("SwiftShader") != name.npos;
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

bool Renderer::Init(RendererSetup setup, eng::Log* log) {
  impl_ = std::make_unique<Impl>(log);
  if (!impl_->Build(std::move(setup))) {
    impl_.reset();
    return false;
  }
  return true;
}

void Renderer::Shutdown() {
  impl_.reset();
}

void Renderer::BeginFrame(glm::ivec2 size, unsigned framebuffer, int samples) {
  stats_ = FrameStats{};
  if (!impl_) return;
  Impl& im = *impl_;
  im.stats = &stats_;
  im.target = framebuffer;
  im.frameSize = size;
  im.samples = samples < 0 ? (im.software ? 0 : 4) : samples;
  im.parts.clear();
  im.worldCount = im.flatCount = 0;
}

bool Renderer::EndFrame() {
  if (!impl_) return false;
  const auto start = std::chrono::steady_clock::now();
  Impl& im = *impl_;
  im.stats = &stats_;
  const float scale = im.Scale();
  if (im.keepUnchanged) {
    im.MakeKey(lighting_, scale);
    if (!im.key.NeedsDrawing(im.shown)) {
      stats_.kept = true;
      stats_.cpuSeconds += SecondsSince(start);
      return false;
    }
    std::swap(im.shown, im.key);
  }
  im.DrawPicture(lighting_, scale);
  stats_.cpuSeconds += SecondsSince(start);
  return true;
}

const std::vector<DrawnText>& Renderer::drawnTexts() const {
  static const std::vector<DrawnText> kNone;
  return impl_ ? impl_->drawn : kNone;
}

bool Renderer::softwareRasterizer() const {
  return impl_ && impl_->software;
}

void Renderer::SetRenderScale(float scale) {
  if (impl_) impl_->requestedScale = scale;
}

float Renderer::renderScale() const {
  return impl_ ? impl_->Scale() : 1.0f;
}

void Renderer::KeepUnchangedPictures(bool keep) {
  if (!impl_) return;
  impl_->keepUnchanged = keep;
  impl_->shown = PictureKey();
}

void Renderer::PictureLost() {
  if (impl_) impl_->shown = PictureKey();
}

void Renderer::DrawWorld(eng::World& world, const Viewport& vp) {
  if (!impl_ || vp.empty()) return;
  const auto start = std::chrono::steady_clock::now();
  Impl& im = *impl_;
  im.stats = &stats_;
  im.drawn.clear();
  WorldPicture& w = im.NextWorld(vp);
  const eng::Camera* camera = world.mainCamera();
  w.view = camera != nullptr;
  w.clear = camera ? im.horizon : glm::vec3(0.04f, 0.05f, 0.07f);
  if (camera) im.GatherView(world, *camera, vp, w.main);
  im.overlays.clear();
  for (const eng::Camera* c : world.cameras()) {
    if (c != camera && c->overlay && c->enabled && !c->object().gone() && c->object().active())
      im.overlays.push_back(c);
  }
  std::stable_sort(im.overlays.begin(), im.overlays.end(),
                   [](const eng::Camera* a, const eng::Camera* b) { return a->order < b->order; });
  for (const eng::Camera* overlay : im.overlays) {
    if (w.overlayCount == w.overlays.size()) w.overlays.emplace_back();
    Pass& pass = w.overlays[w.overlayCount++];
    im.GatherView(world, *overlay, vp, pass);
    pass.reach = Impl::ReachOf(pass);
  }
  im.GatherCanvases(world, w.underUi, w.ui);
  im.textLayouts.Sweep();
  stats_.cpuSeconds += SecondsSince(start);
}

void Renderer::DrawFrame(eng::Engine& engine, const Viewport& vp) {
  if (engine.hasWorld()) DrawWorld(engine.world(), vp);
  DrawAdverts(engine.ads(), vp);
}

void Renderer::DrawPointer(glm::vec2 at, const Viewport& vp) {
  if (!impl_ || vp.empty()) return;
  Impl& im = *impl_;
  Flat& f = im.NextFlat(vp);
  const float r = static_cast<float>(vp.height) * 0.025f;
  const glm::vec3 c[4] = {
      {at.x - r, at.y + r, 0}, {at.x + r, at.y + r, 0}, {at.x + r, at.y - r, 0}, {at.x - r, at.y - r, 0}};
  const AtlasSprite& sight = im.SpriteOf(in::kSight);
  im.AddQuad(f.verts, f.runs, sight.texture, false, c, sight.uv0, sight.uv1, {1.0f, 0.9f, 0.3f, 0.9f});
}

void Renderer::DrawCard(const std::string& text, const Viewport& vp) {
  if (!impl_ || vp.empty()) return;
  Impl& im = *impl_;
  const glm::vec2 size = vp.size();
  Flat& f = im.NextFlat(vp);
  im.AddPanel(f, {0, 0}, size, {0.08f, 0.1f, 0.16f, 0.96f});
  im.AddLine(f, &kCardLabel, text, size * 0.5f, size.y * 0.06f, glm::vec4(1.0f));
}

void Renderer::DrawNotice(const std::string& text, const Viewport& vp) {
  if (!impl_ || vp.empty() || text.empty()) return;
  Impl& im = *impl_;
  const glm::vec2 size = vp.size();
  const float letras = size.y * 0.034f;
  const glm::vec2 at{size.x * 0.5f, size.y * 0.4f};  // over the view, clear of the controls below
  const float medio = 0.5f * std::min(im.LineWidth(&kNoticeLabel, text, letras) + 2.0f * letras, size.x);
  Flat& f = im.NextFlat(vp);
  im.AddPanel(f, at - glm::vec2(medio, 0.95f * letras), at + glm::vec2(medio, 0.95f * letras),
              {0.05f, 0.07f, 0.1f, 0.85f});
  im.AddLine(f, &kNoticeLabel, text, at, letras, {1.0f, 0.95f, 0.75f, 1.0f});
}

void Renderer::DrawAdverts(const eng::AdsSdk& ads, const Viewport& vp) {
  if (!impl_ || vp.empty()) return;
  if (const eng::BannerOnScreen* banner = ads.banner()) {
    // A light strip with a dark edge toward the game and a badge saying what it is.
    Impl& im = *impl_;
    const eng::ScreenRect area = banner->Area(vp.size());
    const float h = area.size.y;
    const float edge = std::max(1.0f, h * 0.04f);
    const bool top = banner->position == eng::BannerPosition::Top;
    Flat& f = im.NextFlat(vp);
    im.AddPanel(f, area.origin, area.origin + area.size, {0.95f, 0.95f, 0.9f, 1.0f});
    const float edgeY = top ? area.origin.y : area.origin.y + h - edge;
    im.AddPanel(f, {area.origin.x, edgeY}, {area.origin.x + area.size.x, edgeY + edge}, {0.3f, 0.32f, 0.36f, 1.0f});
    const glm::vec2 badgeLo = area.origin + glm::vec2(h * 0.2f, h * 0.25f);
    const glm::vec2 badgeHi = badgeLo + glm::vec2(h * 1.6f, h * 0.5f);
    im.AddPanel(f, badgeLo, badgeHi, {0.98f, 0.75f, 0.15f, 1.0f});
    im.AddLine(f, &kBadgeLabel, "TEST AD", (badgeLo + badgeHi) * 0.5f, h * 0.28f, {0.1f, 0.1f, 0.1f, 1.0f});
    im.AddLine(f, &kBannerLabel, banner->text, area.origin + area.size * 0.5f, h * 0.32f, {0.12f, 0.14f, 0.2f, 1.0f});
  }
  if (ads.covering()) DrawCard(ads.coveringText(), vp);
}

bool Renderer::Preload(double budgetSeconds) {
  return impl_ ? impl_->content.Preload(budgetSeconds) : true;
}

}  // namespace render
