// Every screen a player reaches, drawn by the real renderer at the phone sizes a browser shows
// (640x360 at 2 device pixels a CSS pixel, 844x390 at 3, 915x412 at 2.625) and at a 1280x720
// window: every text at least 12 points tall, on its plate, clear of the others and of the
// controls, every control at least 44 points of touch area. The pictures are kept beside the test
// ("layout-<size>-<screen>.png") for a look by eye. The browser's own measure of the same is
// tests/web/layout.test.mjs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "HiddenWindow.h"
#include "LayoutCheck.h"
#include "adsdk/SimulatedAds.h"
#include "assets/Font.h"
#include "assets/Png.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "game/Game.h"
#include "instruments/DisplayPuntos.h"
#include "platform/desktop/Offscreen.h"
#include "platform/headless/HeadlessRunner.h"
#include "render/Renderer.h"
#include "render/ShownLayout.h"
#include "render/Viewport.h"
#include "scenes/juego/Tablero.h"
#include "screens/CanvasGame.h"
#include "screens/CanvasNexLevel.h"

namespace {

struct Size {
  const char* name;
  glm::ivec2 css;  // the page's canvas
  float ratio;     // device pixels a CSS pixel
};

void PrintTo(const Size& s, std::ostream* os) {
  *os << s.name;
}

// The picture's viewport in device pixels, as the page letterboxes it.
render::Viewport PictureOf(const Size& s) {
  const glm::ivec2 device(static_cast<int>(std::lround(s.css.x * s.ratio)),
                          static_cast<int>(std::lround(s.css.y * s.ratio)));
  render::Viewport v = render::Letterbox(device);
  v.x = v.y = 0;
  return v;
}

// One hidden window for the whole program; every test draws offscreen.
class GlContext : public ::testing::Environment {
 public:
  void SetUp() override { window = std::make_unique<HiddenWindow>(); }
  void TearDown() override { window.reset(); }
  static inline std::unique_ptr<HiddenWindow> window;
};
[[maybe_unused]] ::testing::Environment* const kGl = ::testing::AddGlobalTestEnvironment(new GlContext);

class LayoutGlTest : public ::testing::TestWithParam<Size> {
 protected:
  LayoutGlTest() : engine(Config()), runner(engine, 0.02) {}
  static eng::EngineConfig Config() {
    eng::EngineConfig c;
    c.guest = adsdk::MakeTestAds(0.1);
    c.seed = 5;
    return c;
  }
  void SetUp() override {
    ASSERT_TRUE(GlContext::window && GlContext::window->ok()) << "no OpenGL 3.3 context (run under xvfb-run)";
    engine.log().Keep(true);
    engine.log().SetEcho(false);
    engine.SimulateVisuals(true);
    game::Setup gameSetup;
    gameSetup.today = [] { return 20260714; };
    gameSetup.version = "0.1.0 (09dbe4c-modified)";  // a long one, as a build from a changed tree says
    game::Register(engine.scenes(), std::move(gameSetup));
    render::RendererSetup setup;
    setup.font = assets::ReadFontFile(assets::kDefaultFontPath);
    setup.content = game::Content();
    setup.painters = 0;
    ASSERT_TRUE(renderer.Init(std::move(setup), &engine.log()));
    renderer.SetRenderScale(1.0f);
    picture = PictureOf(GetParam());
    engine.input().SetScreenSize(picture.size());
    engine.input().SetPixelsPerPoint(GetParam().ratio);
  }
  void TearDown() override { renderer.Shutdown(); }

  eng::Object& Obj(const std::string& name) {
    for (const auto& o : engine.world().objects())
      if (!o->gone() && o->name() == name) return *o;
    throw std::runtime_error("no object named " + name);  // fails the test, not the run
  }
  void Tap(const std::string& name) { ASSERT_TRUE(runner.TapObject(Obj(name))) << name << " cannot be reached"; }
  bool Shown(const std::string& name) { return Obj(name).active(); }

  // Draws the screen, keeps its picture and holds its layout to the least sizes.
  void Check(const std::string& screen, float topFree = 0.0f) {
    SCOPED_TRACE(screen);
    runner.Frame();
    desktop::Offscreen target(glm::ivec2(picture.width, picture.height));
    ASSERT_TRUE(target.ok());
    renderer.BeginFrame(glm::ivec2(picture.width, picture.height), target.framebuffer(), 4);
    renderer.DrawFrame(engine, picture);
    renderer.EndFrame();
    EXPECT_TRUE(assets::WritePng(std::string("layout-") + GetParam().name + "-" + screen + ".png", target.Read()));
    const render::ShownLayout l = render::LayoutOf(engine.world(), renderer);
    if (const char* dump = std::getenv("LAYOUT_DUMP"); dump && screen == dump)
      std::printf("%s\n", render::LayoutJson(l, picture, picture.height, 1.0 / GetParam().ratio).c_str());
    EXPECT_FALSE(l.texts.empty());
    for (const std::string& p : layout_check::Problems(l, topFree)) ADD_FAILURE() << screen << ": " << p;
    for (const auto& t : l.texts) {
      if (t.canvas) continue;
      const render::ShownLayout::Box plate = PlateOf(*t.object);
      EXPECT_TRUE(layout_check::Inside(t.glyphs, plate))
          << screen << ": the name \"" << t.text << "\" runs over its plate's edge: " << t.glyphs.lo.x << ".."
          << t.glyphs.hi.x << " on " << plate.lo.x << ".." << plate.hi.x;
    }
  }

  // A counter's front plate on the screen, through the dashboard's camera (reference pixels).
  render::ShownLayout::Box PlateOf(const eng::Object& name) {
    const eng::Object* plate = name.parent() ? name.parent()->FindChild("Frente") : nullptr;
    const eng::Camera* camera = Obj("CamaraTablero").Get<eng::Camera>();
    if (!plate || !camera) {
      ADD_FAILURE() << "no plate or no dashboard camera for " << name.name();
      return {};
    }
    const glm::mat4 m =
        camera->Projection(eng::kReferenceSize.x / eng::kReferenceSize.y) * camera->View() * plate->worldMatrix();
    const auto at = [&](glm::vec2 c) {
      const glm::vec4 clip = m * glm::vec4(c, 0.0f, 1.0f);
      return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * eng::kReferenceSize;
    };
    const glm::vec2 a = at({-0.5f, -0.5f}), b = at({0.5f, 0.5f});
    return {glm::min(a, b), glm::max(a, b)};
  }

  eng::Engine engine;
  headless::HeadlessRunner runner;
  render::Renderer renderer;
  render::Viewport picture;
};

TEST_P(LayoutGlTest, TheTitleScreensReadAndTouchAtEverySize) {
  ASSERT_TRUE(engine.LoadScene(game::FirstScene()));
  runner.Advance(3.0);  // the intro torpedo, the console lit
  ASSERT_TRUE(Shown("PanelPrivacidad"));
  Check("title-privacy");
  Tap("btnVerPrivacidad");
  Check("title-terms");
  Tap("btnAtras");
  Tap("btnAceptar");
  runner.Advance(0.5);
  Check("title");
  Tap("btnControles");
  Check("title-controls");
  Tap("btnCerrarControles");
  // The best games, every place taken, the widest numbers first.
  for (int n = 1; n <= 10; ++n) {
    engine.settings().SetInt("SaveMejor" + std::to_string(n) + "Puntos", 99999999 - n);
    engine.settings().SetInt("SaveMejor" + std::to_string(n) + "Nivel", 99);
    engine.settings().SetInt("SaveMejor" + std::to_string(n) + "Fecha", 20261228);
  }
  Tap("btnMejores");
  Check("title-best");
  Tap("btnCerrarMejores");
  Tap("btnCerrar");
  Check("title-quit");
  Tap("btnSeguirJugando");
  Tap("btnAjustes");  // armed
  runner.Advance(0.5);
  Check("title-armed");
}

TEST_P(LayoutGlTest, TheGameScreensReadAndTouchAtEverySize) {
  ASSERT_TRUE(engine.LoadScene("juego"));
  runner.Advance(1.0);  // the banner has loaded; the controls card opens by itself
  const float strip = tablero::kFranjaAnuncio;
  ASSERT_TRUE(Shown("TarjetaControles"));
  Check("start-controls", strip);
  Tap("btnCerrarControles");
  Check("start", strip);
  // Through the advertising handshake, closing the interstitial it shows.
  Tap("btnPlayStart");
  runner.Advance(0.3);
  if (engine.guest().covering()) runner.Tap(picture.size() * 0.5f);
  Check("start-pressed", strip);  // the word under the lamp on what the press did
  Tap("btnPlayStart");
  runner.Advance(2.5);
  Check("countdown", strip);
  runner.Advance(4.0);
  ASSERT_EQ(GameManager::instancia->gameState, "PlayGame");
  // A ship in the sight: the read-out at its longest.
  CanvasGame::instancia->TargetDistancia({149.0f, 0.0f, 0.0f}, 1.25f, "Barco");
  CanvasGame::instancia->DistanciaTorpedo(12.34f);
  Check("play", strip);
  Tap("BtnAjustes");
  runner.Advance(1.0);
  Check("paused", strip);
  Tap("btnSalir");
  Check("paused-exit", strip);
  Tap("btnQuedarse");
  Tap("BtnAjustes");
  runner.Advance(2.0);
  DisplayPuntos::instancia->puntuacion = 1415;
  GameManager::instancia->GameOver();
  runner.Advance(3.0);
  Check("game-over", strip);  // the record's badge flies to its place
  runner.Advance(1.3);
  Check("game-over-results", strip);
  runner.Advance(1.7);
  ASSERT_TRUE(Shown("TarjetaMejores"));
  Check("game-over-best", strip);
  runner.PressBack();  // closes the best games
  runner.Frame();
  runner.PressBack();
  runner.Frame();
  ASSERT_TRUE(Shown("PreguntaSalida"));
  Check("game-over-quit", strip);
  Tap("btnSeguirJugando");
  // Continue: the lost level again, and won.
  Tap("btnAjustesGameOver");
  Tap("btnContinuaGameOver");
  runner.Advance(0.3);
  if (engine.guest().covering()) runner.Tap(picture.size() * 0.5f);
  Check("game-over-pressed", strip);
  Tap("btnContinuaGameOver");
  runner.Advance(7.0);
  ASSERT_EQ(GameManager::instancia->gameState, "PlayGame");
  GameController::instancia->RestaVarcos();  // the level's one ship sunk: the level is won
  for (int i = 0; i < 100 && !CanvasNexLevel::instancia->btnPlay->raycastTarget; ++i) runner.Advance(0.2);
  runner.Advance(2.0);
  Check("next-level", strip);
  Tap("btnPlayNext");
  runner.Advance(0.3);
  if (engine.guest().covering()) runner.Tap(picture.size() * 0.5f);
  Check("next-level-pressed", strip);
}

const Size kSizes[] = {{"640x360", {640, 360}, 2.0f},
                       {"844x390", {844, 390}, 3.0f},
                       {"915x412", {915, 412}, 2.625f},
                       {"1280x720", {1280, 720}, 1.0f}};
INSTANTIATE_TEST_SUITE_P(Sizes, LayoutGlTest, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<Size>& i) { return std::string("css") + i.param.name; });

}  // namespace
