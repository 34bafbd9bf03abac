/*
 * Walks a world's objects and turns what is there into draw lists, drawing nothing itself. World
 * gathers the main camera's pass, then the overlay cameras' in their order, then the canvases.
 * View sets the camera fields and pass_ that Mesh, Sprite, Text and Puffs rely on, so those four
 * work only while it runs. Quads placed in the world are added between BeginWorldRun and
 * EndWorldRun, which list them for sorting among the see-through meshes. AddPanel, LineWidth and
 * AddLine serve flat parts and need neither a world nor a camera.
 */
#include "render/Gather.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/Object.h"
#include "engine/Ui.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "render/Renderer.h"

namespace render {

// Frustum planes (inward normals) from a view-projection matrix.
struct Frustum {
  // In pairs for x, y and z: xyz is the normal and w the offset, so a point inside gives
  // dot(normal, point) + w of zero or more.
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    // glm keeps columns, so the transpose makes t[i] the matrix's row i. A point is inside when -w
    // <= x <= w in clip space, that is when w + x and w - x are both at least zero: row 3 plus or
    // minus row 0, and likewise for y and z.
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    // With normals of length one a plane's value is a distance in world units, which Sees can
    // compare with a radius.
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  }
  // False only when the sphere lies wholly outside one plane. A sphere off a corner of the frustum
  // can still pass; that costs a needless draw but loses nothing visible.
  bool Sees(glm::vec3 c, float r) const {
    for (const glm::vec4& p : planes) {
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    }
    return true;
  }
};

namespace {

// A locked button shows greyed and faint, with all it holds.
constexpr glm::vec4 kLocked{0.45f, 0.45f, 0.45f, 0.7f};

// A material, sprite or particle system that names no image is drawn plain white.
std::string_view ImageOrWhite(std::string_view name) {
  return name.empty() ? kWhiteImage : name;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The columns' lengths are the scales along the three axes. Taking the largest keeps a bounding
// sphere big enough under uneven scale: radius 0.5 scaled by (1, 3, 2) becomes 1.5.
float MaxScale(const glm::mat4& m) {
  return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

}  // namespace

// Overlay passes are counted up from w.overlayCount, so the picture must come in with that at 0,
// as NextWorld leaves it. Without a main camera w.main is left as it came and w.view is false.
void Gatherer::World(eng::World& world, const Viewport& vp, glm::vec3 horizon, WorldPicture& w, FrameStats& stats) {
  stats_ = &stats;
  drawn_.clear();
  const eng::Camera* camera = world.mainCamera();
  w.view = camera != nullptr;
  w.clear = camera ? horizon : glm::vec3(0.04f, 0.05f, 0.07f);
  if (camera) View(world, *camera, vp, w.main);
  overlays_.clear();
  for (const eng::Camera* c : world.cameras()) {
    if (c != camera && c->overlay && c->enabled && !c->object().gone() && c->object().active()) overlays_.push_back(c);
  }
  // Stable, so that cameras of equal order keep the order in which the world lists them.
  std::stable_sort(overlays_.begin(), overlays_.end(),
                   [](const eng::Camera* a, const eng::Camera* b) { return a->order < b->order; });
  for (const eng::Camera* overlay : overlays_) {
    // Grows only when every kept pass is in use; otherwise an earlier frame's pass is filled again
    // and its lists' memory reused.
    if (w.overlayCount == w.overlays.size()) w.overlays.emplace_back();
    Pass& pass = w.overlays[w.overlayCount++];
    View(world, *overlay, vp, pass);
    // Has to follow View, since it is worked out from the meshes and quads just gathered.
    pass.reach = ReachOf(pass);
  }
  Canvases(world, w.underUi, w.ui);
}

const AtlasSprite& Gatherer::SpriteOf(std::string_view name) {
  return content_.Sprite(ImageOrWhite(name));
}

// Under an orthographic camera the lines of sight are parallel, so depth runs along the forward
// axis; otherwise it is the straight distance. For a point at (3, 0, 4) from a camera facing +z
// that is 4 and 5.
float Gatherer::DepthOf(glm::vec3 p) const {
  return orthographic_ ? glm::dot(p - cameraPos_, cameraForward_) : glm::length(p - cameraPos_);
}

// A glyph's corners on the font atlas, moved to where the atlas lies on its sheet, and where it
// may be sampled there: inside its quad by half a texel of the sheet's coarsest level, so that
// no level reads the neighbours' ink beyond its margin.
Gatherer::SheetGlyph Gatherer::GlyphOnSheet(const PlacedGlyph& g) const {
  const AtlasSprite& f = content_.fontSprite();
  const glm::vec2 span = f.uv1 - f.uv0;
  const glm::vec2 inset = content_.font().SampleInset();
  // A glyph's v may run either way, so the lower and higher ends are sorted out first; the inset
  // then always shrinks the range.
  const glm::vec2 lo = glm::min(glm::vec2(g.u0, g.v0), glm::vec2(g.u1, g.v1)) + inset;
  const glm::vec2 hi = glm::max(glm::vec2(g.u0, g.v0), glm::vec2(g.u1, g.v1)) - inset;
  // Atlas coordinates are scaled into the font's area on the sheet: if that spans 0.5 to 1, an
  // atlas u of 0.2 lands at 0.5 + 0.2 * 0.5 = 0.6.
  return {{f.texture, f.uv0 + glm::vec2(g.u0, g.v0) * span, f.uv0 + glm::vec2(g.u1, g.v1) * span},
          {f.uv0 + lo * span, f.uv0 + hi * span}};
}

// The objects on a camera's layers, into `into`.
void Gatherer::View(eng::World& world, const eng::Camera& camera, const Viewport& vp, Pass& into) {
  const auto gatherStart = std::chrono::steady_clock::now();
  const float aspect = vp.size().x / vp.size().y;
  pass_ = &into;
  into.Clear();
  into.viewProj = camera.Projection(aspect) * camera.View();
  const glm::quat rot = camera.object().rotation();
  // These fields are set before the walk because billboards, puffs and DepthOf read them for each
  // object.
  cameraPos_ = into.cameraPos = camera.object().position();
  cameraRight_ = rot * glm::vec3(1, 0, 0);
  cameraUp_ = rot * glm::vec3(0, 1, 0);
  cameraForward_ = rot * glm::vec3(0, 0, 1);
  orthographic_ = camera.orthoHeight > 0.0f;
  // Only meshes are tested against the frustum; sprites, texts and puffs are gathered wherever
  // they are.
  const Frustum frustum(into.viewProj);
  for (const auto& up : world.objects()) {
    const eng::Object& o = *up;
    if (o.gone() || !o.active() || !camera.Shows(o.layer())) continue;
    for (const auto& c : o.components()) {
      if (!c->enabled) continue;
      const eng::Component& comp = *c;
      if (comp.Is<eng::MeshRenderer>()) {
        Mesh(o, static_cast<const eng::MeshRenderer&>(comp), frustum);
      } else if (comp.Is<eng::SpriteRenderer>()) {
        Sprite(o, static_cast<const eng::SpriteRenderer&>(comp));
      } else if (comp.Is<eng::Text3D>()) {
        Text(o, static_cast<const eng::Text3D&>(comp));
      } else if (comp.Is<eng::Particles>()) {
        Puffs(o, static_cast<const eng::Particles&>(comp));
      }
    }
  }
  // pass_ points into the caller's picture, whose overlay list may move when it grows, so it is
  // not kept past the walk.
  pass_ = nullptr;
  // Added to, not set: View runs once for each camera and Canvases adds its own time.
  stats_->gatherSeconds += SecondsSince(gatherStart);
}

// Where a pass's meshes (by their bounding spheres) and quads can show on its viewport; the whole
// of it when anything reaches behind the camera.
glm::vec4 Gatherer::ReachOf(const Pass& p) {
  // Starts inside out, so the first point sets both ends. A pass with nothing in it keeps lo above
  // hi, an area that holds nothing.
  glm::vec2 lo(1.0f), hi(-1.0f);
  bool whole = false;
  const auto point = [&](glm::vec3 at) {
    const glm::vec4 clip = p.viewProj * glm::vec4(at, 1.0f);
    // At or behind the camera's plane the divide by w would flip the point or throw it far off, so
    // no rectangle can be trusted and the whole viewport is taken.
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
      // The corners of the box round the sphere, one bit of `corner` choosing the sign on each
      // axis: 5 is binary 101 and gives (+, -, +).
      for (int corner = 0; corner < 8 && !whole; ++corner)
        point(c + r * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1));
    }
  }
  for (const QuadVertex& v : p.quadVerts) point(v.position);
  if (whole) return {-1.0f, -1.0f, 1.0f, 1.0f};
  return {glm::max(lo, glm::vec2(-1.0f)), glm::min(hi, glm::vec2(1.0f))};
}

void Gatherer::Mesh(const eng::Object& o, const eng::MeshRenderer& mr, const Frustum& frustum) {
  if (mr.mesh.empty()) return;
  const GpuMesh& mesh = content_.Mesh(mr.mesh);
  if (mesh.indexCount == 0) return;
  const glm::mat4 model = o.worldMatrix();
  const glm::vec3 center = glm::vec3(model * glm::vec4(mesh.center, 1.0f));
  // Tested before the material and its textures are looked up, so a mesh out of sight costs
  // neither.
  if (!frustum.Sees(center, mesh.radius * MaxScale(model))) return;
  static const eng::Material kDefault;
  const eng::Material& mat = mr.material ? *mr.material : kDefault;
  const GpuTexture& tex = content_.Texture(ImageOrWhite(mat.texture));
  const GpuTexture* normalMap = mat.normalMap.empty() ? nullptr : &content_.Texture(mat.normalMap);
  const GLuint normalName = normalMap ? normalMap->texture.get() : 0u;
  const glm::vec2 mainOffset = mat.offset("_MainTex");
  const glm::vec2 bumpOffset = mat.offset("_BumpMap");
  // The item keeps the mesh's address, not a copy, so the mesh must stay where it is until the
  // lists have been keyed and drawn. A mask outranks a normal map in choosing the look.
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
  // A mask goes with the opaque items whatever its alpha, since it writes depth alone and must not
  // wait for the back-to-front sort.
  if (!mat.mask && (mat.color.w < 0.999f || tex.translucent)) {
    // The list's size before the push is the index the item is about to get, so this line must
    // stay ahead of the next.
    pass_->translucent.push_back({item.depth, true, static_cast<int>(pass_->translucentMeshes.size())});
    pass_->translucentMeshes.push_back(item);
  } else {
    pass_->opaque.push_back(item);
  }
}

void Gatherer::Sprite(const eng::Object& o, const eng::SpriteRenderer& s) {
  if (!s.sprite || s.sprite->name.empty()) return;
  const AtlasSprite& tex = SpriteOf(s.sprite->name);
  const glm::vec3 p = o.position();
  glm::vec3 c[4];
  // A billboard is spanned by the camera's own axes, so it takes the object's position and scale
  // but not its rotation: width 2 at scale 3 reaches 3 to either side. Both branches give the
  // corners in AddQuad's order.
  if (s.billboard) {
    const glm::vec3 scale = o.lossyScale();
    const glm::vec3 r = cameraRight_ * (s.size.x * 0.5f * scale.x);
    const glm::vec3 u = cameraUp_ * (s.size.y * 0.5f * scale.y);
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
  AddQuad(pass_->quadVerts, pass_->quadRuns, tex.texture, false, c, tex.uv0, tex.uv1, s.color);
  EndWorldRun();
}

void Gatherer::Text(const eng::Object& o, const eng::Text3D& t) {
  if (!content_.hasFont() || t.text.empty()) return;
  // The text object's address tells layouts_ whose layout this is.
  const std::vector<PlacedGlyph>& glyphs =
      layouts_.Layout(&t, content_.font(), t.text, t.size, eng::TextAlign::Center, 0.0f);
  const glm::mat4& m = o.worldMatrix();
  BeginWorldRun(DepthOf(o.position()));
  // An orthographic camera's texts read at a size of their own on the screen (instrument names).
  const auto onScreen = [&](glm::vec3 p) {
    const glm::vec4 clip = pass_->viewProj * glm::vec4(p, 1.0f);
    // From -1..1 to 0..1, then to the interface's reference units, so these boxes compare with
    // those of canvas texts: 0 lands in the middle of the screen.
    return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * eng::kReferenceSize;
  };
  // Points into drawn_, so nothing may be added there until the loop and the assignment after it
  // are done.
  DrawnText* seen = orthographic_ ? &drawn_.emplace_back() : nullptr;
  for (const PlacedGlyph& g : glyphs) {
    const glm::vec3 c[4] = {glm::vec3(m * glm::vec4(g.x0, g.y0, 0, 1)), glm::vec3(m * glm::vec4(g.x1, g.y0, 0, 1)),
                            glm::vec3(m * glm::vec4(g.x1, g.y1, 0, 1)), glm::vec3(m * glm::vec4(g.x0, g.y1, 0, 1))};
    const auto [glyph, limits] = GlyphOnSheet(g);
    AddQuad(pass_->quadVerts, pass_->quadRuns, glyph.texture, false, c, glyph.uv0, glyph.uv1, t.color, limits);
    if (seen) Cover(*seen, {onScreen(c[0]), onScreen(c[2])}, &g == &glyphs.front());
  }
  // The box gathered so far is read before the record is overwritten with it. The height is how
  // far apart on the screen two points lie that are t.size apart along the text's own up axis.
  if (seen) {
    *seen = {&o, t.text, seen->lo, seen->hi,
             onScreen(glm::vec3(m * glm::vec4(0, t.size, 0, 1))).y - onScreen(glm::vec3(m * glm::vec4(0, 0, 0, 1))).y};
  }
  EndWorldRun();
}

void Gatherer::Puffs(const eng::Object& o, const eng::Particles& ps) {
  const auto& list = ps.particles();
  if (list.empty()) return;
  const AtlasSprite& sprite = SpriteOf(ps.texture);
  const bool additive = ps.blend == eng::Blend::Additive;
  order_.clear();
  // Depths are paired with indices so that the particles themselves stay in place; the index also
  // feeds each puff's turn below.
  for (size_t i = 0; i < list.size(); ++i) order_.push_back({DepthOf(list[i].position), i});
  // Farthest first, as blending needs. Additive puffs sum to the same in any order and skip the
  // sort.
  if (!additive)
    std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // The whole system sorts against other see-through things by its object's position; its puffs
  // are ordered only among themselves.
  BeginWorldRun(DepthOf(o.position()));
  for (const auto& [dist, i] : order_) {
    const eng::Particles::Particle& p = list[i];
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    // Halved because r and u reach from the middle to the edges: growing from 1 to 3, a puff at
    // half its life is 2 wide and `half` is 1.
    const float half = glm::mix(ps.startSize, ps.endSize, t) * 0.5f;
    const glm::vec4 color = glm::mix(ps.startColor, ps.endColor, t);
    // Each puff turns a little as it ages, so a column of them does not look stamped.
    const float angle = static_cast<float>(i % 7) * 0.9f + t * 0.8f;
    // Both axes turn by the same angle within the camera's plane, so the puff stays square and
    // faces the viewer.
    const glm::vec3 r = (cameraRight_ * std::cos(angle) + cameraUp_ * std::sin(angle)) * half;
    const glm::vec3 u = (cameraUp_ * std::cos(angle) - cameraRight_ * std::sin(angle)) * half;
    const glm::vec3 c[4] = {p.position - r + u, p.position + r + u, p.position + r - u, p.position - r - u};
    AddQuad(pass_->quadVerts, pass_->quadRuns, sprite.texture, additive, c, sprite.uv0, sprite.uv1, color);
  }
  EndWorldRun();
}

// Starts a run of world quads that sorts as one see-through item at `depth`.
void Gatherer::BeginWorldRun(float depth) {
  runStart_ = pass_->quadRuns.size();
  runDepth_ = depth;
  // AddQuad joins a quad to the last run when texture and blending match. Without this empty run
  // between them, a quad could join the previous item's run, which is already listed at another
  // depth.
  pass_->quadRuns.push_back({0, false, static_cast<int>(pass_->quadVerts.size() / 4), 0});  // fresh, never merged
}
void Gatherer::EndWorldRun() {
  for (size_t i = runStart_; i < pass_->quadRuns.size(); ++i) {
    // The opening run normally stays at count 0 and is passed over, so an item that added no quads
    // leaves nothing to sort.
    if (pass_->quadRuns[i].count > 0) pass_->translucent.push_back({runDepth_, false, static_cast<int>(i)});
  }
}

// `first` starts the box afresh at the first corner, and the others widen it: (5, 2) then (3, 6)
// give lo (3, 2) and hi (5, 6).
void Gatherer::Cover(DrawnText& t, std::initializer_list<glm::vec2> corners, bool first) {
  for (glm::vec2 c : corners) {
    t.lo = first ? c : glm::min(t.lo, c);
    t.hi = first ? c : glm::max(t.hi, c);
    first = false;
  }
}

// The canvases, each into `ui` or, drawn under the overlay cameras' views, `underUi`; what the
// latter's opaque images hide of the view is marked with the rest in `ui.covered`.
void Gatherer::Canvases(eng::World& world, Flat& underUi, Flat& ui) {
  const auto gatherStart = std::chrono::steady_clock::now();
  for (Flat* f : {&underUi, &ui}) {
    f->Clear();
    // Canvases are laid out in reference units whatever the viewport's size; the projection
    // stretches them over it.
    f->projection = glm::ortho(0.0f, eng::kReferenceSize.x, 0.0f, eng::kReferenceSize.y, -1.0f, 1.0f);
  }
  world.ui().Canvases(canvases_);
  uiSizes_ = world.ui().sizes();
  for (const eng::Canvas* canvas : canvases_) {
    const eng::Object& root = canvas->object();
    // The inverse undoes the canvas's own place in the world, so its elements come out relative to
    // the canvas. Passing true for `root` skips the nested-canvas test for the canvas itself.
    Ui(canvas->underOverlays ? underUi : ui, root, glm::inverse(root.worldMatrix()), true, glm::vec4(1.0f));
  }
  // Joined only once every canvas is gathered, when underUi.covered is complete.
  ui.covered.insert(ui.covered.end(), underUi.covered.begin(), underUi.covered.end());
  stats_->gatherSeconds += SecondsSince(gatherStart);
  stats_->uiQuads += static_cast<int>((underUi.verts.size() + ui.verts.size()) / 4);
}

// `tint` dims a locked button (one that is not interactable) and all it holds.
void Gatherer::Ui(Flat& ui, const eng::Object& o, const glm::mat4& toCanvas, bool root, glm::vec4 tint) {
  // Asking for the object's own switch is enough below the root, since an inactive parent ends the
  // walk before its children.
  if (o.gone() || !o.activeSelf()) return;
  // A disabled canvas inside another hides all it holds; an enabled one is gathered as part of the
  // canvas round it.
  if (const eng::Canvas* nested = root ? nullptr : o.Get<eng::Canvas>(); nested && !nested->enabled) return;
  // `tint` is a copy, so the dimming reaches this object and its children but not its siblings. A
  // locked button inside another is dimmed twice.
  if (const eng::UiButton* b = o.Get<eng::UiButton>(); b && b->enabled && !b->interactable) tint *= kLocked;
  const eng::RectBox* rect = o.Get<eng::RectBox>();
  const glm::mat4 m = toCanvas * o.worldMatrix();
  const glm::vec2 refCenter = eng::kReferenceSize * 0.5f;
  // Canvas positions count from its middle, while the projection starts at the lower left corner,
  // hence the added half of the reference size.
  const auto place = [&](glm::vec2 local) { return glm::vec3(refCenter + glm::vec2(m * glm::vec4(local, 0, 1)), 0); };
  for (const auto& c : o.components()) {
    if (!c->enabled) continue;
    const eng::Component& comp = *c;
    if (comp.Is<eng::UiImage>()) {
      if (!rect) continue;
      const auto& img = static_cast<const eng::UiImage&>(comp);
      if (img.color.w <= 0.0f) continue;
      const AtlasSprite& sprite = SpriteOf(img.sprite ? std::string_view(img.sprite->name) : std::string_view());
      // The pivot is the rectangle's local origin: size 200 by 100 with pivot (0.5, 0) runs from
      // (-100, 0) to (100, 100).
      const glm::vec2 lo = -rect->pivot * rect->size;
      const glm::vec2 hi = (glm::vec2(1.0f) - rect->pivot) * rect->size;
      const glm::vec3 corners[4] = {place({lo.x, hi.y}), place({hi.x, hi.y}), place({hi.x, lo.y}), place({lo.x, lo.y})};
      const glm::vec4 color = img.color * tint;
      AddQuad(ui.verts, ui.runs, sprite.texture, false, corners, sprite.uv0, sprite.uv1, color);
      // Compared exactly on purpose: a slightly turned image is not taken as covering, which only
      // costs drawing what it hides.
      const bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y &&
                           corners[0].x == corners[3].x && corners[1].x == corners[2].x;
      // Uses the colour after the tint, so an image in a locked button, at alpha 0.7 or less,
      // hides nothing.
      if (sprite.opaque && color.w >= 1.0f && upright) {
        // Opposite corners are sorted because a negative scale can swap them.
        ui.covered.push_back({glm::min(glm::vec2(corners[3]), glm::vec2(corners[1])),
                              glm::max(glm::vec2(corners[3]), glm::vec2(corners[1]))});
      }
    } else if (comp.Is<eng::UiText>()) {
      const auto& txt = static_cast<const eng::UiText&>(comp);
      if (!content_.hasFont() || txt.text.empty() || txt.color.w <= 0.0f) continue;
      const glm::vec2 size = rect ? rect->size : glm::vec2(0.0f);
      const glm::vec2 pivot = rect ? rect->pivot : glm::vec2(0.5f);
      // The middle of the rectangle as seen from its pivot: pivot (0, 0) and size 200 by 50 give
      // (100, 25). Without a rectangle it is the object's own origin.
      const glm::vec2 center = (glm::vec2(0.5f) - pivot) * size;
      // Never smaller than a player reads: one unit of the label spans `scale` reference pixels.
      const float scale = glm::length(glm::vec2(m[1]));
      const float shown = txt.ShownSize(scale, uiSizes_);
      const std::vector<PlacedGlyph>& glyphs =
          layouts_.Layout(&txt, content_.font(), txt.text, shown, txt.align, size.x);
      // This reference into drawn_ must not outlive the next addition; the children, which may add
      // more, come after the components.
      DrawnText& seen = drawn_.emplace_back();
      for (const PlacedGlyph& g : glyphs) {
        const glm::vec3 corners[4] = {place(center + glm::vec2(g.x0, g.y0)), place(center + glm::vec2(g.x1, g.y0)),
                                      place(center + glm::vec2(g.x1, g.y1)), place(center + glm::vec2(g.x0, g.y1))};
        const auto [glyph, limits] = GlyphOnSheet(g);
        AddQuad(ui.verts, ui.runs, glyph.texture, false, corners, glyph.uv0, glyph.uv1, txt.color * tint, limits);
        Cover(seen, {glm::vec2(corners[0]), glm::vec2(corners[2])}, &g == &glyphs.front());
      }
      // `shown` is in the label's units; times `scale` it is the height in reference pixels.
      seen = {&o, txt.text, seen.lo, seen.hi, shown * scale};
    }
  }
  // Children follow their parent's quads in the list and inherit its tint.
  for (const eng::Object* child : o.children()) Ui(ui, *child, toCanvas, false, tint);
}

// lo is the lowest corner and hi the highest, with y upward; the white image leaves `color` as it
// is.
void Gatherer::AddPanel(Flat& f, glm::vec2 lo, glm::vec2 hi, glm::vec4 color) {
  const glm::vec3 c[4] = {{lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}, {lo.x, lo.y, 0}};
  const AtlasSprite& white = SpriteOf(kWhiteImage);
  AddQuad(f.verts, f.runs, white.texture, false, c, white.uv0, white.uv1, color);
}
// Lays the line out as AddLine does, so the same label, text and height measure what AddLine will
// place. A centred line reaching from -40 to 40 gives 80; without a font the width is 0.
float Gatherer::LineWidth(const void* label, const std::string& text, float height) {
  if (!content_.hasFont()) return 0.0f;
  float lo = 0.0f, hi = 0.0f;
  for (const PlacedGlyph& g : layouts_.Layout(label, content_.font(), text, height, eng::TextAlign::Center, 0.0f)) {
    lo = std::min(lo, g.x0);
    hi = std::max(hi, g.x1);
  }
  return hi - lo;
}
void Gatherer::AddLine(Flat& f, const void* label, const std::string& text, glm::vec2 at, float height,
                       glm::vec4 color) {
  if (!content_.hasFont()) return;
  const std::vector<PlacedGlyph>& glyphs =
      layouts_.Layout(label, content_.font(), text, height, eng::TextAlign::Center, 0.0f);
  // Glyph places are relative to `at`, in the units of f's projection: pixels for a part from
  // NextFlat.
  for (const PlacedGlyph& g : glyphs) {
    const glm::vec3 c[4] = {{at.x + g.x0, at.y + g.y0, 0},
                            {at.x + g.x1, at.y + g.y0, 0},
                            {at.x + g.x1, at.y + g.y1, 0},
                            {at.x + g.x0, at.y + g.y1, 0}};
    const auto [glyph, limits] = GlyphOnSheet(g);
    AddQuad(f.verts, f.runs, glyph.texture, false, c, glyph.uv0, glyph.uv1, color, limits);
  }
}

}  // namespace render
