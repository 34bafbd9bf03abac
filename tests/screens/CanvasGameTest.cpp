/*
 * Drives the in-game panel of a loaded scene through clicks and direct calls, then checks switch
 * angles, lamps, stored settings, listener volume and read-out texts. Settings go in before
 * Load(), which turns the switches to match them, and a click turns a switch and stores its new
 * value. A sound switch stands at 42 when on (stored 0) and at 318 when off (stored 1). The mode
 * selector runs the other way: 318 is the joystick (stored 0), 42 the other mode (stored 1).
 */
#include <gtest/gtest.h>

#include "screens/CanvasGame.h"
#include "screens/Pantallas.h"

namespace {

using InGamePanel = Pantallas;

TEST_F(InGamePanel, FirstRunIsJoystickModeWithEverySoundOn) {
  Load();
  EXPECT_EQ(Z("btnSelector"), 318.0f);
  EXPECT_TRUE(Obj("Joystick").activeSelf());
  for (const char* sw : {"btnFx", "btnMusic", "btnAudio"}) EXPECT_EQ(Z(sw), 42.0f) << sw;
  EXPECT_EQ(engine.audio().listenerVolume(), 1.0f);
  const CanvasGame& panel = *CanvasGame::instancia;
  // Sprite 3 marks the lamp of the mode in use and sprite 2 the other lamp, so a mode change has
  // to swap both.
  EXPECT_EQ(panel.luzJoystick->sprite, panel.interructor[3]);
  EXPECT_EQ(panel.luzGiro->sprite, panel.interructor[2]);
  EXPECT_FALSE(Obj("ParRayo").activeSelf());
}

TEST_F(InGamePanel, AllAudioOffSilencesAtOnceAndIsRestoredOnTheNextLoad) {
  Load();
  Click("btnAudio");
  EXPECT_EQ(settings().GetInt("SaveAudio"), 1);
  EXPECT_EQ(Z("btnAudio"), 318.0f);
  EXPECT_EQ(engine.audio().listenerVolume(), 0.0f);

  engine.audio().SetListenerVolume(1.0f);  // whatever the volume was, the load restores the switch
  // With the volume forced to 1 beforehand, the 0 expected below cannot be left over from the
  // click.
  Load();
  EXPECT_EQ(Z("btnAudio"), 318.0f);
  EXPECT_EQ(engine.audio().listenerVolume(), 0.0f);
  Click("btnAudio");
  EXPECT_EQ(settings().GetInt("SaveAudio"), 0);
  EXPECT_EQ(engine.audio().listenerVolume(), 1.0f);
}

// Each switch writes its own key, 1 when turned off and 0 when turned back on.
TEST_F(InGamePanel, EachSwitchStoresItsOwnKey) {
  struct Caso {
    const char* sw;
    const char* clave;
  };
  Load();
  for (const Caso c : {Caso{"btnFx", "SaveFx"}, Caso{"btnMusic", "SaveMusic"}}) {
    Click(c.sw);
    EXPECT_EQ(settings().GetInt(c.clave), 1) << c.sw;
    EXPECT_EQ(Z(c.sw), 318.0f) << c.sw;
    EXPECT_EQ(engine.audio().listenerVolume(), 1.0f) << c.sw;  // only the all-audio switch acts on it
    Click(c.sw);
    EXPECT_EQ(settings().GetInt(c.clave), 0) << c.sw;
    EXPECT_EQ(Z(c.sw), 42.0f) << c.sw;
  }
}

TEST_F(InGamePanel, SwitchesIgnoreOtherValuesAndAngles) {
  Load();
  // The whole store is compared at the end, so a stray write under any key fails the test.
  const auto before = settings().values();
  CanvasGame::instancia->MenuAudio(3);
  CanvasGame::instancia->MenuAudio(-1);
  // One degree off the on position matches neither 42 nor 318, so the click must neither turn the
  // switch nor store anything.
  Obj("btnFx").SetLocalEuler({0.0f, 0.0f, 41.0f});
  Click("btnFx");
  EXPECT_EQ(Z("btnFx"), 41.0f);
  EXPECT_EQ(settings().values(), before);
  for (const char* sw : {"btnMusic", "btnAudio"}) EXPECT_EQ(Z(sw), 42.0f);
}

TEST_F(InGamePanel, StoredSettingsSetTheSwitchesAtLoad) {
  settings().SetInt("SaveControl", 1);
  settings().SetInt("SaveFx", 1);
  settings().SetInt("SaveMusic", 1);
  Load();
  EXPECT_EQ(Z("btnSelector"), 42.0f);
  EXPECT_FALSE(Obj("Joystick").activeSelf());
  EXPECT_EQ(Z("btnFx"), 318.0f);
  EXPECT_EQ(Z("btnMusic"), 318.0f);
  EXPECT_EQ(Z("btnAudio"), 42.0f);
  const CanvasGame& panel = *CanvasGame::instancia;
  EXPECT_EQ(panel.luzGiro->sprite, panel.interructor[3]);
  EXPECT_EQ(panel.luzJoystick->sprite, panel.interructor[2]);
}

TEST_F(InGamePanel, ControlModeTogglesAndComesBack) {
  Load();
  Click("btnSelector");
  EXPECT_EQ(settings().GetInt("SaveControl"), 1);
  EXPECT_EQ(Z("btnSelector"), 42.0f);
  EXPECT_FALSE(Obj("Joystick").activeSelf());
  Click("btnSelector");
  EXPECT_EQ(settings().GetInt("SaveControl"), 0);
  EXPECT_EQ(Z("btnSelector"), 318.0f);
  EXPECT_TRUE(Obj("Joystick").activeSelf());
  const CanvasGame& panel = *CanvasGame::instancia;
  EXPECT_EQ(panel.luzJoystick->sprite, panel.interructor[3]);
}

TEST_F(InGamePanel, ReadOutsShowDistanceSpeedAndTorpedo) {
  Load();
  CanvasGame& panel = *CanvasGame::instancia;
  // Distance is ten times the vector's length without decimals, 12.34 giving 123; speed is also
  // times ten but keeps one decimal, 1.5 giving 15.0.
  panel.TargetDistancia({0.0f, 0.0f, 12.34f}, 1.5f, "BarcoA(Clone)");
  EXPECT_EQ(Text("TargeDistance").text, "Target Distance        123 Mi  15.0 Nu");
  EXPECT_EQ(panel.varcoTarget, "BarcoA(Clone)");
  // Both axes count: the length of (3, 0, 4) is 5, where z alone would read 40.
  panel.TargetDistancia({3.0f, 0.0f, 4.0f}, 0.25f, "B");  // 50 units, speed 2.5
  EXPECT_EQ(Text("TargeDistance").text, "Target Distance        50 Mi  2.5 Nu");
  panel.DistanciaTorpedo(2.5f);
  EXPECT_EQ(Text("DisanciaTorpedo").text, "25.0");
  // Zero has its own text, not the 0.0 that the one-decimal form would give.
  panel.DistanciaTorpedo(0.0f);
  EXPECT_EQ(Text("DisanciaTorpedo").text, "000");
}

TEST_F(InGamePanel, SparksFollowTheModeSwitchAndExitResetsTheSettingsButton) {
  Load();
  CanvasGame::instancia->ParticulaRayoOn();
  EXPECT_TRUE(Obj("ParRayo").activeSelf());
  CanvasGame::instancia->ParticulaRayoOff();
  EXPECT_FALSE(Obj("ParRayo").activeSelf());

  // Turned away from 318 first, so the angle checked below can only come from the exit call.
  GameManager::instancia->btnAjustes->SetLocalEuler({0.0f, 0.0f, 42.0f});
  const std::string estado = Estado();
  CanvasGame::instancia->SalirDelJuego();
  EXPECT_EQ(GameManager::instancia->btnAjustes->localEuler().z, 318.0f);
  EXPECT_EQ(Estado(), estado);
}

}  // namespace
