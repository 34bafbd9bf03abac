// The renderer's face: a frame's calls fill its draw lists through the gathering (Gather.h), and
// EndFrame keys them (FrameKey.h) and draws them with GL (GlDraw.h). The content cache, the text
// layouts, the lists and both keys live here, from Init to Shutdown.
#include "render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <utility>

#include "assets/Font.h"
#include "engine/Engine.h"
#include "engine/FlatPicture.h"
#include "engine/Log.h"
#include "engine/ScreenGuest.h"
#include "engine/World.h"
#include "render/ContentCache.h"
#include "render/DrawLists.h"
#include "render/FrameKey.h"
#include "render/Gather.h"
#include "render/Gl.h"
#include "render/GlDraw.h"
#include "render/PictureKey.h"
#include "render/TextLayout.h"

namespace render {

namespace {

// The notice's line of text, by its layout cache name.
const char kNoticeLabel = 0;

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

struct Renderer::Impl {
  Impl(eng::Log* log, eng::ContentList list) : content(log, std::move(list)), log(log) {}

  ContentCache content;
  eng::Log* log;
  TextLayoutCache textLayouts;
  Gatherer gather{content, textLayouts};
  GlDraw gl{content};
  Sky sky;
  bool software = false;
  float requestedScale = 0.0f;

  // The frame's picture as asked for between BeginFrame and EndFrame, and where it goes.
  FramePicture picture;
  FrameTarget target;
  // The lines of the frame's flat pictures, by their layout cache names: the n-th line drawn in a
  // frame is laid out under the n-th, so a picture that stays the same is laid out once.
  std::deque<char> lineLabels;
  size_t linesDrawn = 0;
  eng::FlatPicture guestPicture;  // kept to reuse its memory

  // Whether the picture on screen stays there between frames (a window's), so that a frame whose
  // picture would look the same is not drawn; and the key of the picture last drawn.
  bool keepUnchanged = false;
  PictureKey key, shown;

  const void* LineLabel() {
    if (linesDrawn == lineLabels.size()) lineLabels.emplace_back();
    return &lineLabels[linesDrawn++];
  }

  float Scale() const {
    if (requestedScale <= 0.0f) return software ? 0.5f : 1.0f;
    return std::clamp(requestedScale, Renderer::kMinRenderScale, 1.0f);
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
    const char* contextName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    software = IsSoftwareRasterizer(setup.deviceName.empty() ? (contextName ? contextName : "") : setup.deviceName);
    std::string error;
    if (!gl.Build(software, error)) return Fail(error);
    const GpuTexture& image = content.Texture(kSkyImage);
    sky = {image.texture.get(), image.bottomColor, image.topColor};
    return true;
  }
};

bool IsSoftwareRasterizer(std::string_view name) {
  return name.find("llvmpipe") != name.npos || name.find("softpipe") != name.npos ||
         name.find("SwiftShader") != name.npos;
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

bool Renderer::Init(RendererSetup setup, eng::Log* log) {
  impl_ = std::make_unique<Impl>(log, std::move(setup.content));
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
  im.target = {framebuffer, size, samples < 0 ? (im.software ? 0 : 4) : samples};
  im.picture.Clear();
  im.linesDrawn = 0;
}

bool Renderer::EndFrame() {
  if (!impl_) return false;
  const auto start = std::chrono::steady_clock::now();
  Impl& im = *impl_;
  const float scale = im.Scale();
  if (im.keepUnchanged) {
    KeyFrame(im.picture, im.target, lighting_, im.sky, scale, im.key);
    if (!im.key.NeedsDrawing(im.shown)) {
      stats_.kept = true;
      stats_.cpuSeconds += SecondsSince(start);
      return false;
    }
    std::swap(im.shown, im.key);
  }
  im.gl.Draw(im.picture, im.target, lighting_, im.sky, scale, stats_);
  stats_.cpuSeconds += SecondsSince(start);
  return true;
}

const std::vector<DrawnText>& Renderer::drawnTexts() const {
  static const std::vector<DrawnText> kNone;
  return impl_ ? impl_->gather.drawn() : kNone;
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
  WorldPicture& w = im.picture.NextWorld(vp);
  im.gather.World(world, vp, im.sky.horizon, w, stats_);
  im.textLayouts.Sweep();
  stats_.cpuSeconds += SecondsSince(start);
}

void Renderer::DrawFrame(eng::Engine& engine, const Viewport& vp) {
  if (engine.hasWorld()) DrawWorld(engine.world(), vp);
  if (!impl_ || vp.empty()) return;
  const eng::ScreenGuest& guest = engine.guest();
  eng::FlatPicture& shapes = impl_->guestPicture;
  shapes.Clear();
  guest.DrawStrip(vp.size(), shapes);
  DrawFlatPicture(shapes, vp);
  shapes.Clear();
  guest.DrawCover(vp.size(), shapes);
  DrawFlatPicture(shapes, vp);
}

void Renderer::DrawPointer(glm::vec2 at, const Viewport& vp) {
  if (!impl_ || vp.empty()) return;
  Impl& im = *impl_;
  Flat& f = im.picture.NextFlat(vp);
  const float r = static_cast<float>(vp.height) * 0.025f;
  const glm::vec3 c[4] = {
      {at.x - r, at.y + r, 0}, {at.x + r, at.y + r, 0}, {at.x + r, at.y - r, 0}, {at.x - r, at.y - r, 0}};
  const AtlasSprite& sight = im.gather.SpriteOf(kSightImage);
  AddQuad(f.verts, f.runs, sight.texture, false, c, sight.uv0, sight.uv1, {1.0f, 0.9f, 0.3f, 0.9f});
}

void Renderer::DrawFlatPicture(const eng::FlatPicture& picture, const Viewport& vp) {
  if (!impl_ || vp.empty() || picture.empty()) return;
  Impl& im = *impl_;
  Flat& f = im.picture.NextFlat(vp);
  for (const eng::FlatPicture::Box& b : picture.boxes) im.gather.AddPanel(f, b.lo, b.hi, b.color);
  for (const eng::FlatPicture::Line& l : picture.lines)
    im.gather.AddLine(f, im.LineLabel(), l.text, l.center, l.height, l.color);
}

void Renderer::DrawNotice(const std::string& text, const Viewport& vp) {
  if (!impl_ || vp.empty() || text.empty()) return;
  Impl& im = *impl_;
  const glm::vec2 size = vp.size();
  const float letras = size.y * 0.034f;
  const glm::vec2 at{size.x * 0.5f, size.y * 0.4f};  // over the view, clear of the controls below
  const float medio = 0.5f * std::min(im.gather.LineWidth(&kNoticeLabel, text, letras) + 2.0f * letras, size.x);
  Flat& f = im.picture.NextFlat(vp);
  im.gather.AddPanel(f, at - glm::vec2(medio, 0.95f * letras), at + glm::vec2(medio, 0.95f * letras),
                     {0.05f, 0.07f, 0.1f, 0.85f});
  im.gather.AddLine(f, &kNoticeLabel, text, at, letras, {1.0f, 0.95f, 0.75f, 1.0f});
}

bool Renderer::Preload(double budgetSeconds) {
  return impl_ ? impl_->content.Preload(budgetSeconds) : true;
}

}  // namespace render
