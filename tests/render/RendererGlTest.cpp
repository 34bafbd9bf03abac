// The renderer against a real GL context (Mesa under a virtual X server in CI): small scenes, and
// the game scene under a test banner, drawn into an offscreen target and read back pixel by pixel.
#include "render/Renderer.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DemoScene.h"
#include "HiddenWindow.h"
#include "adsdk/SimulatedAds.h"
#include "assets/Png.h"
#include "content/ImageNames.h"
#include "content/MeshNames.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "game/Game.h"
#include "platform/desktop/Offscreen.h"
#include "platform/headless/HeadlessRunner.h"
#include "render/ContentCache.h"
#include "render/Gl.h"
#include "render/Shader.h"
#include "render/ShaderSources.h"
#include "scenes/Kit.h"
#include "scenes/juego/Tablero.h"
#include "screens/CanvasNexLevel.h"

namespace {

namespace in = content::image_names;
namespace mn = content::mesh_names;

struct Picture {
  assets::Image image;  // top row first
  // Pixels counted from the bottom left, as the viewport's are.
  glm::vec3 At(int x, int y) const {
    const glm::u8vec4 p = image.Pixel(x, image.height - 1 - y);
    return glm::vec3(p.x, p.y, p.z) / 255.0f;
  }
  glm::vec3 At(glm::vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
};

float Brightness(glm::vec3 c) {
  return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z;
}
float Difference(glm::vec3 a, glm::vec3 b) {
  return glm::length(a - b);
}

// One hidden window for the whole program; every test draws offscreen.
class GlContext : public ::testing::Environment {
 public:
  void SetUp() override {
    window = std::make_unique<HiddenWindow>();
    if (!window->ok()) window.reset();
  }
  void TearDown() override { window.reset(); }
  static inline std::unique_ptr<HiddenWindow> window;
};
[[maybe_unused]] ::testing::Environment* const kGl = ::testing::AddGlobalTestEnvironment(new GlContext);

class RendererGlTest : public ::testing::Test {
 protected:
  explicit RendererGlTest(eng::EngineConfig config = {}) : engine(std::move(config)) {}
  void SetUp() override {
    ASSERT_NE(GlContext::window, nullptr) << "no OpenGL 3.3 context (run under xvfb-run)";
    engine.log().Keep(true);
    engine.log().SetEcho(false);
    engine.SimulateVisuals(true);
    render::RendererSetup setup;
    setup.font = assets::ReadFontFile(assets::kDefaultFontPath);
    setup.content = game::Content();
    ASSERT_TRUE(renderer.Init(std::move(setup), &engine.log()))
        << (engine.log().Lines().empty() ? "" : engine.log().Lines().back());
  }
  void TearDown() override { renderer.Shutdown(); }

  // Loads a scene built by `build` and runs a few frames of it.
  eng::World& Scene(std::function<void(eng::World&)> build, int frames = 2) {
    engine.scenes().Add("test", std::move(build));
    EXPECT_TRUE(engine.LoadScene("test"));
    Frames(frames);
    return engine.world();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
  }

  // The picture of the fixture's engine as a front end draws it, or of whatever `paint` draws into
  // the viewport.
  Picture Draw(glm::ivec2 size = {640, 360}, render::Viewport vp = {}, int samples = 0,
               const std::function<void(const render::Viewport&)>& paint = {}) {
    if (vp.empty()) vp = {0, 0, size.x, size.y};
    desktop::Offscreen target(size);
    EXPECT_TRUE(target.ok());
    engine.input().SetScreenSize(vp.size());
    renderer.BeginFrame(size, target.framebuffer(), samples);
    if (paint) {
      paint(vp);
    } else {
      renderer.DrawFrame(engine, vp);
    }
    renderer.EndFrame();
    Picture p{target.Read()};
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return p;
  }

  // A camera at eye height looking along +z over a calm sea.
  static eng::Camera& SeaAndCamera(eng::World& w, bool sea = true) {
    eng::Object& cam = w.Create("Camara");
    cam.SetLocalPosition({0.0f, 1.6f, 0.0f});
    auto& camera = cam.Add<eng::Camera>();
    camera.farPlane = 400.0f;
    if (sea) {
      auto m = std::make_shared<eng::Material>(std::string(in::kSeaWaves), glm::vec4(0.5f, 0.7f, 0.8f, 1.0f));
      m->normalMap = std::string(in::kSeaNormal);
      eng::Object& s = w.Create("Mar");
      s.Add<eng::MeshRenderer>(std::string(mn::kSeaPlane), m);
      s.SetLocalPosition({0, 0, 60});
    }
    return camera;
  }
  static eng::Object& Mesh(eng::World& w, std::string_view mesh, glm::vec3 at, glm::vec4 color = glm::vec4(1.0f)) {
    eng::Object& o = w.Create(std::string(mesh));
    o.Add<eng::MeshRenderer>(std::string(mesh), std::make_shared<eng::Material>(std::string(), color));
    o.SetLocalPosition(at);
    return o;
  }
  static eng::Object& Canvas(eng::World& w) {
    eng::Object& root = w.Create("Canvas");
    root.Add<eng::Canvas>();
    root.Add<eng::RectBox>(eng::kReferenceSize);
    return root;
  }
  static eng::Object& Box(eng::World& w, eng::Object& parent, glm::vec2 size, glm::vec2 anchor, glm::vec2 at) {
    eng::Object& o = w.Create("Caja", &parent);
    auto& r = o.Add<eng::RectBox>(size);
    r.anchor = anchor;
    r.SetAnchoredPosition(at);
    return o;
  }
  // Where a world point lands in a picture of the given size.
  glm::vec2 ScreenOf(glm::vec3 point, glm::vec2 size) {
    return glm::vec2(engine.world().mainCamera()->WorldToScreen(point, size));
  }

  eng::Engine engine;
  render::Renderer renderer;
};

TEST_F(RendererGlTest, TheSkyIsAGradientAboveTheSeaAndFogMeetsItAtTheHorizon) {
  Scene([](eng::World& w) { SeaAndCamera(w); });
  const Picture p = Draw();
  const glm::vec3 zenith = p.At(320, 350);
  const glm::vec3 aboveHorizon = p.At(320, 190);
  const glm::vec3 nearSea = p.At(320, 10);
  EXPECT_GT(zenith.z, zenith.x + 0.1f) << "the sky is blue";
  EXPECT_GT(Difference(zenith, aboveHorizon), 0.1f) << "the sky darkens toward the top";
  EXPECT_GT(Difference(nearSea, aboveHorizon), 0.1f) << "the near sea is not the sky";
  // Just below the horizon the sea has faded into the horizon colour.
  EXPECT_LT(Difference(p.At(320, 178), p.At(320, 182)), 0.08f);
  // The sea is not one flat colour: waves.
  float lo = 1, hi = 0;
  for (int x = 0; x < 640; x += 4) {
    const float b = Brightness(p.At(x, 40));
    lo = std::min(lo, b);
    hi = std::max(hi, b);
  }
  EXPECT_GT(hi - lo, 0.03f);
}

TEST_F(RendererGlTest, TheSeaMovesWithItsTextureOffsets) {
  eng::World& w = Scene([](eng::World& w) { SeaAndCamera(w); });
  const Picture before = Draw();
  auto& material = *w.Find("Mar")->Get<eng::MeshRenderer>()->material;
  material.SetOffset("_MainTex", {0.37f, 0.21f});
  material.SetOffset("_BumpMap", {0.11f, 0.43f});
  const Picture after = Draw();
  int changed = 0;
  for (int x = 0; x < 640; x += 8) changed += Difference(before.At(x, 60), after.At(x, 60)) > 0.02f;
  EXPECT_GT(changed, 20);
}

// A window keeps its picture on screen between frames: a frame that would look the same is not
// drawn (the target keeps its pixels), and anything that changes, a slowly drifting sea once it
// has moved a quarter of a texel, or a lost picture is drawn again.
TEST_F(RendererGlTest, AWindowsFrameIsDrawnOnlyWhenItsPictureWouldChange) {
  eng::World& w = Scene([](eng::World& w) {
    SeaAndCamera(w);
    Mesh(w, mn::kCube, {0.0f, 1.6f, 8.0f}, {0.9f, 0.1f, 0.1f, 1.0f});
    auto& text = Box(w, Canvas(w), {600, 120}, {0.5f, 0.5f}, {0, 300}).Add<eng::UiText>();
    text.text = "0035";
    text.fontSize = 90;
  });
  desktop::Offscreen target({320, 180});
  ASSERT_TRUE(target.ok());
  const render::Viewport vp{0, 0, 320, 180};
  const auto frame = [&] {
    renderer.BeginFrame({320, 180}, target.framebuffer(), 0);
    renderer.DrawWorld(w, vp);
    return renderer.EndFrame();
  };
  auto& sea = *w.Find("Mar")->Get<eng::MeshRenderer>()->material;
  const auto drift = [&](float texels) {  // the sea's textures are 256 texels across
    const glm::vec2 at = sea.offset("_MainTex") + glm::vec2(0.0f, texels / 256.0f);
    sea.SetOffset("_MainTex", at);
    sea.SetOffset("_BumpMap", at);
  };
  EXPECT_TRUE(frame()) << "always drawn while pictures are not kept";
  EXPECT_TRUE(frame());
  renderer.KeepUnchangedPictures(true);
  EXPECT_TRUE(frame()) << "the first picture of a window";
  const assets::Image first = target.Read();
  EXPECT_FALSE(frame());
  EXPECT_TRUE(renderer.stats().kept);
  EXPECT_EQ(renderer.stats().drawCalls, 0);
  EXPECT_EQ(target.Read().pixels, first.pixels) << "a kept picture is left as it was";

  // About 20 pixels a unit where the cube stands, 10 in a view drawn at half scale.
  w.Find(std::string(mn::kCube))->Translate({0.01f, 0.0f, 0.0f});
  EXPECT_FALSE(frame()) << "the cube moved a fifth of a pixel or less";
  w.Find(std::string(mn::kCube))->Translate({0.1f, 0.0f, 0.0f});
  EXPECT_TRUE(frame()) << "the cube moved over half a pixel since the picture shown";
  EXPECT_FALSE(frame());
  w.Find("Caja")->Get<eng::UiText>()->text = "0034";
  EXPECT_TRUE(frame()) << "the text changed";
  drift(0.1f);
  EXPECT_FALSE(frame()) << "the sea drifted a tenth of a texel";
  drift(0.1f);
  EXPECT_FALSE(frame());
  drift(0.1f);
  EXPECT_TRUE(frame()) << "three tenths since the picture shown";
  EXPECT_FALSE(frame());
  renderer.PictureLost();
  EXPECT_TRUE(frame()) << "the window lost its picture";
  EXPECT_FALSE(frame());
  renderer.SetRenderScale(0.75f);
  EXPECT_TRUE(frame()) << "another render scale";
  renderer.lighting().fogDensity *= 2.0f;
  EXPECT_TRUE(frame()) << "other light";
  renderer.KeepUnchangedPictures(false);
  EXPECT_TRUE(frame());
}

TEST_F(RendererGlTest, AShipIsDrawnWhereTheCameraSeesItAndTheSunLightsItsSide) {
  Scene([](eng::World& w) {
    SeaAndCamera(w, false);
    Mesh(w, mn::kShipA, {0, -0.5f, 12}).SetLocalEuler({0, 90, 0});
  });
  const glm::vec2 hull = ScreenOf({0.0f, 0.3f, 12.0f}, {640, 360});
  Picture lit = Draw();
  const glm::vec3 sky = lit.At(hull + glm::vec2(0, 120));
  EXPECT_GT(Difference(lit.At(hull), sky), 0.15f) << "something stands in front of the sky";
  EXPECT_EQ(renderer.stats().meshes, 1);
  renderer.lighting().sunDirection = glm::vec3(0, 0, 1);  // behind the ship, its near side in shade
  Picture shaded = Draw();
  EXPECT_GT(Brightness(lit.At(hull)), Brightness(shaded.At(hull)) + 0.05f);
}

TEST_F(RendererGlTest, FarThingsFadeIntoTheFog) {
  Scene([](eng::World& w) {
    SeaAndCamera(w, false);
    Mesh(w, mn::kCube, {-1.0f, 1.6f, 8.0f}, {0.9f, 0.1f, 0.1f, 1.0f});
    // The same cube twenty times as far and twenty times as big: the same size on screen.
    Mesh(w, mn::kCube, {20.0f, 1.6f, 160.0f}, {0.9f, 0.1f, 0.1f, 1.0f}).SetLocalScale(glm::vec3(20.0f));
  });
  const Picture p = Draw();
  const glm::vec3 nearCube = p.At(ScreenOf({-1.0f, 1.6f, 7.5f}, {640, 360}));
  const glm::vec3 farCube = p.At(ScreenOf({20.0f, 1.6f, 150.0f}, {640, 360}));
  const glm::vec3 horizon = p.At(320, 182);
  EXPECT_GT(nearCube.x, nearCube.z + 0.2f) << "near: red";
  EXPECT_LT(Difference(farCube, horizon), Difference(nearCube, horizon) * 0.5f) << "far: mostly fog";
}

TEST_F(RendererGlTest, HiddenObjectsAndDisabledRenderersAreNotDrawnNorWhatIsOffScreen) {
  Scene([](eng::World& w) {
    SeaAndCamera(w, false);
    Mesh(w, mn::kCube, {0, 1.6f, 5});
    Mesh(w, mn::kCube, {1, 1.6f, 5}).SetActive(false);
    Mesh(w, mn::kCube, {-1, 1.6f, 5}).Get<eng::MeshRenderer>()->enabled = false;
    Mesh(w, mn::kCube, {0, 1.6f, -5});   // behind the camera
    Mesh(w, mn::kCube, {0, 1.6f, 900});  // past the far plane
  });
  Draw();
  EXPECT_EQ(renderer.stats().meshes, 1);
}

TEST_F(RendererGlTest, ParticlesAreDrawnWhileAlive) {
  eng::World& w = Scene(
      [](eng::World& w) {
        SeaAndCamera(w, false);
        eng::Object& fire = w.Create("Fuego");
        fire.SetLocalPosition({0, 1, 10});
        auto& p = fire.Add<eng::Particles>();
        p.emissionRate = 60;
        p.startLifetime = 0.5f;
        p.texture = std::string(in::kFirePuff);
        p.startColor = {1.0f, 0.6f, 0.2f, 1.0f};
      },
      30);
  Draw();
  const int live = renderer.stats().quads;
  EXPECT_GT(live, 10);
  w.Find("Fuego")->Get<eng::Particles>()->playing = false;
  Frames(40);
  Draw();
  EXPECT_EQ(renderer.stats().quads, 0) << "every puff has lived its life";
}

// How puffs mix with the view is the particle system's own setting, whatever image it draws:
// black puffs that cover the sky darken it, black puffs that add light leave it as it was.
TEST_F(RendererGlTest, ParticlesMixWithTheViewAsTheirSystemSaysWhateverTheirImage) {
  struct Emitter {
    const char* name;
    float x;
    std::string_view image;
    eng::Blend blend;
  };
  static constexpr Emitter kEmitters[] = {{"Cubre", -2.0f, in::kFirePuff, eng::Blend::Alpha},
                                          {"Suma", 2.0f, in::kSmokePuff, eng::Blend::Additive}};
  Scene(
      [](eng::World& w) {
        SeaAndCamera(w, false);
        for (const Emitter& e : kEmitters) {
          eng::Object& o = w.Create(e.name);
          o.SetLocalPosition({e.x, 1.6f, 8.0f});
          auto& p = o.Add<eng::Particles>();
          p.texture = std::string(e.image);
          p.blend = e.blend;
          p.emissionRate = 60.0f;
          p.startSpeed = 0.0f;  // every puff stays where it was born
          p.startSize = p.endSize = 1.5f;
          p.startColor = p.endColor = {0.0f, 0.0f, 0.0f, 1.0f};
        }
      },
      30);
  const Picture p = Draw();
  const glm::vec2 cubre = ScreenOf({-2.0f, 1.6f, 8.0f}, {640, 360});
  const glm::vec2 suma = ScreenOf({2.0f, 1.6f, 8.0f}, {640, 360});
  const float sky = Brightness(p.At(320, static_cast<int>(cubre.y)));  // the same row between them
  EXPECT_LT(Brightness(p.At(cubre)), sky - 0.3f) << "covering puffs darken the sky";
  EXPECT_NEAR(Brightness(p.At(suma)), sky, 0.02f) << "black light adds nothing to it";
}

// A material glows by its own setting; no mesh glows by its name. Lit by nothing, only the
// glowing cube shows its colour: neither the plain cube nor a tracer's mesh does.
TEST_F(RendererGlTest, AMaterialGlowsByItsOwnSettingAndNoMeshByItsName) {
  const glm::vec4 rojo{0.9f, 0.2f, 0.2f, 1.0f};
  Scene([rojo](eng::World& w) {
    SeaAndCamera(w, false);
    Mesh(w, mn::kCube, {-1.5f, 1.6f, 5.0f}, rojo).Get<eng::MeshRenderer>()->material->emissive = 1.0f;
    Mesh(w, mn::kCube, {0.0f, 1.6f, 5.0f}, rojo);
    eng::Object& bala = Mesh(w, mn::kBullet, {1.5f, 1.6f, 5.0f}, rojo);
    bala.SetLocalEuler({0.0f, 90.0f, 0.0f});  // lying across the view
    bala.SetLocalScale(glm::vec3(10.0f));
  });
  renderer.lighting().sunDirection = {0.0f, 0.0f, 1.0f};  // behind the faces the camera sees
  renderer.lighting().skyAmbient = renderer.lighting().groundAmbient = glm::vec3(0.0f);
  const Picture p = Draw();
  const glm::vec3 brilla = p.At(ScreenOf({-1.5f, 1.6f, 4.5f}, {640, 360}));
  EXPECT_NEAR(brilla.x, rojo.x, 0.05f);
  EXPECT_NEAR(brilla.y, rojo.y, 0.05f);
  EXPECT_LT(Brightness(p.At(ScreenOf({0.0f, 1.6f, 4.5f}, {640, 360}))), 0.05f) << "a plain cube in the dark";
  EXPECT_LT(Brightness(p.At(ScreenOf({1.5f, 1.6f, 5.0f}, {640, 360}))), 0.05f) << "a tracer's mesh, not glowing";
}

TEST_F(RendererGlTest, UiImagesAndTextLandInTheirRectanglesInsideTheLetterbox) {
  Scene([](eng::World& w) {
    eng::Object& root = Canvas(w);
    auto& red = Box(w, root, {240, 160}, {0, 0}, {300, 200}).Add<eng::UiImage>();
    red.color = {1, 0, 0, 1};
    auto& text = Box(w, root, {600, 120}, {1, 1}, {-400, -100}).Add<eng::UiText>();
    text.text = "MMMM";
    text.fontSize = 100;
  });
  // A wide framebuffer: the picture is 640 x 360 with bars of 80 on each side.
  const render::Viewport vp = render::Letterbox({800, 360});
  ASSERT_EQ(vp.x, 80);
  // Multisampled and resolved, as the window is drawn on graphics hardware.
  const Picture p = Draw({800, 360}, vp, 4);
  const float s = 640.0f / 1920.0f;
  const glm::vec2 redCenter = glm::vec2(vp.x, vp.y) + glm::vec2(300, 200) * s;
  const glm::vec3 c = p.At(redCenter);
  EXPECT_GT(c.x, 0.95f);
  EXPECT_LT(c.y + c.z, 0.05f);
  EXPECT_LT(Brightness(p.At(redCenter + glm::vec2(130, 0) * s)), 0.15f) << "the image ends at its edge";
  EXPECT_EQ(p.At(10, 180), glm::vec3(0.0f)) << "the bar stays black";
  // The text's box: a fair share of bright pixels in it, none far outside it.
  const glm::vec2 textCenter = glm::vec2(vp.x, vp.y) + (eng::kReferenceSize - glm::vec2(400, 100)) * s;
  int bright = 0, total = 0;
  for (float dx = -45; dx <= 45; dx += 3) {
    for (float dy = -9; dy <= 9; dy += 3) {
      ++total;
      bright += Brightness(p.At(textCenter + glm::vec2(dx, dy))) > 0.6f;
    }
  }
  EXPECT_GT(bright, total / 4) << bright << " of " << total;
  EXPECT_LT(Brightness(p.At(textCenter + glm::vec2(0, -60))), 0.15f);
  EXPECT_EQ(renderer.stats().uiQuads, 5);
}

TEST_F(RendererGlTest, UiImagesTurnAboutTheirPivotAndCanvasesDrawInOrder) {
  Scene([](eng::World& w) {
    eng::Object& back = Canvas(w);
    back.Get<eng::Canvas>()->order = 5;
    eng::Object& front = Canvas(w);
    front.Get<eng::Canvas>()->order = 9;
    // Made last but ordered first, the green one is covered where they overlap.
    auto& blue = Box(w, front, {400, 400}, {0.5f, 0.5f}, {300, 0}).Add<eng::UiImage>();
    blue.color = {0, 0, 1, 1};
    eng::Object& bar = Box(w, back, {600, 60}, {0.5f, 0.5f}, {0, 0});
    bar.Add<eng::UiImage>().color = {0, 1, 0, 1};
    bar.SetLocalEuler({0, 0, 90});
  });
  const Picture p = Draw();
  const float s = 640.0f / 1920.0f;
  const glm::vec2 mid(320, 180);
  EXPECT_GT(p.At(mid + glm::vec2(0, 250) * s).y, 0.9f) << "turned upright: green above the centre";
  EXPECT_LT(p.At(mid + glm::vec2(-250, 0) * s).y, 0.1f) << "and none to the side";
  EXPECT_GT(p.At(mid + glm::vec2(150, 0) * s).z, 0.9f) << "the higher order draws over";
}

TEST_F(RendererGlTest, ADisabledCanvasInsideAnotherHidesWhatHangsUnderIt) {
  eng::World& w = Scene([](eng::World& w) {
    eng::Object& root = Canvas(w);
    eng::Object& panel = Box(w, root, {400, 400}, {0.5f, 0.5f}, {0, 0});
    panel.Add<eng::Canvas>();
    Box(w, panel, {400, 400}, {0.5f, 0.5f}, {0, 0}).Add<eng::UiImage>().color = {1, 1, 0, 1};
  });
  EXPECT_GT(Draw().At(320, 180).x, 0.9f);
  w.Find("Caja")->Get<eng::Canvas>()->enabled = false;
  EXPECT_LT(Draw().At(320, 180).x, 0.2f);
}

TEST_F(RendererGlTest, ThreeDLabelsAndSpritesDrawInTheWorld) {
  Scene([](eng::World& w) {
    SeaAndCamera(w, false);
    eng::Object& label = w.Create("Puntos");
    label.SetLocalPosition({-1.5f, 1.6f, 6.0f});
    auto& t = label.Add<eng::Text3D>();
    t.text = "888";
    t.size = 1.0f;
    t.color = {1, 1, 0, 1};
    eng::Object& sight = w.Create("Mira");
    sight.SetLocalPosition({1.5f, 1.6f, 6.0f});
    auto& sr = sight.Add<eng::SpriteRenderer>();
    sr.sprite = eng::MakeSprite(std::string(in::kWhite));
    sr.size = {1.0f, 1.0f};
    sr.color = {0, 1, 0, 1};
  });
  const Picture p = Draw();
  const glm::vec3 text = p.At(ScreenOf({-1.5f, 1.6f, 6.0f}, {640, 360}) + glm::vec2(-6, 0));
  const glm::vec3 sprite = p.At(ScreenOf({1.5f, 1.6f, 6.0f}, {640, 360}));
  bool yellow = false;
  const glm::vec2 at = ScreenOf({-1.5f, 1.6f, 6.0f}, {640, 360});
  for (int dx = -40; dx <= 40 && !yellow; dx += 2) {
    const glm::vec3 c = p.At(at + glm::vec2(dx, 0));
    yellow = c.x > 0.8f && c.y > 0.8f && c.z < 0.3f;
  }
  EXPECT_TRUE(yellow) << "the label's digits";
  EXPECT_GT(sprite.y, 0.8f);
  EXPECT_LT(sprite.x, 0.2f);
  (void)text;
}

TEST_F(RendererGlTest, TheBusiestSceneStaysUnderThreeHundredDrawCalls) {
  render_demo::Register(engine.scenes());
  ASSERT_TRUE(engine.LoadScene(render_demo::kBusyScene));
  Frames(120);
  Draw({1280, 720});
  EXPECT_GT(renderer.stats().meshes, 30);
  EXPECT_GT(renderer.stats().quads, 100);
  EXPECT_LT(renderer.stats().drawCalls, 300);
  std::printf("busy scene: %d draw calls (%d meshes, %d for the canvases), %d triangles, %d world quads, %d UI quads\n",
              renderer.stats().drawCalls, renderer.stats().meshes, renderer.stats().uiDrawCalls,
              renderer.stats().triangles, renderer.stats().quads, renderer.stats().uiQuads);
}

// The picture is opaque whatever is drawn see-through, multisampled or not: a browser shows a
// canvas's alpha, and a window compositor may too.
TEST_F(RendererGlTest, EveryPixelOfThePictureKeepsAnAlphaOfOne) {
  render_demo::Register(engine.scenes());
  ASSERT_TRUE(engine.LoadScene(render_demo::kBusyScene));
  Frames(60);
  while (!renderer.Preload(1.0)) {
  }
  const glm::ivec2 size{320, 180};
  for (int samples : {0, 4}) {
    // Read raw: the screenshots' reading makes the picture opaque.
    desktop::Offscreen target(size);
    ASSERT_TRUE(target.ok());
    engine.input().SetScreenSize(glm::vec2(size));
    renderer.BeginFrame(size, target.framebuffer(), samples);
    renderer.DrawWorld(engine.world(), {0, 0, size.x, size.y});
    renderer.EndFrame();
    std::vector<std::uint8_t> rgba(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    int seeThrough = 0;
    for (size_t i = 3; i < rgba.size(); i += 4) seeThrough += rgba[i] != 255;
    EXPECT_EQ(seeThrough, 0) << samples << " samples";
  }
}

// What every drawing front end draws a frame (DrawFrame): the game, and over it all a covering
// advertisement's card saying how to close it.
TEST_F(RendererGlTest, ACoveringAdvertisementIsDrawnAsACardOverTheGame) {
  eng::EngineConfig config;
  config.guest = adsdk::MakeTestAds(0.0);
  eng::Engine covered(std::move(config));
  covered.scenes().Add("mar", [](eng::World& w) { SeaAndCamera(w); });
  ASSERT_TRUE(covered.LoadScene("mar"));
  std::unique_ptr<adsdk::Advert> ad = adsdk::Of(covered)->CreateInterstitial("unit");
  ad->Load(adsdk::AdRequestBuilder().Build());
  covered.Step(0.02);
  ASSERT_TRUE(ad->IsLoaded());
  const auto frame = [&](const render::Viewport& vp) { renderer.DrawFrame(covered, vp); };
  const Picture game = Draw({640, 360}, {}, 0, frame);
  EXPECT_GT(game.At(320, 350).z, game.At(320, 350).x + 0.1f) << "the sky, with nothing over it";
  ad->Show();
  ASSERT_TRUE(adsdk::Of(covered)->covering());
  const Picture card = Draw({640, 360}, {}, 0, frame);
  for (const glm::vec2 p : {glm::vec2(20, 20), glm::vec2(620, 340), glm::vec2(320, 350), glm::vec2(60, 180)})
    EXPECT_LT(Difference(card.At(p), glm::vec3(0.08f, 0.1f, 0.16f)), 0.08f) << p.x << ", " << p.y;  // 96% covered
  int bright = 0;
  for (int x = 100; x < 540; x += 2) bright += Brightness(card.At(x, 180)) > 0.7f;
  EXPECT_GT(bright, 10) << "its line of text across the middle";
}

// Without painter threads (as in a build without threads) each image is painted on the drawing
// thread, a budget a frame or at its first use, and the picture is the same.
TEST_F(RendererGlTest, WithoutPainterThreadsTheSameSceneDrawsTheSame) {
  render_demo::Register(engine.scenes());
  ASSERT_TRUE(engine.LoadScene(render_demo::kBusyScene));
  Frames(30);
  while (!renderer.Preload(1.0)) {
  }
  const Picture threaded = Draw({640, 360});
  renderer.Shutdown();
  render::RendererSetup setup;
  setup.font = assets::ReadFontFile(assets::kDefaultFontPath);
  setup.content = game::Content();
  setup.painters = 0;
  ASSERT_TRUE(renderer.Init(std::move(setup), &engine.log()));
  int calls = 1;
  while (!renderer.Preload(0.0)) ++calls;
  EXPECT_GT(calls, 20) << "one thing a call with no time to spare";
  const Picture alone = Draw({640, 360});
  int differ = 0;
  for (size_t i = 0; i < alone.image.pixels.size(); ++i) differ += alone.image.pixels[i] != threaded.image.pixels[i];
  EXPECT_EQ(differ, 0);
}

// The renderer makes ahead what the list it is handed names, one thing a call with no time to
// spare, and nothing of its own choosing; each image where its use puts it.
TEST_F(RendererGlTest, WhatIsMadeAheadIsTheListHandedIn) {
  const auto calls = [&](eng::ContentList list) {
    renderer.Shutdown();
    render::RendererSetup setup;
    setup.font = assets::ReadFontFile(assets::kDefaultFontPath);
    setup.content = std::move(list);
    setup.painters = 0;
    EXPECT_TRUE(renderer.Init(std::move(setup), &engine.log()));
    int n = 1;
    while (!renderer.Preload(0.0)) ++n;
    return n;
  };
  EXPECT_EQ(calls({}), 1) << "an empty list: nothing to make";
  eng::ContentList three;
  three.meshes = {{std::string(mn::kCube)}};
  three.images = {{std::string(in::kPanel), eng::ImageUse::Texture}, {std::string(in::kSmokePuff)}};
  EXPECT_EQ(calls(three), 3);
  const eng::ContentList game = game::Content();
  EXPECT_EQ(static_cast<size_t>(calls(game)), game.meshes.size() + game.images.size());

  render::ContentCache cache(&engine.log(), three);
  EXPECT_TRUE(cache.Preload(1e9));
  EXPECT_TRUE(cache.HasMesh(mn::kCube));
  EXPECT_TRUE(cache.HasTexture(in::kPanel)) << "listed as a texture: a texture of its own";
  EXPECT_FALSE(cache.HasTexture(in::kSmokePuff)) << "a sprite goes on a sheet";
  EXPECT_EQ(cache.meshCount(), 1u);
  EXPECT_EQ(cache.textureCount(), 1u);
}

// The images that carry lettering (the drums' digits, the dial's numbers) are lettered in the font
// the front end handed in, as the texts are: a browser has no font file to read.
TEST_F(RendererGlTest, ImagesAreLetteredInTheFontHandedIn) {
  Scene([](eng::World& w) {
    SeaAndCamera(w, false);
    eng::Object& strip = Mesh(w, mn::kQuad, {0.0f, 1.6f, 1.0f});
    strip.SetLocalScale({0.6f, 1.2f, 1.0f});
    auto& m = *strip.Get<eng::MeshRenderer>()->material;
    m.texture = std::string(in::kDigitStrip);
    m.emissive = 1.0f;
  });
  const auto lettered = [&](const std::string& fontPath) {
    renderer.Shutdown();
    render::RendererSetup setup;
    if (!fontPath.empty()) setup.font = assets::ReadFontFile(fontPath);
    setup.content = game::Content();
    setup.painters = 0;
    EXPECT_TRUE(renderer.Init(std::move(setup), &engine.log()));
    return Draw({320, 180});
  };
  const auto differ = [](const Picture& a, const Picture& b) {
    int n = 0;
    for (size_t i = 0; i < a.image.pixels.size(); ++i) n += std::abs(a.image.pixels[i] - b.image.pixels[i]) > 40;
    return n;
  };
  const Picture sans = lettered(assets::kDefaultFontPath);
  const Picture serif = lettered("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf");
  const Picture none = lettered("");
  EXPECT_GT(differ(sans, serif), 200) << "another face, other digits";
  EXPECT_GT(differ(sans, none), 200) << "no font: the drawn segments";
  EXPECT_EQ(differ(sans, lettered(assets::kDefaultFontPath)), 0);
}

TEST_F(RendererGlTest, UnknownContentNamesDrawNothingAndAreSaidOnce) {
  Scene([](eng::World& w) {
    SeaAndCamera(w, false);
    w.Create("Raro").Add<eng::MeshRenderer>("no_such_mesh", std::make_shared<eng::Material>("no_such_image"));
    Mesh(w, mn::kCube, {0, 1.6f, 5}).Get<eng::MeshRenderer>()->material->texture = "no_such_image";
  });
  Draw();
  Draw();
  EXPECT_EQ(engine.log().Count("No mesh named \"no_such_mesh\""), 1);
  EXPECT_EQ(engine.log().Count("No image named \"no_such_image\""), 1);
  EXPECT_EQ(renderer.stats().meshes, 1) << "the cube still draws, in white";
}

TEST_F(RendererGlTest, AReducedThreeDViewFillsTheViewportUnderASharpInterface) {
  Scene([](eng::World& w) {
    SeaAndCamera(w);
    eng::Object& root = Canvas(w);
    auto& panel = Box(w, root, {600, 300}, {0.5f, 0.5f}, {0, 0}).Add<eng::UiImage>();
    panel.color = {0.2f, 0.6f, 0.3f, 1};
    auto& text = Box(w, root, {600, 120}, {0.5f, 0.5f}, {0, 0}).Add<eng::UiText>();
    text.text = "0035";
    text.fontSize = 90;
  });
  const render::Viewport vp = render::Letterbox({800, 360});
  renderer.SetRenderScale(1.0f);
  const Picture full = Draw({800, 360}, vp);
  renderer.SetRenderScale(0.5f);
  EXPECT_EQ(renderer.renderScale(), 0.5f);
  const Picture half = Draw({800, 360}, vp);

  // The panel and its lettering are drawn at the picture's own resolution: the same pixels.
  const float s = 640.0f / 1920.0f;
  const glm::ivec2 center(vp.x + vp.width / 2, vp.y + vp.height / 2);
  int same = 0, total = 0;
  for (int dx = -90; dx <= 90; dx += 3) {
    for (int dy = -45; dy <= 45; dy += 3) {
      ++total;
      same += full.At(center.x + dx, center.y + dy) == half.At(center.x + dx, center.y + dy);
    }
  }
  EXPECT_EQ(same, total) << "the interface is as sharp at half scale";
  EXPECT_LT(300.0f * s / 2, 90.0f);  // the sampled square lies inside the panel

  // The view under it covers the whole viewport, looks like the full one, yet is not the same.
  float sum = 0.0f;
  int differing = 0, dark = 0, samples = 0;
  for (int x = vp.x; x < vp.x + vp.width; x += 16) {
    for (int y = 0; y < 360; y += 20) {
      if (std::abs(x - center.x) < 110 && std::abs(y - center.y) < 60) continue;
      const float d = Difference(full.At(x, y), half.At(x, y));
      sum += d;
      ++samples;
      differing += d > 0.0f;
      dark += Brightness(half.At(x, y)) < 0.1f;
    }
  }
  EXPECT_LT(sum / static_cast<float>(samples), 0.08f) << "on average the same view";
  EXPECT_EQ(dark, 0) << "the stretched view reaches every edge of the viewport";
  EXPECT_GT(differing, samples / 4) << "drawn at the reduced size";
  EXPECT_EQ(half.At(10, 180), glm::vec3(0.0f)) << "the bars stay black";
  EXPECT_EQ(half.At(790, 180), glm::vec3(0.0f));
}

// What an opaque interface image hides of a reduced 3D view is not drawn; what shows is untouched.
TEST_F(RendererGlTest, AReducedViewLeavesOutWhatAnOpaqueImageHidesAndNothingThatShows) {
  struct Panel {
    const char* name;
    float alpha, turn;
    std::string_view sprite;  // empty: plain white
    bool covers;
  };
  const Panel panels[] = {{"Opaque", 1.0f, 0.0f, {}, true},
                          {"SeeThrough", 0.99f, 0.0f, {}, false},
                          {"Turned", 1.0f, 10.0f, {}, false},
                          {"RoundedImage", 1.0f, 0.0f, in::kButtonRound, false}};
  const render::Viewport vp = render::Letterbox({800, 360});
  const glm::vec2 panelCenter(300, 200), panelSize(500, 300);  // reference units, from the bottom left
  const auto draw = [&](const Panel& panel, int* covered) {
    Scene([&](eng::World& w) {
      SeaAndCamera(w);
      eng::Object& root = Canvas(w);
      eng::Object& box = Box(w, root, panelSize, {0, 0}, panelCenter);
      auto& image = box.Add<eng::UiImage>();
      image.color = {0.2f, 0.6f, 0.3f, panel.alpha};
      if (!panel.sprite.empty()) image.sprite = eng::MakeSprite(std::string(panel.sprite));
      box.SetLocalEuler({0, 0, panel.turn});
    });
    renderer.SetRenderScale(0.5f);
    Picture p = Draw({800, 360}, vp);
    *covered = renderer.stats().coveredPixels;
    return p;
  };
  int coveredNone = 0;
  const Picture reference = draw(panels[1], &coveredNone);
  const float s = 640.0f / 1920.0f;
  const glm::vec2 lo = glm::vec2(vp.x, vp.y) + (panelCenter - panelSize * 0.5f) * s;
  const glm::vec2 hi = glm::vec2(vp.x, vp.y) + (panelCenter + panelSize * 0.5f) * s;
  for (const Panel& panel : panels) {
    SCOPED_TRACE(panel.name);
    int covered = 0;
    const Picture p = draw(panel, &covered);
    EXPECT_EQ(covered > 0, panel.covers) << covered;
    if (!panel.covers) continue;
    EXPECT_GT(covered, static_cast<int>(0.8f * (hi.x - lo.x) * (hi.y - lo.y) * 0.25f)) << "most of it, at half size";
    int outside = 0, differing = 0;
    for (int x = vp.x; x < vp.x + vp.width; ++x) {
      for (int y = 0; y < 360; ++y) {
        const glm::vec2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const bool in = c.x > lo.x - 1 && c.x < hi.x + 1 && c.y > lo.y - 1 && c.y < hi.y + 1;
        if (in) continue;
        ++outside;
        differing += p.At(x, y) != reference.At(x, y);
      }
    }
    EXPECT_GT(outside, 100000);
    EXPECT_EQ(differing, 0) << "the view round the panel is the same pixels";
    const glm::vec3 panelColor = p.At((lo + hi) * 0.5f);
    EXPECT_NEAR(panelColor.y, 0.6f, 0.01f) << "the panel is drawn over what it hides";
  }
  EXPECT_EQ(coveredNone, 0);
}

TEST_F(RendererGlTest, RenderScaleIsHalfOnASoftwareRasteriserAndKeptInItsRange) {
  const struct {
    float asked, drawn;
  } cases[] = {{0.0f, renderer.softwareRasterizer() ? 0.5f : 1.0f}, {0.75f, 0.75f}, {0.1f, 0.25f}, {3.0f, 1.0f}};
  for (const auto& c : cases) {
    renderer.SetRenderScale(c.asked);
    EXPECT_EQ(renderer.renderScale(), c.drawn) << "asked " << c.asked;
  }
}

eng::EngineConfig WithTestAds() {
  eng::EngineConfig c;
  c.guest = adsdk::MakeTestAds(0.1);
  return c;
}

class AdvertGlTest : public RendererGlTest {
 protected:
  AdvertGlTest() : RendererGlTest(WithTestAds()) {}
  static bool Light(glm::vec3 c) { return c.x > 0.85f && c.y > 0.85f && c.z > 0.8f; }
};

TEST_F(AdvertGlTest, TheBannerIsALightStripAcrossTheTopOfThePictureAndItsPageCoversAll) {
  Scene([](eng::World& w) { SeaAndCamera(w); });
  auto banner =
      adsdk::Of(engine)->CreateBanner("unit", adsdk::BannerSize::FullWidthAdaptive, adsdk::BannerPosition::Top);
  EXPECT_FALSE(Light(Draw().At(320, 350))) << "nothing before it loads";
  banner->Load(adsdk::AdRequest{});
  Frames(10);
  // A wide window: the picture is 640 x 360 between bars of 80; the strip is 54 of its 360 rows.
  const render::Viewport vp = render::Letterbox({800, 360});
  const Picture p = Draw({800, 360}, vp);
  const int top = vp.y + vp.height - 1, strip = 54;
  int light = 0, samples = 0;
  for (int x = vp.x + 4; x < vp.x + vp.width - 4; x += 8) {
    for (int y : {top - 2, top - strip + 5}) {  // above and below the text, clear of the edge line
      ++samples;
      light += Light(p.At(x, y));
    }
  }
  EXPECT_GT(light, samples * 9 / 10) << light << " of " << samples;
  EXPECT_LT(Brightness(p.At(vp.x + vp.width / 2, top - strip + 1)), 0.5f) << "a dark edge toward the game";
  EXPECT_FALSE(Light(p.At(vp.x + vp.width / 2, top - strip - 4))) << "the sky below the strip";
  EXPECT_EQ(p.At(40, top - 10), glm::vec3(0.0f)) << "the bar stays black";
  int dark = 0;  // its lettering
  for (int x = vp.x + 100; x < vp.x + 540; ++x) dark += Brightness(p.At(x, top - strip / 2)) < 0.4f;
  EXPECT_GT(dark, 20);

  banner->Hide();
  EXPECT_FALSE(Light(Draw().At(320, 355)));
  banner->Show();
  adsdk::Of(engine)->StripTapped();
  const Picture page = Draw();
  EXPECT_LT(Brightness(page.At(20, 355)), 0.2f) << "the page covers the banner too";
  EXPECT_LT(Brightness(page.At(20, 20)), 0.2f) << "and the whole picture";
}

// The game scene with test advertisements, at 1280 x 720: the banner strip at the top and, in every
// screen of the game, the controls and read-outs clear of it.
class GameBannerGlTest : public AdvertGlTest {
 protected:
  static constexpr glm::ivec2 kSize{1280, 720};

  GameBannerGlTest() : runner(engine, 0.02) { game::Register(engine.scenes()); }
  void SetUp() override {
    AdvertGlTest::SetUp();
    engine.input().SetScreenSize(glm::vec2(kSize));
    ASSERT_TRUE(engine.LoadScene("juego"));
    runner.Advance(0.5);  // every advertisement has loaded
    ASSERT_NE(adsdk::Of(engine)->banner(), nullptr);
  }

  eng::Object& Named(const std::string& name) {
    for (const auto& o : engine.world().objects())
      if (!o->gone() && o->name() == name) return *o;
    throw std::runtime_error("no object named " + name);  // fails the test, not the run
  }
  void Tap(const std::string& name) { ASSERT_TRUE(runner.TapObject(Named(name))) << name; }
  // Through the advertising handshake, closing the interstitial it shows.
  void PressTwice(const std::string& name) {
    Tap(name);
    runner.Advance(0.1);
    if (adsdk::Of(engine)->covering()) runner.Tap(glm::vec2(kSize) * 0.5f);
    Tap(name);
  }
  std::string State() { return GameManager::instancia->gameState; }

  static bool Overlap(const eng::ScreenRect& a, glm::vec2 center, glm::vec2 extent) {
    const glm::vec2 lo = center - extent * 0.5f, hi = center + extent * 0.5f;
    return lo.x < a.origin.x + a.size.x && hi.x > a.origin.x && lo.y < a.origin.y + a.size.y && hi.y > a.origin.y;
  }
  static bool OnScreen(glm::vec2 center, glm::vec2 extent) {
    return Overlap({{0, 0}, eng::kReferenceSize}, center, extent);
  }
  // Active, and no canvas it hangs under is switched off.
  static bool Shown(const eng::Object& o) {
    if (!o.active()) return false;
    for (const eng::Object* at = &o; at; at = at->parent())
      if (const auto* c = at->Get<eng::Canvas>(); c && !c->enabled) return false;
    return true;
  }

  // Every control a finger can reach now: shown, its centre on the screen, and the topmost target
  // there is the control or a part of it.
  std::vector<eng::Object*> Controls() {
    std::vector<eng::Object*> out;
    for (const auto& up : engine.world().objects()) {
      eng::Object& o = *up;
      glm::vec2 c;
      if (o.gone() || !(o.Get<eng::UiButton>() || o.Get<eng::Joystick>())) continue;
      if (!eng::ScreenPointOf(o, eng::kReferenceSize, c)) continue;
      bool mine = false;
      for (eng::Object* at = engine.world().ui().HitTest(c); at && !mine; at = at->parent()) mine = at == &o;
      if (mine) out.push_back(&o);
    }
    return out;
  }

  // What a player must see and reach on this screen: each named control is among the reachable
  // ones; every reachable control and every shown text is clear of the banner; a finger put down
  // at each control's place is taken by it, not by the banner.
  void CheckScreen(const char* screen, std::vector<std::string> expected) {
    SCOPED_TRACE(screen);
    const Picture p = Draw(kSize);
    // Kept beside the test for a look by eye.
    EXPECT_TRUE(assets::WritePng(std::string("banner-") + screen + ".png", p.image));
    int light = 0;
    for (int x = 2; x < kSize.x; x += 4) light += p.At(x, kSize.y - 3).x > 0.85f && p.At(x, kSize.y - 3).z > 0.8f;
    EXPECT_GT(light, kSize.x / 4 * 9 / 10) << "the banner strip lies across the top";

    const eng::ScreenRect banner = adsdk::Of(engine)->banner()->Area(eng::kReferenceSize);
    const std::vector<eng::Object*> controls = Controls();
    for (const std::string& name : expected) {
      EXPECT_TRUE(std::any_of(controls.begin(), controls.end(), [&](eng::Object* o) { return o->name() == name; }))
          << name << " cannot be reached";
    }
    for (eng::Object* o : controls) {
      glm::vec2 c, e;
      o->Get<eng::RectBox>()->CanvasRect(c, e);
      EXPECT_FALSE(Overlap(banner, c, e)) << o->name() << " reaches under the banner, top at " << c.y + e.y * 0.5f;
      const glm::vec2 at = c * (glm::vec2(kSize) / eng::kReferenceSize);
      runner.TouchDown(7, at);
      runner.Frame();
      EXPECT_TRUE(engine.world().ui().TookTouch(7)) << o->name() << " does not take a finger at its place";
      runner.TouchMove(7, glm::vec2(kSize.x * 0.5f, kSize.y - 2.0f));  // lifted off it: no click
      runner.TouchUp(7);
      runner.Frame();
      runner.Frame();
    }
    EXPECT_FALSE(adsdk::Of(engine)->covering()) << "a finger lifted over the banner that it did not come down on";
    for (const auto& up : engine.world().objects()) {
      const eng::Object& o = *up;
      const auto* t = o.Get<eng::UiText>();
      const auto* r = o.Get<eng::RectBox>();
      if (o.gone() || !t || !r || !t->enabled || t->text.empty() || t->color.w <= 0.0f || !Shown(o)) continue;
      glm::vec2 c, e;
      if (!r->CanvasRect(c, e) || !OnScreen(c, e)) continue;
      EXPECT_FALSE(Overlap(banner, c, e)) << o.name() << " \"" << t->text << "\" lies under the banner";
    }
  }

  headless::HeadlessRunner runner;
};

TEST_F(GameBannerGlTest, EveryScreenKeepsItsControlsAndReadOutsClearOfTheBanner) {
  // The dashboard's counters stand under the strip the layout keeps free: as tall as the banner.
  EXPECT_FLOAT_EQ(tablero::kFranjaAnuncio, adsdk::Of(engine)->banner()->Area(eng::kReferenceSize).size.y);
  CheckScreen("start", {"btnAjustesStart", "btnPlayStart", "btnContinuaStart"});
  PressTwice("btnPlayStart");
  ASSERT_EQ(State(), "PlayGame");
  runner.Advance(6.0);  // the countdown; the clock runs
  CheckScreen("play", {"BtnDisparo", "BtnTorpedo", "BtnAjustes", "Joystick"});
  Tap("BtnAjustes");
  runner.Advance(1.0);
  CheckScreen("settings", {"btnSelector", "btnFx", "btnMusic", "btnAudio", "btnSalir"});
  Tap("BtnAjustes");
  runner.Advance(1.0);
  GameController::instancia->RestaVarcos();  // the level's one ship sunk: the level is won
  for (int i = 0; i < 100 && !CanvasNexLevel::instancia->btnPlay->raycastTarget; ++i) runner.Advance(0.2);
  ASSERT_EQ(State(), "NexGame");
  CheckScreen("next-level", {"btnPlayNext"});
  GameManager::instancia->GameOver();
  runner.Advance(3.0);
  CheckScreen("game-over", {"btnAjustesGameOver", "btnPlayGameOver", "btnContinuaGameOver"});
}

TEST_F(GameBannerGlTest, ATapOnTheBannerOpensItAndNoControlOfTheGameReacts) {
  PressTwice("btnPlayStart");
  runner.Advance(6.0);
  ASSERT_EQ(State(), "PlayGame");
  int reacted = 0;
  for (const auto& o : engine.world().objects()) {
    if (auto* b = o->Get<eng::UiButton>()) {
      b->pressed.push_back([&reacted] { ++reacted; });
      b->clicked.push_back([&reacted] { ++reacted; });
    }
  }
  const eng::ScreenRect strip = adsdk::Of(engine)->banner()->Area(glm::vec2(kSize));
  engine.log().Clear();
  // Across the strip, where the play screen has its settings button and read-outs nearby.
  for (float x : {0.05f, 0.5f, 0.95f}) {
    runner.Tap(strip.origin + strip.size * glm::vec2(x, 0.5f));
    runner.Frame();
    EXPECT_EQ(engine.log().Count("HandleAdOpened event received"), 1) << x;
    EXPECT_TRUE(adsdk::Of(engine)->covering());
    runner.Tap(glm::vec2(kSize) * 0.5f);  // back to the game
    runner.Frame();
    EXPECT_EQ(engine.log().Count("HandleAdClosed event received"), 1) << x;
    engine.log().Clear();
  }
  EXPECT_EQ(reacted, 0);
  EXPECT_EQ(State(), "PlayGame");
}

TEST(ShaderEsTest, EveryShaderBuildsAsGlslEs300) {
  // A separate OpenGL ES 3.0 context, as a browser's WebGL 2 gives.
  ASSERT_NE(GlContext::window, nullptr) << "no OpenGL 3.3 context (run under xvfb-run)";
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  GLFWwindow* es = glfwCreateWindow(16, 16, "es", nullptr, nullptr);
  ASSERT_NE(es, nullptr) << "no OpenGL ES 3.0 context (Mesa gives one under xvfb-run)";
  glfwMakeContextCurrent(es);
  EXPECT_EQ(render::CurrentTarget(), render::GlslTarget::Es300);
  namespace sh = render::shaders;
  const std::pair<std::string_view, std::string_view> programs[] = {{sh::kMeshVertex, sh::kMeshFragment},
                                                                    {sh::kSkyVertex, sh::kSkyFragment},
                                                                    {sh::kQuadVertex, sh::kQuadFragment},
                                                                    {sh::kUiVertex, sh::kUiFragment}};
  for (const auto& [vs, fs] : programs) {
    std::string error;
    render::GlProgram p = render::BuildProgram(vs, fs, render::GlslTarget::Es300, error);
    EXPECT_TRUE(p) << error;
  }
  for (const std::string_view look : sh::kMeshLooks) {
    std::string error;
    const std::string fs = render::WithDefine(sh::kMeshFragment, look);
    render::GlProgram p = render::BuildProgram(sh::kMeshVertex, fs, render::GlslTarget::Es300, error);
    EXPECT_TRUE(p) << look << ": " << error;
  }
  glfwMakeContextCurrent(GlContext::window->handle());
  glfwDestroyWindow(es);
}

// An overlay camera draws its layer over the main view, whatever lies nearer in the world; a mask
// hides what its own camera would draw behind it; the main camera leaves the overlay's layer out.
TEST_F(RendererGlTest, AnOverlayCameraDrawsItsLayerOverTheViewAndMasksHideWhatIsBehindThem) {
  constexpr int kTablero = 10;
  Scene([](eng::World& w) {
    eng::Camera& main = SeaAndCamera(w, false);
    main.layers = ~(1u << kTablero);
    Mesh(w, mn::kCube, {0.0f, 1.6f, 2.0f}, {1, 0, 0, 1}).SetLocalScale(glm::vec3(3.0f));  // fills the view, red
    eng::Object& rig = w.Create("Rig");
    rig.SetPosition({0.0f, 500.0f, 0.0f});
    eng::Object& ojo = w.Create("Ojo", &rig);
    ojo.SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto& overlay = ojo.Add<eng::Camera>();
    overlay.main = false;
    overlay.overlay = true;
    overlay.orthoHeight = 10.0f;
    overlay.nearPlane = 1.0f;
    overlay.farPlane = 20.0f;
    overlay.layers = 1u << kTablero;
    for (const float x : {-3.0f, 3.0f}) {  // two green plates on the overlay's layer
      eng::Object& placa = Mesh(w, mn::kQuad, {x, 0.0f, 0.0f}, {0, 1, 0, 1});
      placa.SetParent(&rig, false);
      placa.SetLocalPosition({x, 0.0f, 0.0f});
      placa.SetLocalScale(glm::vec3(2.0f));
      placa.SetLayer(kTablero);
    }
    auto mascara = std::make_shared<eng::Material>();
    mascara->mask = true;
    mascara->color = {1.0f, 1.0f, 1.0f, 0.0f};  // a mask hides whatever its colour
    eng::Object& m = w.Create("Mascara", &rig);
    m.SetLocalPosition({3.0f, 0.0f, -1.0f});  // in front of the right plate
    m.SetLocalScale(glm::vec3(3.0f));
    m.SetLayer(kTablero);
    m.Add<eng::MeshRenderer>(std::string(mn::kQuad), mascara);
  });
  const Picture p = Draw();
  const glm::vec2 left{320.0f - 3.0f * 36.0f, 180.0f};  // 36 pixels a unit: 360 pixels show 10 units
  EXPECT_LT(Difference(p.At(left), {0, 1, 0}), 0.45f) << "the overlay's plate is over the red cube";
  EXPECT_LT(Difference(p.At(320, 180), {1, 0, 0}), 0.45f) << "between the plates the view shows";
  EXPECT_LT(Difference(p.At(320 + 108, 180), {1, 0, 0}), 0.45f) << "the masked plate is hidden, the view shows";
}

// A locked button (not interactable) is drawn greyed, with what it holds.
TEST_F(RendererGlTest, ALockedButtonIsGreyed) {
  eng::World& w = Scene([](eng::World& w) {
    eng::Object& root = Canvas(w);
    for (const float x : {-400.0f, 400.0f}) {
      eng::Object& b = Box(w, root, {400.0f, 400.0f}, {0.5f, 0.5f}, {x, 0.0f});
      b.Add<eng::UiImage>().color = {1.0f, 1.0f, 1.0f, 1.0f};
      b.Add<eng::UiButton>().interactable = x > 0.0f;
    }
  });
  (void)w;
  const Picture p = Draw();
  const float locked = Brightness(p.At(320 - 133, 180)), live = Brightness(p.At(320 + 133, 180));
  EXPECT_GT(live, 0.95f);
  EXPECT_LT(locked, 0.6f);
}

// The real game in play with something right in front of the view, filling it: the on-screen
// controls and the dashboard's counters are still drawn over it, where they always are.
TEST_F(RendererGlTest, InPlayTheControlsAndInstrumentsAreDrawnOverWhateverIsInFront) {
  game::Register(engine.scenes());
  ASSERT_TRUE(engine.LoadScene("juego"));
  Frames(1);
  GameController::instancia->PlayInfo();
  GameController::instancia->PlayGameInterticial();
  Frames(7 * 60);  // the countdown, then the play view and its instruments
  ASSERT_EQ(GameManager::instancia->gameState, "PlayGame");
  const glm::vec4 magenta{1.0f, 0.0f, 1.0f, 1.0f};
  eng::Object* ojo = &engine.world().mainCamera()->object();
  eng::Object& pared = engine.world().Create("Pared", ojo);
  pared.SetLocalPosition({0.0f, 0.0f, 3.1f});  // its near face 0.6 in front of the eye
  pared.SetLocalScale(glm::vec3(5.0f));
  pared.Add<eng::MeshRenderer>(std::string(mn::kCube), kit::Brillo(magenta));
  const glm::vec2 size{640.0f, 360.0f};
  const Picture p = Draw(glm::ivec2(size));
  const auto at = [&](glm::vec2 reference) {
    return (reference + eng::kReferenceSize * 0.5f) * (size / eng::kReferenceSize);
  };
  const glm::vec3 fondo = glm::vec3(magenta);
  EXPECT_LT(Difference(p.At(at({-300.0f, -200.0f})), fondo), 0.1f) << "the wall fills the view";
  for (const char* control : {"BtnDisparo", "BtnTorpedo", "Joystick", "BtnAjustes", "Radar"}) {
    glm::vec2 c;
    ASSERT_TRUE(eng::ScreenPointOf(*engine.world().Find(control), size, c)) << control;
    EXPECT_GT(Difference(p.At(c), fondo), 0.4f) << control << " is covered";
  }
  // A drum's window on the dashboard: the clock's tens digit, and the score's first.
  for (const glm::vec2 ventana : {tablero::kReloj + glm::vec2(17.0f, 0.0f), tablero::kPuntos}) {
    EXPECT_GT(Difference(p.At(at(ventana)), fondo), 0.4f) << "the counter at " << ventana.x << " is covered";
  }
}

// A canvas that belongs to the view is drawn over the main view and under the overlay cameras':
// the overlay's plate covers it, the rest of the interface comes over both.
TEST_F(RendererGlTest, ACanvasUnderTheOverlaysPassesBehindThem) {
  constexpr int kTablero = 10;
  Scene([](eng::World& w) {
    eng::Camera& main = SeaAndCamera(w, false);
    main.layers = ~(1u << kTablero);
    Mesh(w, mn::kCube, {0.0f, 1.6f, 2.0f}, {1, 0, 0, 1}).SetLocalScale(glm::vec3(3.0f));  // red
    eng::Object& rig = w.Create("Rig");
    rig.SetPosition({0.0f, 500.0f, 0.0f});
    eng::Object& ojo = w.Create("Ojo", &rig);
    ojo.SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto& overlay = ojo.Add<eng::Camera>();
    overlay.main = false;
    overlay.overlay = true;
    overlay.orthoHeight = 10.0f;
    overlay.nearPlane = 1.0f;
    overlay.farPlane = 20.0f;
    overlay.layers = 1u << kTablero;
    eng::Object& placa = Mesh(w, mn::kQuad, {0.0f, 0.0f, 0.0f}, {0, 1, 0, 1});  // green, in the middle
    placa.SetParent(&rig, false);
    placa.SetLocalPosition({0.0f, 0.0f, 0.0f});
    placa.SetLocalScale(glm::vec3(2.0f));
    placa.SetLayer(kTablero);
    eng::Object& bajo = w.Create("Bajo");
    bajo.Add<eng::Canvas>().underOverlays = true;
    bajo.Add<eng::RectBox>(eng::kReferenceSize);
    Box(w, bajo, {1200.0f, 400.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}).Add<eng::UiImage>().color = {0, 0, 1, 1};  // blue
    eng::Object& sobre = Canvas(w);
    Box(w, sobre, {100.0f, 100.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}).Add<eng::UiImage>().color = {1, 1, 0, 1};  // yellow
  });
  const Picture p = Draw();
  EXPECT_LT(Difference(p.At(320 + 30, 180), {0, 1, 0}), 0.45f) << "the overlay's plate covers the canvas under it";
  EXPECT_LT(Difference(p.At(320 + 150, 180), {0, 0, 1}), 0.45f) << "beside the plate the canvas covers the view";
  EXPECT_LT(Difference(p.At(20, 20), {1, 0, 0}), 0.45f) << "and the view shows where nothing is";
  EXPECT_LT(Difference(p.At(320, 180), {1, 1, 0}), 0.45f) << "the other canvases come over all";
}

// In play, the gun's sight raised over the dashboard passes behind the counters: the clock's
// digits look the same with the sight on them as without it.
TEST_F(RendererGlTest, TheSightNeverHidesACountersDigits) {
  game::Register(engine.scenes());
  ASSERT_TRUE(engine.LoadScene("juego"));
  Frames(1);
  GameController::instancia->PlayInfo();
  GameController::instancia->PlayGameInterticial();
  Frames(7 * 60);
  ASSERT_EQ(GameManager::instancia->gameState, "PlayGame");
  eng::Object& reticula = *engine.world().Find("ImgReticula");
  eng::Object* mira = nullptr;
  for (const auto& o : engine.world().objects())
    if (!o->gone() && o->name() == "ImgMira") mira = o.get();
  ASSERT_NE(mira, nullptr);
  mira->SetActive(true);
  mira->Get<eng::UiImage>()->enabled = true;  // the machine-gun sight too, as on an aircraft
  const glm::vec2 size{1280.0f, 720.0f};
  const auto at = [&](glm::vec2 reference) {
    return (reference + eng::kReferenceSize * 0.5f) * (size / eng::kReferenceSize);
  };
  const glm::vec2 digitos = tablero::kReloj + glm::vec2(-34.0f, 0.0f);  // the hundreds and tens
  const auto Poner = [&](glm::vec2 where) {
    for (eng::Object* o : {&reticula, mira}) o->SetLocalPosition({where.x, where.y, 0.0f});
  };
  Poner(digitos);
  const Picture con = Draw(glm::ivec2(size));
  Poner({0.0f, -300.0f});
  const Picture sin = Draw(glm::ivec2(size));
  float mayor = 0.0f;
  const glm::vec2 c = at(digitos);
  for (int dy = -14; dy <= 14; dy += 2)
    for (int dx = -40; dx <= 40; dx += 2) {
      mayor = std::max(mayor, Difference(con.At(c + glm::vec2(dx, dy)), glm::vec3(sin.At(c + glm::vec2(dx, dy)))));
    }
  EXPECT_LT(mayor, 0.05f) << "the sight shows over the clock's digits";
  float visto = 0.0f;  // over the sea the sight is drawn: the pictures differ there
  const glm::vec2 mar = at({0.0f, -300.0f});
  for (int dy = -40; dy <= 40; dy += 2)
    for (int dx = -40; dx <= 40; dx += 2) {
      visto = std::max(visto, Difference(con.At(mar + glm::vec2(dx, dy)), glm::vec3(sin.At(mar + glm::vec2(dx, dy)))));
    }
  EXPECT_GT(visto, 0.3f);
}

// What the window has to say (F9's file) is a short line on a dark strip over the picture.
TEST_F(RendererGlTest, ANoticeIsALineOnADarkStripOverThePicture) {
  Scene([](eng::World& w) {
    eng::Object& root = Canvas(w);
    Box(w, root, eng::kReferenceSize, {0.5f, 0.5f}, {0.0f, 0.0f}).Add<eng::UiImage>().color = {1, 1, 1, 1};
  });
  const glm::ivec2 size{640, 360};
  const Picture p = Draw(size, {}, 0, [&](const render::Viewport& vp) {
    renderer.DrawFrame(engine, vp);
    renderer.DrawNotice("F9: recording this game from its start in recording-20260714-101500.txt", vp);
  });
  const int y = static_cast<int>(0.4f * size.y);
  int oscuros = 0, claros = 0;
  for (int x = 60; x < 580; ++x) {
    const float b = Brightness(p.At(x, y));
    oscuros += b < 0.3f;
    claros += b > 0.7f;
  }
  EXPECT_GT(oscuros, 150) << "the strip";
  EXPECT_GT(claros, 20) << "its letters";
  EXPECT_GT(Brightness(p.At(10, y)), 0.9f) << "the strip is as wide as its line";
  EXPECT_GT(Brightness(p.At(320, 20)), 0.9f) << "and no taller";
}

}  // namespace
