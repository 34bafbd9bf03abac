/*
 * Checks the changes between the start, play, menu, next-level and game-over screens, and what
 * each shows, hides, plays or silences. Many effects come late: a menu or frame follows half a
 * second after its state, and the play view returns 1.5 s after play is entered. The tests
 * therefore look just before and just after those moments, and let a second change overtake a
 * pending one to see that the late step respects the newer state. Jugar comes first where the
 * settings button must work, because it is ignored until the clock counts.
 */
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Visual.h"
#include "flow/FlowFixture.h"
#include "screens/CanvasStartGame.h"
#include "words/Claves.h"
#include "words/Estados.h"
#include "words/Etiquetas.h"

namespace {

class GameManagerTest : public FlowFixture {
 protected:
  void SetUp() override { Load(); }

  // True when the clock and the three displays are all active, false when at least one is not. The
  // bullet counter is judged by its two drum renderers and its background, and these must agree
  // with that answer; a mismatch fails the test but the answer is still returned.
  bool InstrumentosVisibles() {
    eng::Object& balas = Obj("BalasCount");
    const bool r0 = balas.FindChild(nombres::dijito0Dijitos)->Get<eng::MeshRenderer>()->enabled;
    const bool r1 = balas.FindChild(nombres::dijito1DijitosN)->Get<eng::MeshRenderer>()->enabled;
    const bool fondo = balas.FindChild(nombres::ImgFondo)->activeSelf();
    const bool todos = Obj("Reloj").activeSelf() && Obj("DisplayBarco").activeSelf() &&
                       Obj("DisplayAvion").activeSelf() && Obj("DisplayPuntos").activeSelf();
    EXPECT_EQ(r0, todos);
    EXPECT_EQ(r1, todos);
    EXPECT_EQ(fondo, todos);
    return todos;
  }
  eng::Animator& Camara() { return *Obj("CamaraRig").Get<eng::Animator>(); }
  // The button's turn about z tells whether the menu is open: 318 degrees (-42) is closed, 42 is
  // open. SelecMenu acts on that angle and swings it to the other one.
  eng::Object& BtnAjustes() { return Obj("BtnAjustes"); }
};

TEST_F(GameManagerTest, SceneStartsOnTheStartScreenWithTheInstrumentsHidden) {
  EXPECT_EQ(gm().gameState, estados::StartGame);
  EXPECT_FALSE(InstrumentosVisibles());
  EXPECT_TRUE(Canvas("CanvasStartGame"));
  EXPECT_FALSE(Canvas("CanvasPlayGame"));
  EXPECT_FALSE(Canvas("CanvasGameOver"));
  EXPECT_FALSE(Canvas("CanvasNexLevel"));
  const auto& burbujas = *Obj("Burbujas").Get<eng::Particles>();
  EXPECT_FLOAT_EQ(burbujas.emissionRate, 10.0f);
  EXPECT_FLOAT_EQ(burbujas.startLifetime, 2.38f);
  EXPECT_EQ(Sonidos("metal_background"), 1);  // the menu sound
  EXPECT_FLOAT_EQ(BtnAjustes().localEuler().z, 318.0f);
}

// The level controller's creation step ran after the clock's: its new-game numbers stand.
TEST_F(GameManagerTest, CreationOrderLeavesTheNewGameNumbers) {
  EXPECT_EQ(gc().nivel, 0);
  EXPECT_EQ(gc().varcos, 1);
  EXPECT_EQ(gc().aviones, 0);
  EXPECT_EQ(gc().tiempo, "0035");
  // The clock holds its own copies of the new-game numbers, which must match the controller's; a
  // continued game takes them from there.
  EXPECT_EQ(reloj().barco, 1);
  EXPECT_EQ(reloj().avion, 0);
  EXPECT_EQ(reloj().tiempoCon, "0035");
  EXPECT_EQ(settings().GetInt(claves::SaveTimeCount), 35);
  EXPECT_TRUE(Logged("Continua6"));
  // The start screen had set its instance before and shows the numbers.
  ASSERT_NE(CanvasStartGame::instancia, nullptr);
  EXPECT_EQ(CanvasStartGame::instancia->infoTiempo->text, "0035");
  EXPECT_EQ(CanvasStartGame::instancia->infoBarcos->text, "1");
  EXPECT_EQ(CanvasStartGame::instancia->infoAviones->text, "0");
  EXPECT_EQ(CanvasStartGame::instancia->infoLevel->text, "0");
}

TEST_F(GameManagerTest, PlayViewReturnsOneAndAHalfSecondsAfterPlayIsEntered) {
  gm().PlayGame();
  EXPECT_EQ(gm().gameState, estados::PlayGame);
  EXPECT_TRUE(Logged("Continua3"));
  EXPECT_TRUE(Logged("Continua4"));
  EXPECT_TRUE(Logged("Continua5"));
  EXPECT_FLOAT_EQ(Obj("Burbujas").Get<eng::Particles>()->emissionRate, 0.0f);
  // Set by hand so that its clearing half a second into play can be seen.
  Camara().SetFlag("MenuOn", true);
  Advance(0.5);
  EXPECT_FALSE(Camara().flag("MenuOn"));
  // 0.5 + 0.98 = 1.48 s: play is the state already, but its canvas and instruments are still
  // hidden until 1.5 s.
  Advance(0.98);
  EXPECT_FALSE(Canvas("CanvasPlayGame"));
  EXPECT_FALSE(InstrumentosVisibles());
  Advance(0.02);
  EXPECT_TRUE(Canvas("CanvasPlayGame"));
  EXPECT_FALSE(Canvas("CanvasStartGame"));
  EXPECT_TRUE(InstrumentosVisibles());
  EXPECT_FALSE(Camara().enabled);
  EXPECT_TRUE(reloj().relojPara);
  EXPECT_GE(Sonidos("metal_background", eng::SoundEvent::Kind::Stop), 1);
}

TEST_F(GameManagerTest, NexGameIsRefusedAfterAGameOver) {
  gm().PlayGame();
  // Waits for the play view to be up, so that the instruments found hidden afterwards were hidden
  // by the game over.
  Advance(1.5);
  gm().GameOver();
  EXPECT_EQ(gm().gameState, estados::GameOver);
  EXPECT_FALSE(InstrumentosVisibles());
  EXPECT_TRUE(Canvas("CanvasGameOver"));
  gm().NexGame();
  EXPECT_EQ(gm().gameState, estados::GameOver);
  EXPECT_FALSE(Canvas("CanvasNexLevel"));
  // The frame's animation flag follows half a second after the state, and the refused NexGame must
  // not have disturbed it.
  Advance(0.5);
  EXPECT_TRUE(Obj("MarcoGameOver").Get<eng::Animator>()->flag("marcoGameOver"));
}

TEST_F(GameManagerTest, NexGameShowsItsFrameHalfASecondLater) {
  gm().PlayGame();
  Advance(1.5);
  gm().NexGame();
  EXPECT_TRUE(Canvas("CanvasNexLevel"));
  // The camera's animator, switched off by the play view, is on again at once, ahead of the frame.
  EXPECT_TRUE(Camara().enabled);
  EXPECT_TRUE(Camara().flag("MenuOn"));
  Advance(0.48);
  EXPECT_FALSE(Obj("MarcoNexLevel").Get<eng::Animator>()->flag("NexLevel"));
  Advance(0.02);
  EXPECT_TRUE(Obj("MarcoNexLevel").Get<eng::Animator>()->flag("NexLevel"));
  EXPECT_TRUE(InstrumentosVisibles());  // the aircraft and instruments stay; only the radar goes
}

TEST_F(GameManagerTest, SettingsButtonDoesNothingBeforeTheClockCounts) {
  gc().PlayGameInterticial();
  // Three seconds fall inside the countdown: play is already the state, so the refusal rests on
  // the clock not counting yet.
  Advance(3.0);
  gm().SelecMenu();
  EXPECT_EQ(gm().gameState, estados::PlayGame);
  EXPECT_FLOAT_EQ(BtnAjustes().localEuler().z, 318.0f);
}

TEST_F(GameManagerTest, SettingsMenuOpensHidesTheInstrumentsAndCloses) {
  Jugar();
  gm().SelecMenu();
  EXPECT_EQ(gm().gameState, estados::MenuGame);
  EXPECT_FLOAT_EQ(BtnAjustes().localEuler().z, 42.0f);
  EXPECT_TRUE(reloj().continuaInicio);
  Advance(0.5);
  EXPECT_TRUE(Obj("MenuOpciones").Get<eng::Animator>()->flag("Menu"));
  EXPECT_FALSE(InstrumentosVisibles());
  const float quieto = reloj().cronometro;
  Advance(2.0);
  EXPECT_FLOAT_EQ(reloj().cronometro, quieto);  // the clock stands while the menu is open
  gm().SelecMenu();
  EXPECT_EQ(gm().gameState, estados::PlayGame);
  EXPECT_FLOAT_EQ(BtnAjustes().localEuler().z, 318.0f);
  // Closing clears the menu's flag at once, but the instruments wait for the play view, 1.5 s
  // later.
  EXPECT_FALSE(Obj("MenuOpciones").Get<eng::Animator>()->flag("Menu"));
  Advance(1.5);
  EXPECT_TRUE(InstrumentosVisibles());
}

// Opened and closed within half a second: no menu is shown, only the menu sound plays, and the
// play view's return stops it.
TEST_F(GameManagerTest, MenuOpenedAndClosedQuickly) {
  Jugar();
  // Starting the level has already stopped the menu sound, so old entries would spoil the exact
  // counts below.
  engine.audio().ClearRecord();
  gm().SelecMenu();
  Advance(0.2);
  gm().SelecMenu();
  EXPECT_EQ(gm().gameState, estados::PlayGame);
  Advance(0.3);  // the menu's routine looks now and finds play
  EXPECT_FALSE(Obj("MenuOpciones").Get<eng::Animator>()->flag("Menu"));
  EXPECT_TRUE(InstrumentosVisibles());
  EXPECT_EQ(Sonidos("metal_background"), 1);
  EXPECT_EQ(Sonidos("slide"), 1);  // the transition sound on entering the menu
  // 0.2 + 0.3 + 1.2 = 1.7 s after opening, which is 1.5 s after closing: the play view returns and
  // stops the menu sound.
  Advance(1.2);
  EXPECT_EQ(Sonidos("metal_background", eng::SoundEvent::Kind::Stop), 1);
  EXPECT_FLOAT_EQ(BtnAjustes().localEuler().z, 318.0f);
  EXPECT_TRUE(InstrumentosVisibles());
}

TEST_F(GameManagerTest, SettingsButtonAtAnyOtherAngleDoesNothing) {
  Jugar();
  // A tenth of a degree off the open angle is enough for the press to be ignored.
  BtnAjustes().SetLocalEuler({0.0f, 0.0f, 41.9f});
  gm().SelecMenu();
  EXPECT_EQ(gm().gameState, estados::PlayGame);
}

// The time runs out less than 1.5 s after the menu was closed: the game-over screen stays up.
TEST_F(GameManagerTest, TimeOutShortlyAfterClosingTheMenuKeepsTheGameOverScreen) {
  Jugar();
  // One second is left. The menu closes at 0.2 s, so time runs out at about 1.2 s, before the play
  // view's return at 1.7 s.
  reloj().ActualizarTiempo("1");
  gm().SelecMenu();
  Advance(0.2);
  gm().SelecMenu();
  Advance(1.2);
  ASSERT_EQ(gm().gameState, estados::GameOver);
  // Reaches 1.8 s. The pending return must find the game over and leave its screen, hidden
  // instruments and camera alone.
  Advance(0.4);  // past the play view's return
  EXPECT_EQ(gm().gameState, estados::GameOver);
  EXPECT_TRUE(Canvas("CanvasGameOver"));
  EXPECT_FALSE(Canvas("CanvasPlayGame"));
  EXPECT_FALSE(InstrumentosVisibles());
  EXPECT_TRUE(Camara().enabled);
}

TEST_F(GameManagerTest, EffectsOffSilencesMenusAndAircraft) {
  settings().SetInt(claves::SaveFx, 1);
  eng::Object& avion = world().Create("AvionPrueba");
  avion.SetTag(etiquetas::Aviones);
  auto& motor = avion.Add<eng::AudioSource>();
  // Neither 0 nor 1, so silencing and restoring both show as a change: effects on sets full
  // volume, not the earlier 0.7.
  motor.volume = 0.7f;
  Jugar();
  engine.audio().ClearRecord();
  gm().SelecMenu();
  Advance(0.6);
  EXPECT_FLOAT_EQ(motor.volume, 0.0f);
  gm().SelecMenu();
  Advance(1.5);
  EXPECT_EQ(Sonidos("metal_background"), 0);
  EXPECT_EQ(Sonidos("slide"), 0);
  EXPECT_FLOAT_EQ(motor.volume, 0.0f);

  // The key is read again on later menu changes, so the aircraft is heard without reloading the
  // scene.
  settings().SetInt(claves::SaveFx, 0);
  gm().SelecMenu();
  Advance(0.6);
  gm().SelecMenu();
  Advance(1.5);
  EXPECT_FLOAT_EQ(motor.volume, 1.0f);
}

}  // namespace
