#include "render/ContentCache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "assets/ImageCatalogue.h"
#include "assets/MeshCatalogue.h"
#include "engine/Log.h"

namespace render {

namespace {

// One interleaved vertex as it lies in the buffer. The stride and offsets below are taken from
// this struct, but a field added here also needs an attribute of its own in UploadMesh.
struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec4 color;
  glm::vec2 uv;
};

void UploadMesh(const assets::Mesh& m, GpuMesh& out) {
  if (m.positions.empty() || m.indices.empty()) return;  // nothing to draw, nothing to upload
  const size_t n = m.positions.size();
  std::vector<MeshVertex> vertices(n);
  for (size_t i = 0; i < n; ++i) {
    vertices[i].position = m.positions[i];
    // Normals, colours and texture coordinates may be missing or shorter than the positions: the
    // vertices left over point up, are white and use the texture's corner.
    vertices[i].normal = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
    vertices[i].color = i < m.colors.size() ? m.colors[i] : glm::vec4(1.0f);
    vertices[i].uv = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f);
  }
  out.vao = MakeVertexArray();
  out.vertices = MakeBuffer();
  out.indices = MakeBuffer();
  glBindVertexArray(out.vao.get());
  glBindBuffer(GL_ARRAY_BUFFER, out.vertices.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array object records this binding, so it must be bound already when the index
  // buffer is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.indices.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)),
               m.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // Released so that a later index buffer binding does not change this mesh's.
  glBindVertexArray(0);
  out.indexCount = static_cast<int>(m.indices.size());
  // A sphere around the bounding box: its middle and half its diagonal. A box of 2 x 4 x 4 has a
  // diagonal of 6, so the radius is 3.
  const assets::MeshBounds b = assets::Bounds(m);
  out.center = (b.min + b.max) * 0.5f;
  out.radius = glm::length(b.max - b.min) * 0.5f;
}

// The next mipmap level: each texel the alpha-weighted average of 2 x 2 texels of the level above,
// so see-through edges do not darken. Made here rather than by the driver: software rasterisers
// take long over their first mipmap generation.
assets::Image HalfSize(const assets::Image& above) {
  const int w = above.width, h = above.height;
  assets::Image below;
  // Rounded down but at least 1, as OpenGL sizes its levels: 5 x 1 becomes 2 x 1.
  below.width = std::max(1, w / 2);
  below.height = std::max(1, h / 2);
  below.pixels.assign(static_cast<size_t>(below.width) * static_cast<size_t>(below.height) * 4, 0);
  for (int y = 0; y < below.height; ++y) {
    for (int x = 0; x < below.width; ++x) {
      float rgb[3] = {0, 0, 0}, alpha = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          // The clamp matters once a side is 1 texel long: its single row or column is then read
          // twice.
          const int sx = std::min(w - 1, 2 * x + dx), sy = std::min(h - 1, 2 * y + dy);
          const std::uint8_t* p =
              &above.pixels[(static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)) * 4];
          const float a = static_cast<float>(p[3]) + 0.01f;  // fully clear texels still give a colour
          for (int c = 0; c < 3; ++c) rgb[c] += static_cast<float>(p[c]) * a;
          alpha += a;
        }
      }
      std::uint8_t* q =
          &below.pixels[(static_cast<size_t>(y) * static_cast<size_t>(below.width) + static_cast<size_t>(x)) * 4];
      for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(std::lround(rgb[c] / alpha));
      // Takes off the four 0.01 weights added above before averaging. Alphas 200, 200, 0 and 0 add
      // up to 400.04 and give 100, while the colour comes almost wholly from the two visible
      // texels.
      q[3] = static_cast<std::uint8_t>(std::lround(std::max(0.0f, alpha - 0.04f) / 4.0f));
    }
  }
  return below;
}

// Immutable storage for all the levels at once: a driver given the levels one by one may keep
// each in a store of its own until the texture is complete, and then copy them into one.
bool HasTextureStorage() {
#if defined(__EMSCRIPTEN__)
  return true;  // part of ES 3.0
#else
  GLint major = 0, minor = 0, count = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // Texture storage is core from OpenGL 4.2; an older context has it only if the extension is
  // listed.
  if (major > 4 || (major == 4 && minor >= 2)) return true;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (e && std::string_view(e) == "GL_ARB_texture_storage") return true;
  }
  return false;
#endif
}

// Gives the bound texture room for its levels without contents. Callers fill them with
// glTexSubImage2D, which works for both kinds of storage, whereas immutable storage refuses a new
// glTexImage2D.
void AllocateLevels(int width, int height, int levels) {
  static const bool immutable = HasTextureStorage();  // one driver for the whole run
  if (immutable) {
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height);
    return;
  }
  for (int l = 0; l < levels; ++l) {
    glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, std::max(1, width >> l), std::max(1, height >> l), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
  }
  // Tells the driver where the chain ends. A sheet stops well before 1 x 1 and would otherwise
  // count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
}

// Uploads an image with its whole mipmap chain (at most `most` levels) into the bound texture.
void UploadMipmapped(const assets::Image& image, int most = 32) {
  int levels = 1;
  while (levels < most && ((image.width >> levels) > 0 || (image.height >> levels) > 0)) ++levels;
  AllocateLevels(image.width, image.height, levels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  assets::Image level = image;
  for (int l = 1; l < levels; ++l) {
    level = HalfSize(level);
    glTexSubImage2D(GL_TEXTURE_2D, l, 0, 0, level.width, level.height, GL_RGBA, GL_UNSIGNED_BYTE, level.pixels.data());
  }
}

// Writes an image and its first levels into the bound sheet at (x, y), both multiples of
// 1 << (levels - 1), so that every level lands on whole texels.
void UploadToSheet(const assets::Image& image, int x, int y, int levels) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  assets::Image level = image;
  for (int l = 0; l < levels; ++l) {
    // Halving the picture goes together with halving its position: with 4 levels, x = 24 becomes
    // 12, 6 and 3. At 20 the last shift would drop a half, and that level would sit beside its
    // place.
    if (l > 0) level = HalfSize(level);
    glTexSubImage2D(GL_TEXTURE_2D, l, x >> l, y >> l, level.width, level.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    level.pixels.data());
  }
}

// The image with a border of `pad` texels copied from its edges, grown to a multiple of `pad`.
assets::Image Padded(const assets::Image& image, int pad) {
  assets::Image out;
  // Adds the border on both sides, then rounds up. A width of 10 with a pad of 8 needs 26 and
  // becomes 32, the extra 6 going to the right border.
  out.width = (image.width + 2 * pad + pad - 1) / pad * pad;
  out.height = (image.height + 2 * pad + pad - 1) / pad * pad;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  for (int y = 0; y < out.height; ++y) {
    // Rows above or below the picture repeat its nearest edge row, so filtering across the edge
    // finds the same colour.
    const int sy = std::clamp(y - pad, 0, image.height - 1);
    for (int x = 0; x < out.width; ++x) {
      const int sx = std::clamp(x - pad, 0, image.width - 1);
      const std::uint8_t* p =
          &image.pixels[(static_cast<size_t>(sy) * static_cast<size_t>(image.width) + static_cast<size_t>(sx)) * 4];
      std::copy(p, p + 4,
                &out.pixels[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4]);
    }
  }
  return out;
}

}  // namespace

void ContentCache::Note(const std::string& line) {
  if (log_) log_->Warn(line);
}

bool ContentCache::LoadFont(assets::FontFile file, float pixelHeight) {
  face_ = std::make_shared<const assets::FontFile>(file);  // the images' lettering too
  // Each glyph keeps a clear margin of a texel of the sheet's coarsest level, so no level reads a
  // neighbour into a glyph's quad.
  if (!font_.Load(std::move(file), pixelHeight, kAtlasPadding)) {
    Note("No font for texts: " + font_.Error());
    return false;
  }
  // The glyphs take the first sheet's top-left corner.
  const assets::Image& atlas = font_.Atlas();
  if (atlas.width > kAtlasWidth / 2 || atlas.height > kAtlasHeight - kAtlasLargest) {
    ownTextures_.push_back(MakeTexture());
    glBindTexture(GL_TEXTURE_2D, ownTextures_.back().get());
    UploadMipmapped(atlas, kAtlasLevels);  // no coarser levels than the margins allow for
    fontSprite_ = {ownTextures_.back().get(), {0, 0}, {1, 1}};
    font_.ReleaseAtlas();
    return true;
  }
  sheets_.clear();
  Place(assets::Image{});  // makes the first sheet
  Sheet& sheet = *sheets_.front();
  sheet.reservedWidth = atlas.width;
  sheet.reservedHeight = atlas.height;
  sheet.shelves.clear();
  sheet.nextY = 0;
  glBindTexture(GL_TEXTURE_2D, sheet.texture.get());
  UploadToSheet(atlas, 0, 0, kAtlasLevels);
  const glm::vec2 size(kAtlasWidth, kAtlasHeight);
  fontSprite_ = {sheet.texture.get(), {0, 0}, glm::vec2(atlas.width, atlas.height) / size};
  font_.ReleaseAtlas();
  return true;
}

// Adds to the placement whether the picture is fully opaque. The scan stops at the first texel
// with an alpha below 255, and an empty picture does not count as opaque.
AtlasSprite ContentCache::Place(const assets::Image& image) {
  AtlasSprite placed = PlaceOnSheet(image);
  const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  placed.opaque = count > 0;
  for (size_t i = 0; i < count && placed.opaque; ++i) placed.opaque = image.pixels[i * 4 + 3] == 255;
  return placed;
}

AtlasSprite ContentCache::PlaceOnSheet(const assets::Image& image) {
  // Too large to share a sheet: it gets its own texture with a full mipmap chain, and coordinates
  // that cover all of it.
  if (image.width > kAtlasLargest || image.height > kAtlasLargest) {
    ownTextures_.push_back(MakeTexture());
    glBindTexture(GL_TEXTURE_2D, ownTextures_.back().get());
    UploadMipmapped(image);
    return {ownTextures_.back().get(), {0, 0}, {1, 1}};
  }
  const assets::Image padded = image.Empty() ? assets::Image{} : Padded(image, kAtlasPadding);
  const int w = padded.width, h = padded.height;
  // Shelf packing: the first shelf tall enough with room left, else a new shelf below the rest.
  for (auto& sheet : sheets_) {
    Shelf* shelf = nullptr;
    for (Shelf& s : sheet->shelves) {
      // A lower picture may use a taller shelf, leaving the space under it empty. The first fit is
      // taken, not the tightest.
      if (s.height >= h && s.x + w <= kAtlasWidth) {
        shelf = &s;
        break;
      }
    }
    if (!shelf && h > 0) {
      // Beside the font while the shelf starts above its bottom edge.
      const int x = sheet->nextY < sheet->reservedHeight ? sheet->reservedWidth : 0;
      // With a font corner of 512 x 300 and nextY at 256, a shelf 96 high starts at x = 512 and
      // ends at 352; the next one starts at x = 0.
      if (sheet->nextY + h <= kAtlasHeight && x + w <= kAtlasWidth) {
        sheet->shelves.push_back({x, sheet->nextY, h});
        sheet->nextY += h;
        shelf = &sheet->shelves.back();
      }
    }
    // This sheet is full for a picture of this size, but a later one may have room.
    if (!shelf) continue;
    const int x = shelf->x, y = shelf->y;
    shelf->x += w;
    glBindTexture(GL_TEXTURE_2D, sheet->texture.get());
    UploadToSheet(padded, x, y, kAtlasLevels);
    const glm::vec2 size(kAtlasWidth, kAtlasHeight);
    // The coordinates leave out the border: the picture itself begins one padding in from the
    // corner of its place.
    const glm::vec2 corner(static_cast<float>(x + kAtlasPadding), static_cast<float>(y + kAtlasPadding));
    return {sheet->texture.get(), corner / size,
            (corner + glm::vec2(static_cast<float>(image.width), static_cast<float>(image.height))) / size};
  }
  // A fresh sheet with its levels. What lies between the pictures is never sampled (the padding
  // sees to that), so it is left as the driver gives it.
  auto sheet = std::make_unique<Sheet>();
  sheet->texture = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, sheet->texture.get());
  AllocateLevels(kAtlasWidth, kAtlasHeight, kAtlasLevels);
  sheets_.push_back(std::move(sheet));
  // Ends the call LoadFont makes just to get a sheet; trying again with an empty image would add
  // sheets without end.
  if (image.Empty()) return {};
  // The second try finds the new sheet empty. It ends there only while a picture of kAtlasLargest
  // with its padding fits a whole sheet, so those constants must change together.
  return PlaceOnSheet(image);
}

std::optional<assets::Image> ContentCache::Paint(std::string_view name) {
  // Takes the image from the painting threads when they can give it; otherwise it is built here,
  // on the caller's time.
  if (auto painted = painting_ ? painting_->Take(name) : std::nullopt) return std::move(*painted);
  return assets::BuildImage(name, *face_);  // the catalogue sizes the lettering of each image itself
}

const AtlasSprite& ContentCache::Sprite(std::string_view name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  std::optional<assets::Image> image = Paint(name);
  // An unknown name gets a small white picture, stored under that name, so drawing goes on and the
  // message is not repeated at each request.
  if (!image || image->Empty()) {
    // Silent if Texture has already met this name, since it will have reported it.
    if (!textures_.count(name)) Note("No image named \"" + std::string(name) + "\"");
    assets::Image white;
    white.width = white.height = 4;
    white.pixels.assign(4 * 4 * 4, 255);
    image = std::move(white);
  }
  return sprites_.emplace(std::string(name), Place(*image)).first->second;
}

// Also gathers what can be read from the pixels before they go to the driver. The image must not
// be empty, as its width divides the sums below; Texture swaps an empty one for white first.
GpuTexture ContentCache::Upload(const assets::Image& image) const {
  GpuTexture t;
  t.texture = MakeTexture();
  t.width = image.width;
  t.height = image.height;
  const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  for (size_t i = 0; i < count && !t.translucent; ++i) {
    const std::uint8_t a = image.pixels[i * 4 + 3];
    // A single texel with an alpha from 5 to 249 marks the whole texture as translucent. Values
    // near 0 or 255 do not, so a picture of just clear and solid texels stays out.
    t.translucent = a > 4 && a < 250;
  }
  glm::vec3 sum(0.0f);
  // Averages the last row for the bottom colour and row 0 for the top: rows are stored from the
  // top down.
  for (int x = 0; x < image.width; ++x) sum += glm::vec3(glm::vec4(image.Pixel(x, image.height - 1))) / 255.0f;
  t.bottomColor = sum / static_cast<float>(image.width);
  sum = glm::vec3(0.0f);
  for (int x = 0; x < image.width; ++x) sum += glm::vec3(glm::vec4(image.Pixel(x, 0))) / 255.0f;
  t.topColor = sum / static_cast<float>(image.width);
  glBindTexture(GL_TEXTURE_2D, t.texture.get());
  UploadMipmapped(image);
  return t;
}

const GpuMesh& ContentCache::Mesh(std::string_view name) {
  if (auto it = meshes_.find(name); it != meshes_.end()) return *it->second;
  auto mesh = std::make_unique<GpuMesh>();
  // A name that cannot be built still gets an entry, with an empty mesh, so it is reported once
  // and not tried again.
  if (std::optional<assets::Mesh> m = assets::BuildMesh(name)) {
    UploadMesh(*m, *mesh);
  } else {
    Note("No mesh named \"" + std::string(name) + "\"");
  }
  return *meshes_.emplace(std::string(name), std::move(mesh)).first->second;
}

void ContentCache::StartPainting(unsigned threads) {
  if (painting_ || threads == 0) return;
  std::vector<std::string> names;
  for (const eng::ImageEntry& image : list_.images) names.push_back(image.name);
  painting_ = std::make_unique<assets::Prebuild<assets::Image>>(
      std::move(names), [face = face_](std::string_view name) { return assets::BuildImage(name, *face); }, threads);
}

// Kept apart from the sprites: an image asked for both ways is held twice, once on a sheet or as a
// sprite's own texture and once here.
const GpuTexture& ContentCache::Texture(std::string_view name) {
  if (auto it = textures_.find(name); it != textures_.end()) return *it->second;
  std::optional<assets::Image> image = Paint(name);
  if (!image || image->Empty()) {
    if (!sprites_.count(name)) Note("No image named \"" + std::string(name) + "\"");
    assets::Image white;
    white.width = white.height = 4;
    white.pixels.assign(4 * 4 * 4, 255);
    image = std::move(white);
  }
  auto texture = std::make_unique<GpuTexture>(Upload(*image));
  return *textures_.emplace(std::string(name), std::move(texture)).first->second;
}

// Tells whether Mesh has been asked for this name, without building it. It is true for an unknown
// name too, once its empty mesh is stored.
bool ContentCache::HasMesh(std::string_view name) const {
  return meshes_.find(name) != meshes_.end();
}
bool ContentCache::HasTexture(std::string_view name) const {
  return textures_.find(name) != textures_.end();
}

bool ContentCache::Preload(double budgetSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto spent = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  const auto done = [&] { return preloadMeshes_ == list_.meshes.size() && preloadImages_ == list_.images.size(); };
  // At least one thing a call, so that any budget gets through the list.
  do {
    if (done()) return true;
    if (preloadMeshes_ < list_.meshes.size()) {
      Mesh(list_.meshes[preloadMeshes_++].name);
      continue;
    }
    // Images meshes wear become textures; the rest are sprites, on the sheets.
    const eng::ImageEntry& image = list_.images[preloadImages_++];
    if (image.use == eng::ImageUse::Sprite) {
      Sprite(image.name);
    } else {
      Texture(image.name);
    }
  } while (spent() < budgetSeconds);
  return done();
}

}  // namespace render
