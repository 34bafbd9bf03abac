// ContentCache: the GPU copies of the procedural content, built by the content makers the first
// time a name is drawn (or ahead of time, a little each frame, in the order of the content list the
// game hands in) and kept for the whole run. A name the makers do not know is noted once in the log
// and drawn as nothing (meshes) or plain white (textures).
//
// Texts stay clean at any size: the font is baked with a clear margin of kAtlasPadding texels round
// each glyph, inside its quad, and twice that between glyphs (a texel of the sheet's coarsest mipmap
// level), and every quad carries the limits it may be sampled within on its sheet (a glyph's own box,
// half a coarsest texel in; the whole sheet for a sprite, whose padding copies its edges), so no level
// or filter reads a neighbour's ink. Images are painted on worker threads where there are any
// (RendererSetup::painters).
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "assets/Font.h"
#include "assets/Prebuild.h"
#include "engine/ContentList.h"
#include "render/GlObjects.h"

namespace eng {
class Log;
}

namespace render {

// The renderer's own parts, which it asks the content makers for by these names: the sky's
// gradient, plain white (what names no image is drawn in, and the flat pictures' boxes) and the
// sight the gamepad's pointer is drawn with. No other content is named here.
inline constexpr std::string_view kSkyImage = "sky";
inline constexpr std::string_view kWhiteImage = "white";
inline constexpr std::string_view kSightImage = "sight";

// The height the texts' glyphs are baked at (ascent to descent, in atlas pixels before the
// oversampling): larger texts are drawn magnified, smaller ones from the atlas's mipmap levels.
inline constexpr float kFontBakeHeight = 64.0f;

struct GpuMesh {
  GlVertexArray vao;
  GlBuffer vertices;
  GlBuffer indices;
  int indexCount = 0;      // 0: nothing to draw
  glm::vec3 center{0.0f};  // of the bounds, model space
  float radius = 0.0f;
};

struct GpuTexture {
  GlTexture texture;
  int width = 0;
  int height = 0;
  bool translucent = false;     // some pixel is neither fully opaque nor fully clear
  glm::vec3 bottomColor{1.0f};  // average of the bottom row (the sky's horizon)
  glm::vec3 topColor{1.0f};     // average of the top row (the sky's zenith)
};

// A picture on a sheet of the sprite atlas: the sheet and the corners of the picture on it.
struct AtlasSprite {
  GLuint texture = 0;
  glm::vec2 uv0{0.0f};  // the picture's top-left corner
  glm::vec2 uv1{1.0f};
  bool opaque = false;  // every texel fully opaque: nothing shows through it
};

class ContentCache {
 public:
  // Sprites (UI images, world sprites, particles) and the font's glyphs share sheets of this size,
  // so a canvas draws in one or two calls. Mipmaps stop at level kAtlasLevels - 1, where the
  // padding round each picture still keeps its neighbours out.
  static constexpr int kAtlasWidth = 2048;
  static constexpr int kAtlasHeight = 1536;  // room for the font's 1024 x 1024 and every sprite
  static constexpr int kAtlasLevels = 4;
  static constexpr int kAtlasPadding = 8;    // 1 << (kAtlasLevels - 1)
  static constexpr int kAtlasLargest = 512;  // bigger pictures keep a texture of their own
  static_assert(kAtlasPadding == 1 << (kAtlasLevels - 1));

  // `list`: what the game's content is and how each image is used, in the order to make it ahead.
  ContentCache(eng::Log* log, eng::ContentList list) : log_(log), list_(std::move(list)) {}

  // Bakes the font a front end read; without it (the reason in the log) texts are left out.
  [[nodiscard]] bool LoadFont(assets::FontFile file, float pixelHeight);
  const assets::Font& font() const { return font_; }
  bool hasFont() const { return font_.IsLoaded(); }
  // Where the font's glyph atlas lies on the first sheet.
  const AtlasSprite& fontSprite() const { return fontSprite_; }

  // The named image as a sprite on an atlas sheet (unknown names: plain white, said once).
  const AtlasSprite& Sprite(std::string_view name);

  const GpuMesh& Mesh(std::string_view name);
  const GpuTexture& Texture(std::string_view name);
  bool HasMesh(std::string_view name) const;
  bool HasTexture(std::string_view name) const;

  // Starts painting every image of the list on worker threads (after LoadFont, as some images hold
  // text), so that first uses only upload. With none, each image is painted on this thread at its
  // first use or by Preload.
  void StartPainting(unsigned threads);

  // Builds what the list names and is not built yet, in its order (the meshes, then the images: a
  // sprite on a sheet, a texture or a normal map as a texture of its own), until `budgetSeconds`
  // have passed (at least one thing a call); returns true when everything is built.
  bool Preload(double budgetSeconds);

  size_t meshCount() const { return meshes_.size(); }
  size_t textureCount() const { return textures_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  GpuTexture Upload(const assets::Image& image) const;
  void Note(const std::string& line);
  std::optional<assets::Image> Paint(std::string_view name);
  AtlasSprite Place(const assets::Image& image);
  AtlasSprite PlaceOnSheet(const assets::Image& image);

  struct Shelf {
    int x, y, height;
  };
  struct Sheet {
    GlTexture texture;
    std::vector<Shelf> shelves;
    int nextY = 0;
    int reservedWidth = 0;  // the top-left corner the font takes on the first sheet
    int reservedHeight = 0;
  };

  eng::Log* log_;
  eng::ContentList list_;
  assets::Font font_;
  std::shared_ptr<const assets::FontFile> face_ = std::make_shared<const assets::FontFile>();  // as handed in
  AtlasSprite fontSprite_;
  std::vector<std::unique_ptr<Sheet>> sheets_;
  std::unordered_map<std::string, AtlasSprite, Hash, std::equal_to<>> sprites_;
  std::vector<GlTexture> ownTextures_;                         // sprites too big for a sheet
  std::unique_ptr<assets::Prebuild<assets::Image>> painting_;  // after font_: it goes first
  std::unordered_map<std::string, std::unique_ptr<GpuMesh>, Hash, std::equal_to<>> meshes_;
  std::unordered_map<std::string, std::unique_ptr<GpuTexture>, Hash, std::equal_to<>> textures_;
  size_t preloadMeshes_ = 0;
  size_t preloadImages_ = 0;
};

}  // namespace render
