#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "instruments/DisplayPuntos.h"
#include "screens/CanvasGameOver.h"
#include "screens/Pantallas.h"

namespace {

constexpr size_t kHoles = 14;  // the screen's holes, as the scene lays them out

class GameOverScreen : public Pantallas {
 protected:
  CanvasGameOver& screen() { return *CanvasGameOver::instancia; }
  // A lost game: the level and score the screen compares with its records.
  void Results(int nivel, int puntos) {
    GameController::instancia->nivel = nivel;
    DisplayPuntos::instancia->puntuacion = puntos;
  }
  std::vector<eng::SoundEvent> Events(const std::string& clip) {
    std::vector<eng::SoundEvent> out;
    for (const auto& e : engine.audio().recorded())
      if (e.clip == clip) out.push_back(e);
    return out;
  }
  size_t HolesShown() {
    return static_cast<size_t>(
        std::count_if(screen().agujeros.begin(), screen().agujeros.end(), [](const auto& h) { return h->enabled; }));
  }
  eng::Micros now() const { return engine.clock().now; }
};

TEST_F(GameOverScreen, NoRecordBeatenStartsTheBurstAtOnce) {
  settings().SetInt("SaveNivel", 5);
  settings().SetInt("SaveRecord", 1000);
  Load();
  EXPECT_EQ(Text("RecorLevel").text, "5");
  EXPECT_EQ(Text("RecorPoints").text, "1000");
  ASSERT_EQ(screen().agujeros.size(), kHoles);
  Results(2, 500);
  engine.audio().ClearRecord();
  const eng::Micros t0 = now();
  screen().CompruebaRecords();
  EXPECT_TRUE(Logged("CompruebaRecors"));
  EXPECT_EQ(Text("PlayerLevel").text, "2");
  EXPECT_EQ(Text("PlayerPoints").text, "500");
  EXPECT_FALSE(screen().newLevel->enabled);
  EXPECT_FALSE(screen().newPoins->enabled);
  ASSERT_EQ(Events("gun_burst").size(), 1u);  // the opening shot
  EXPECT_EQ(Events("gun_burst")[0].at, t0);

  Advance(1.3 + 0.1 * kHoles + 0.1);
  const auto metal = Events("metal_background");
  ASSERT_EQ(metal.size(), 2u);
  EXPECT_EQ(metal[0].kind, eng::SoundEvent::Kind::Play);
  EXPECT_EQ(metal[0].at, t0 + eng::ToMicros(1.3));
  EXPECT_EQ(metal[1].kind, eng::SoundEvent::Kind::Stop);
  EXPECT_EQ(metal[1].at, t0 + eng::ToMicros(1.3 + 0.1 * kHoles));
  // Every hole fires one clip: a hit (0 to 3) shows the hole, a miss (7) leaves it hidden.
  const size_t misses = Events("water_splash_small").size();
  const size_t shots = Events("gunfire").size() + Events("bullet_impact").size() + Events("metal_hit").size();
  EXPECT_EQ(shots + misses, kHoles);
  EXPECT_EQ(HolesShown(), shots);
  EXPECT_EQ(Text("RecorLevel").text, "5");
  EXPECT_EQ(Text("RecorPoints").text, "1000");
  EXPECT_FALSE(Logged("LLegadoCartel"));

  screen().ResetAgujeros();
  EXPECT_EQ(HolesShown(), 0u);
  EXPECT_EQ(Text("PlayerLevel").text, "0");
  EXPECT_EQ(Text("PlayerPoints").text, "0");
}

TEST_F(GameOverScreen, BothRecordsSlideTheSignOnceThenRaiseTheLabelsAndFire) {
  settings().SetInt("SaveNivel", 1);
  settings().SetInt("SaveRecord", 100);
  Load();
  Results(3, 700);
  engine.audio().ClearRecord();
  const eng::Micros t0 = now();
  screen().CompruebaRecords();
  EXPECT_TRUE(screen().newLevel->enabled);
  EXPECT_TRUE(screen().newPoins->enabled);
  EXPECT_EQ(Text("TexNewLevel").text, "3");
  EXPECT_EQ(Text("TexNewPoins").text, "700");
  EXPECT_TRUE(Events("gun_burst").empty());

  Advance(1.98);
  EXPECT_FALSE(screen().moverTextoOn);
  Advance(0.04);
  EXPECT_TRUE(screen().moverTextoOn);
  EXPECT_FALSE(Events("slide").empty());
  const glm::vec3 start = Obj("CartelNew").position();
  while (!Logged("LLegadoCartel") && now() - t0 < eng::ToMicros(10.0)) runner.Frame();
  ASSERT_TRUE(Logged("LLegadoCartel"));
  // 0.02 world units a second over the laid-out distance: the slide takes a second or two.
  const double slide = eng::ToSeconds(now() - t0) - 2.0;
  EXPECT_GT(slide, 1.0);
  EXPECT_LT(slide, 3.0);
  // `start` is taken one 0.02 s frame into the slide, and the last frame may be part-used: the slide
  // lasts what the rest of the way takes at 0.02 units a second, plus 0.02 to 0.04 s.
  const double rest = glm::length(Obj("TargetCartel").position() - start) / 0.02;
  EXPECT_NEAR(slide - rest, 0.03, 0.011);

  EXPECT_EQ(engine.log().Count("LLegadoCartel"), 1);
  EXPECT_EQ(Text("RecorLevel").text, "3");
  EXPECT_EQ(Text("RecorPoints").text, "700");
  EXPECT_EQ(Text("TexNewLevel").text, "");
  EXPECT_EQ(Text("TexNewPoins").text, "");
  EXPECT_FALSE(screen().newLevel->enabled);
  EXPECT_FALSE(screen().newPoins->enabled);
  EXPECT_EQ(Obj("CartelNew").localPosition(), glm::vec3(148.6f, -61.0f, 0.0f));
  EXPECT_FALSE(Obj("CartelNew").Get<eng::AudioSource>()->playing());
  Advance(3.0);
  EXPECT_EQ(Events("gun_burst").size(), 1u);  // one burst for both records

  // Later game, same scene: the level badge only beyond the level just celebrated.
  Results(3, 800);
  screen().CompruebaRecords();
  EXPECT_FALSE(screen().newLevel->enabled);
  EXPECT_TRUE(screen().newPoins->enabled);
}

TEST_F(GameOverScreen, EffectsOffLeavesOnlyTheMetalAndHolesUnturned) {
  settings().SetInt("SaveFx", 1);
  Load();
  for (auto& h : screen().agujeros) h->object().SetLocalEuler({0.0f, 0.0f, 7.0f});
  engine.audio().ClearRecord();
  Results(0, 0);
  screen().CompruebaRecords();
  Advance(1.3 + 0.1 * kHoles + 0.1);
  ASSERT_EQ(engine.audio().recorded().size(), 2u);
  EXPECT_EQ(Events("metal_background").size(), 2u);
  EXPECT_GT(HolesShown(), 0u);  // seed 1: some hits
  for (auto& h : screen().agujeros) EXPECT_EQ(h->object().localEuler().z, 7.0f);
}

TEST_F(GameOverScreen, WithoutHolesTheBurstIsTheShotAndAnInstantOfMetal) {
  Load();
  screen().agujeros.clear();
  engine.audio().ClearRecord();
  Results(0, 0);
  const eng::Micros t0 = now();
  screen().CompruebaRecords();
  Advance(1.5);
  EXPECT_EQ(Events("gun_burst").size(), 1u);
  const auto metal = Events("metal_background");
  ASSERT_EQ(metal.size(), 2u);
  EXPECT_EQ(metal[0].at, t0 + eng::ToMicros(1.3));
  EXPECT_EQ(metal[1].kind, eng::SoundEvent::Kind::Stop);
  EXPECT_EQ(metal[1].at, metal[0].at);
}

TEST_F(GameOverScreen, ContinueGoesThroughTheHandshakeAndKeepsTheScore) {
  Load();
  GameManager::instancia->GameOver();
  GameController::instancia->nivel = 2;
  DisplayPuntos::instancia->puntuacion = 650;
  Click("btnPlayGameOver");  // Play, armed at first, returns to the start screen without the handshake
  ASSERT_EQ(Estado(), estados::StartGame);
  EXPECT_EQ(Publicidad(), 0);
  GameManager::instancia->GameOver();

  Click("btnAjustesGameOver");  // Continue armed, Play red
  EXPECT_EQ(Z("btnAjustesGameOver"), 42.0f);
  Click("btnPlayGameOver");  // a red Play lamp does nothing
  EXPECT_EQ(Estado(), estados::GameOver);

  Advance(0.6);  // the frame slides onto the screen, where a finger reaches its buttons
  Tap("btnContinuaGameOver");
  EXPECT_EQ(Publicidad(), 2);
  EXPECT_EQ(Estado(), estados::GameOver);
  Tap("btnContinuaGameOver");
  EXPECT_EQ(Estado(), estados::PlayGame);
  EXPECT_TRUE(Logged("0: 2"));
  EXPECT_EQ(GameController::instancia->nivel, 2);
  EXPECT_EQ(DisplayPuntos::instancia->puntuacion, 650);
  EXPECT_EQ(DisplayPuntos::instancia->prePuntuacion, 650);
  EXPECT_FALSE(screen().btnPlay->raycastTarget);
  EXPECT_FALSE(screen().btnContinua->raycastTarget);
}

// On the continue path the screen writes 3 at once and the level controller writes 3 again 2 s
// later: the ad director resets and reloads twice. No start control can be pressed in between
// (the lamps ignore touches, the other screens are hidden), so no pending request is overwritten.
TEST_F(GameOverScreen, ContinueResetsTheHandshakeTwiceWithTheLampsLocked) {
  Load();
  GameManager::instancia->GameOver();
  Advance(0.6);  // the game over's own reload fails here, and the frame slides onto the screen
  Click("btnAjustesGameOver");
  SetPublicidad(2);
  engine.log().Clear();
  Click("btnContinuaGameOver");
  ASSERT_EQ(Estado(), estados::PlayGame);
  EXPECT_EQ(Publicidad(), 3);
  runner.Frame();
  EXPECT_EQ(Publicidad(), 0);
  Tap("btnContinuaGameOver");  // the canvas is still shown for 1.5 s, but the lamp takes no touch
  Tap("btnPlayGameOver");
  EXPECT_EQ(Publicidad(), 0);
  EXPECT_EQ(Estado(), estados::PlayGame);
  Advance(2.1);
  EXPECT_EQ(Publicidad(), 0);
  EXPECT_EQ(engine.log().Count("HandleInterstitialFailedToLoad event received with message: No fill"), 2);
  EXPECT_EQ(engine.log().Count("Continua2"), 1);
}

}  // namespace
