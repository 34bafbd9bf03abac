// Texts as the renderer draws them, read back pixel by pixel: every glyph of the font, at sizes from
// a few pixels a line to large titles and at fractional places, shows its own ink and nothing of
// the glyphs beside it on the atlas ("joystick|", "'TORPEDO"). A pixel of the picture that differs
// from the background must lie near the ink of the glyph drawn there; a neighbour's stroke read in
// through the mipmap levels or the filter lies far from it.
//
// Runs in render_gl_tests, whose environment makes the GL context current for the whole program.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "assets/Font.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "game/Game.h"
#include "platform/desktop/Offscreen.h"
#include "render/ContentCache.h"
#include "render/Renderer.h"
#include "render/TextLayout.h"

namespace {

// Every character the font bakes, a few lines of them.
std::string AllCharacters() {
  std::u32string all;
  for (char32_t c = assets::kFirstAscii; c <= assets::kLastAscii; ++c) all += c;
  all += assets::kExtraCharacters;
  std::string text;
  int onLine = 0;
  for (char32_t c : all) {
    if (c == U' ') continue;
    if (onLine == 16) {
      text += '\n';
      onLine = 0;
    }
    // UTF-8 of one code point below U+0800, which is all the font bakes.
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
    ++onLine;
  }
  return text;
}

struct TextCase {
  const char* name;
  glm::ivec2 picture;  // the viewport's pixels
  float fontSize;      // reference pixels a line (1080 rows)
  glm::vec2 offset;    // the label's centre from the screen's, reference pixels
  const char* text;    // empty: every character
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) {
  return out << c.name;
}

// Where a label's glyphs land, and what ink each one has, from a font baked as the renderer's.
class TextPictureTest : public ::testing::TestWithParam<TextCase> {
 protected:
  void SetUp() override {
    ASSERT_NE(glfwGetCurrentContext(), nullptr) << "no OpenGL 3.3 context (run under xvfb-run)";
    engine.log().Keep(true);
    engine.log().SetEcho(false);
    render::RendererSetup setup;
    setup.font = assets::ReadFontFile(assets::kDefaultFontPath);
    setup.content = game::Content();
    ASSERT_TRUE(setup.font.error.empty()) << setup.font.error;
    ASSERT_TRUE(font.Load(setup.font, render::kFontBakeHeight, render::ContentCache::kAtlasPadding)) << font.Error();
    ASSERT_TRUE(renderer.Init(std::move(setup), &engine.log()));
  }
  void TearDown() override { renderer.Shutdown(); }

  // The glyph's coverage at an atlas texel (0 off the atlas).
  float Ink(int x, int y) const {
    const assets::Image& a = font.Atlas();
    if (x < 0 || y < 0 || x >= a.width || y >= a.height) return 0.0f;
    return static_cast<float>(a.Pixel(x, y).a) / 255.0f;
  }

  // Whether some ink of the glyph whose atlas box is [lo, hi) (texels) lies within `reach` texels
  // of the atlas point `at`.
  bool NearOwnInk(glm::vec2 at, glm::ivec2 lo, glm::ivec2 hi, float reach) const {
    const int x0 = std::max(lo.x, static_cast<int>(std::floor(at.x - reach)));
    const int x1 = std::min(hi.x - 1, static_cast<int>(std::ceil(at.x + reach)));
    const int y0 = std::max(lo.y, static_cast<int>(std::floor(at.y - reach)));
    const int y1 = std::min(hi.y - 1, static_cast<int>(std::ceil(at.y + reach)));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const glm::vec2 texel(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        if (Ink(x, y) > 0.02f && glm::length(texel - at) <= reach) return true;
      }
    }
    return false;
  }

  eng::Engine engine;
  render::Renderer renderer;
  assets::Font font;
};

TEST_P(TextPictureTest, NoGlyphShowsInkOfAnother) {
  const TextCase& c = GetParam();
  const std::string text = *c.text ? c.text : AllCharacters();
  constexpr glm::vec4 kWhite{1.0f};
  engine.scenes().Add("text", [&](eng::World& w) {
    eng::Object& root = w.Create("Canvas");
    root.Add<eng::Canvas>();
    root.Add<eng::RectBox>(eng::kReferenceSize);
    eng::Object& box = w.Create("Caja", &root);
    auto& rect = box.Add<eng::RectBox>(glm::vec2(1900, 1000));
    rect.anchor = glm::vec2(0.5f);
    rect.SetAnchoredPosition(c.offset);
    auto& label = box.Add<eng::UiText>();
    label.text = text;
    label.fontSize = c.fontSize;
    label.color = kWhite;
  });
  ASSERT_TRUE(engine.LoadScene("text"));
  engine.Step(1.0 / 60.0);

  // No camera: the picture is the world's plain backdrop with the text over it.
  const glm::ivec2 size = c.picture;
  desktop::Offscreen target(size);
  ASSERT_TRUE(target.ok());
  renderer.BeginFrame(size, target.framebuffer(), 0);
  renderer.DrawFrame(engine, {0, 0, size.x, size.y});
  renderer.EndFrame();
  const assets::Image picture = target.Read();
  const glm::u8vec4 backdrop = picture.Pixel(0, 0);

  // The same layout the renderer makes, in picture pixels (y down, as the picture is read).
  std::vector<render::PlacedGlyph> glyphs;
  render::LayoutText(font, text, c.fontSize, eng::TextAlign::Center, 1900.0f, glyphs);
  ASSERT_FALSE(glyphs.empty());
  const glm::vec2 perUnit = glm::vec2(size) / eng::kReferenceSize;
  const glm::vec2 atlas(font.Atlas().width, font.Atlas().height);
  struct OnScreen {
    glm::vec2 lo, hi;         // corners in picture pixels, y down
    glm::vec2 uvLo, uvHi;     // the same corners on the atlas, texels
    glm::ivec2 boxLo, boxHi;  // the glyph's box on the atlas, texels
    float texelsPerPixel;
  };
  std::vector<OnScreen> placed;
  for (const render::PlacedGlyph& g : glyphs) {
    const glm::vec2 centre = eng::kReferenceSize * 0.5f + c.offset;
    const glm::vec2 a = (centre + glm::vec2(g.x0, g.y0)) * perUnit, b = (centre + glm::vec2(g.x1, g.y1)) * perUnit;
    OnScreen o;
    o.lo = {a.x, static_cast<float>(size.y) - a.y};
    o.hi = {b.x, static_cast<float>(size.y) - b.y};
    o.uvLo = glm::vec2(g.u0, g.v0) * atlas;
    o.uvHi = glm::vec2(g.u1, g.v1) * atlas;
    o.boxLo = glm::ivec2(glm::round(o.uvLo));
    o.boxHi = glm::ivec2(glm::round(o.uvHi));
    o.texelsPerPixel = (o.uvHi.x - o.uvLo.x) / (o.hi.x - o.lo.x);
    placed.push_back(o);
  }

  // Filtering spreads a glyph's edge over about two pixels of the picture, whatever the mipmap
  // level; what lies further from its ink, and shows, came from elsewhere.
  constexpr float kReachPixels = 2.5f;
  constexpr int kShows = 30;  // of 255, in any channel
  int stray = 0, inked = 0;
  std::ostringstream where;
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      const glm::u8vec4 p = picture.Pixel(x, y);
      const int difference =
          std::max({std::abs(p.r - backdrop.r), std::abs(p.g - backdrop.g), std::abs(p.b - backdrop.b)});
      if (difference <= kShows) continue;
      ++inked;
      const glm::vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      bool own = false;
      for (const OnScreen& o : placed) {
        if (centre.x < o.lo.x - 1 || centre.x > o.hi.x + 1 || centre.y < o.lo.y - 1 || centre.y > o.hi.y + 1) continue;
        const glm::vec2 t = (centre - o.lo) / (o.hi - o.lo);
        const glm::vec2 at = o.uvLo + t * (o.uvHi - o.uvLo);
        if (NearOwnInk(at, o.boxLo, o.boxHi, kReachPixels * std::max(1.0f, o.texelsPerPixel))) {
          own = true;
          break;
        }
      }
      if (!own && stray++ < 8) where << " (" << x << ", " << y << ")";
    }
  }
  EXPECT_GT(inked, 20) << "no text drawn";
  EXPECT_EQ(stray, 0) << stray << " pixels show ink far from their own glyph's, at" << where.str();
}

// From lines of a few pixels (far below the atlas's size: its coarsest mipmap level) to titles
// larger than the glyphs were baked, on a desktop window, a small phone and a large one, at whole
// and fractional places.
INSTANTIATE_TEST_SUITE_P(SizesAndScales, TextPictureTest,
                         ::testing::Values(TextCase{"Tiny", {1280, 720}, 12.0f, {0, 0}, ""},
                                           TextCase{"Small", {1280, 720}, 20.0f, {0.3f, 0.6f}, ""},
                                           TextCase{"Label", {1280, 720}, 28.0f, {0, 0}, ""},
                                           TextCase{"LabelOnASmallPhone", {640, 360}, 28.0f, {0.45f, 0.2f}, ""},
                                           TextCase{"LabelOnALargePhone", {1923, 1082}, 24.0f, {0.7f, 0.1f}, ""},
                                           TextCase{"Reading", {1280, 720}, 44.0f, {0.25f, 0.75f}, ""},
                                           TextCase{"Counter", {1280, 720}, 64.0f, {0, 0}, ""},
                                           TextCase{"Title", {1280, 720}, 110.0f, {0.5f, 0.5f}, ""},
                                           TextCase{"Huge", {1920, 1080}, 200.0f, {0, 0}, "joystick C TORPEDO Tilt"},
                                           TextCase{
                                               "SeenInPlay", {1280, 720}, 22.0f, {0, 0}, "JOYSTICK 'TORPEDO' Tilt C|"}),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
