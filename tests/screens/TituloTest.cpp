#include <gtest/gtest.h>

#include <cmath>

#include "engine/Animation.h"
#include "game/Game.h"
#include "screens/MarMueveInicio.h"
#include "screens/OndaInicio.h"
#include "screens/Pantallas.h"

namespace {

class TitleScene : public Pantallas {
 protected:
  TitleScene() : Pantallas("titulo") {}
  // Skips objects that are gone but still listed, and returns null when none is left, so a test
  // can assert that something was removed and not just hidden.
  eng::Object* Live(const std::string& name) {
    for (const auto& o : world().objects())
      if (!o->gone() && o->name() == name) return o.get();
    return nullptr;
  }
  bool Flag(const std::string& animObject, const std::string& flag) {
    return Obj(animObject).Get<eng::Animator>()->flag(flag);
  }
};

TEST_F(TitleScene, FirstStartAsksForConsentAndHidesTheExitButton) {
  Load();
  EXPECT_TRUE(Obj("PanelPrivacidad").activeSelf());
  EXPECT_FALSE(Obj("PaginaPrivacidad").activeSelf());
  EXPECT_FALSE(Obj("btnExit").activeSelf());

  // The panel and the page swap: opening one hides the other, and going back restores the panel
  // with consent still not given.
  Tap("btnVerPrivacidad");
  EXPECT_FALSE(Obj("PanelPrivacidad").activeSelf());
  EXPECT_TRUE(Obj("PaginaPrivacidad").activeSelf());
  const std::string& terms = Text("TextoTerminos").text;
  for (const char* part : {"on this device", "advertising identifier", "How to reset", "delete the settings file"})
    EXPECT_NE(terms.find(part), std::string::npos) << part;
  Tap("btnAtras");
  EXPECT_TRUE(Obj("PanelPrivacidad").activeSelf());
  EXPECT_FALSE(Obj("PaginaPrivacidad").activeSelf());

  Tap("btnAceptar");
  EXPECT_EQ(settings().GetInt("privacidad"), 1);
  // Accepting removes the canvas and its panel altogether, where reading the terms only hid the
  // panel.
  EXPECT_EQ(Live("CanvasPrivacidad"), nullptr);
  EXPECT_EQ(Live("PanelPrivacidad"), nullptr);
}

TEST_F(TitleScene, LaunchNeedsTheDialAt128AndEntersTheGame) {
  Load();
  Tap("btnAceptar");
  EXPECT_EQ(Z("btnAjustes"), 48.0f);
  // The dial rests at 48, so this launch is refused: the scene stays and BtnExit is not written.
  Tap("btnLanzar");
  EXPECT_EQ(world().sceneName(), "titulo");
  EXPECT_EQ(settings().GetInt("BtnExit"), 0);

  Tap("btnAjustes");
  EXPECT_EQ(Z("btnAjustes"), 128.0f);
  Tap("btnAjustes");
  EXPECT_EQ(Z("btnAjustes"), 48.0f);  // two presses: back where it started
  Tap("btnAjustes");
  Tap("btnLanzar");  // at any time, torpedo or not
  EXPECT_EQ(world().sceneName(), "juego");
  // BtnExit is saved by the successful launch, and it is what makes the exit button show on the
  // next load of the title.
  EXPECT_EQ(settings().GetInt("BtnExit"), 1);
  runner.Frame();  // the game scene's creation steps
  ASSERT_NE(GameManager::instancia, nullptr);
  EXPECT_EQ(Estado(), estados::StartGame);

  // Later starts: the exit button is shown and the accepted terms are not asked again.
  Load();
  EXPECT_TRUE(Obj("btnExit").activeSelf());
  EXPECT_EQ(Live("CanvasPrivacidad"), nullptr);
  // The exit button leads into the game scene, and here it does so without the dial being turned
  // first.
  Tap("btnExit");
  EXPECT_EQ(world().sceneName(), "juego");
}

TEST_F(TitleScene, LaunchIsNotTiedToTheConsent) {
  Load();
  // The panel is still open, so the launch below happens with the consent unanswered.
  ASSERT_TRUE(Obj("PanelPrivacidad").activeSelf());
  Tap("btnAjustes");
  Tap("btnLanzar");
  EXPECT_EQ(world().sceneName(), "juego");
  EXPECT_EQ(settings().GetInt("privacidad"), 0);  // asked again on the next start
}

TEST_F(TitleScene, DialClicksWithEffectsOnAndOtherAnglesOnlyClick) {
  Load();
  engine.audio().ClearRecord();
  // 90 is neither of the dial's two stops, 48 and 128, so a press has nowhere to turn it, yet the
  // click still sounds.
  Obj("btnAjustes").SetLocalEuler({0.0f, 0.0f, 90.0f});
  Click("btnAjustes");
  EXPECT_EQ(Z("btnAjustes"), 90.0f);
  EXPECT_EQ(Plays("switch_click"), 1);
  // Calling the launch directly at 90 shows that the angle itself is checked, not just whether the
  // dial was pressed.
  OndaInicio::instancia->CargarEscena();
  runner.Frame();
  EXPECT_EQ(world().sceneName(), "titulo");
}

TEST_F(TitleScene, EffectsOffSilencesDialTorpedoAndExplosion) {
  settings().SetInt("SaveFx", 1);
  Load();
  Tap("btnAjustes");
  // Launch at 3 s plus a run of at most about 6.2 s ends before 12 s, so the whole intro has
  // played by then.
  Advance(12.0);
  ASSERT_EQ(Live("TorpedoInicio(Clone)"), nullptr);
  EXPECT_TRUE(Flag("Consola", "tableroOn"));  // it did go off
  EXPECT_TRUE(engine.audio().recorded().empty());
}

// From a random start 2 to 6 ahead and up to 3 aside, at 1 unit a second toward the viewer: the
// explosion comes when its Z passes 0.5, between 1.5 s and about 6.1 s after the launch.
TEST_F(TitleScene, IntroTorpedoStartsInItsBandAndExplodesOnTime) {
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    engine.random().Seed(seed);
    Load();
    const eng::Micros load = engine.clock().now;
    // Stops one frame short of the launch, so the next frame must be the one that creates the
    // torpedo.
    Advance(3.0 - 0.02);
    ASSERT_EQ(Live("TorpedoInicio(Clone)"), nullptr);
    runner.Frame();  // 3 s: launched
    eng::Object* t = Live("TorpedoInicio(Clone)");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(engine.clock().now - load, eng::ToMicros(3.0));
    runner.Frame();  // placed itself, then took its first step
    // Undoes the first step, 1 unit a second for 0.02 s, to recover the place where the torpedo
    // started.
    const glm::vec3 p0 = t->position() - t->forward() * 0.02f;
    EXPECT_GE(p0.x, -3.0f);
    EXPECT_LE(p0.x, 3.0f);
    EXPECT_GE(p0.z, 2.0f);
    EXPECT_LE(p0.z, 6.0f);
    EXPECT_NEAR(p0.y, 0.0f, 1e-6f);
    EXPECT_EQ(t->localEuler().x, 0.0f);
    EXPECT_EQ(t->localEuler().z, 0.0f);
    EXPECT_LT(glm::length(glm::normalize(-p0) - t->forward()), 1e-4f);  // heading for the origin
    EXPECT_TRUE(Flag("LuzAlerta", "luzAlerta"));

    // Z shrinks at p0.z / length(p0) units a second, because the path slants toward the origin. A
    // start at (3, 0, 4) has length 5, so it needs 3.5 x 5 / 4 = 4.375 s to reach 0.5.
    const double expected = (p0.z - 0.5) * glm::length(p0) / p0.z;  // seconds of running
    while (Live("TorpedoInicio(Clone)") && engine.clock().now - load < eng::ToMicros(12.0)) runner.Frame();
    const double ran = eng::ToSeconds(engine.clock().now - load) - 3.0;
    // Accepts an explosion from right on time to two frames late, since the crossing is only
    // noticed on a whole frame.
    EXPECT_NEAR(ran, expected + 0.02, 0.021);
    EXPECT_GE(ran, 1.5);
    EXPECT_LE(ran, 6.2);
    EXPECT_NE(Live("ExplosionInicio(Clone)"), nullptr);
    EXPECT_FALSE(Flag("LuzAlerta", "luzAlerta"));
    EXPECT_TRUE(Flag("Consola", "tableroOn"));
    EXPECT_FALSE(Obj("TextoAlerta").activeSelf());
    // The explosion lasts 3 s: still there after 2.96 s, gone after 3.02 s.
    Advance(2.96);
    EXPECT_NE(Live("ExplosionInicio(Clone)"), nullptr);
    Advance(0.06);
    EXPECT_EQ(Live("ExplosionInicio(Clone)"), nullptr);
  }
  // With effects on: the torpedo runs with its sound, the explosion and the console's radar sound.
  EXPECT_GT(Plays("torpedo_run"), 0);
  // Any of the three clips counts as the explosion's sound, so the check doesn't depend on which
  // one was played.
  EXPECT_GT(Plays("explosion") + Plays("big_explosion") + Plays("splash"), 0);
  EXPECT_GT(Plays("radar_ping"), 0);
}

TEST_F(TitleScene, SeaScrollsWithTimeSinceStart) {
  Load();
  Advance(37.3);
  const auto& sea = *Obj("MarInicio").Get<MarMueveInicio>()->oceano;
  // The sea moves 0.005 of its texture a second and wraps at 1, so 37.3 s gives 0.1865 and a full
  // turn takes 200 s.
  const float f = static_cast<float>(std::fmod(engine.clock().sinceStart() * 0.005, 1.0));
  EXPECT_NEAR(sea.offset("_MainTex").y, f, 1e-6f);
  // Both maps must share one offset, or the relief would slide across the picture.
  EXPECT_EQ(sea.offset("_BumpMap"), sea.offset("_MainTex"));
  EXPECT_EQ(sea.offset("_MainTex").x, 0.0f);
}

// The console says what to do: turn the dial to ARMED, then LAUNCH. LAUNCH at SAFE says why
// nothing happened, with a knock, and the line comes back once the dial is armed or in a while.
TEST_F(TitleScene, TheConsoleSaysWhatToDoAndWhyLaunchWaits) {
  Load();
  Tap("btnAceptar");
  const eng::UiText& guia = Text("TextoGuia");
  EXPECT_EQ(guia.text, "TURN THE DIAL TO ARMED, THEN PRESS LAUNCH");
  EXPECT_TRUE(Obj("TextoGuia").active());
  const int knocks = Plays("metal_hit");
  Tap("btnLanzar");
  EXPECT_EQ(world().sceneName(), "titulo");
  EXPECT_EQ(guia.text, "THE DIAL READS SAFE: TURN IT TO ARMED FIRST");
  EXPECT_EQ(Plays("metal_hit"), knocks + 1);
  Advance(3.5);
  EXPECT_EQ(guia.text, "TURN THE DIAL TO ARMED, THEN PRESS LAUNCH");
  Tap("btnLanzar");
  Tap("btnAjustes");
  EXPECT_EQ(guia.text, "ARMED: PRESS LAUNCH");
  Tap("btnAjustes");
  EXPECT_EQ(guia.text, "TURN THE DIAL TO ARMED, THEN PRESS LAUNCH") << "turned back: the refusal is over";
}

TEST_F(TitleScene, OnceTheGameWasEnteredTheLineOffersPlayToo) {
  settings().SetInt("BtnExit", 1);
  settings().SetInt("privacidad", 1);
  Load();
  runner.Frame();
  EXPECT_EQ(Text("TextoGuia").text, "PRESS PLAY, OR TURN THE DIAL TO ARMED AND PRESS LAUNCH");
}

// The console's BEST GAMES button shows the table as the store holds it, what can be read of it.
TEST_F(TitleScene, BestGamesShowsTheStoredTable) {
  settings().SetInt("privacidad", 1);
  settings().SetInt("SaveMejor1Puntos", 300);
  settings().SetInt("SaveMejor1Nivel", 1);
  settings().SetInt("SaveMejor1Fecha", 20260101);
  settings().SetInt("SaveMejor2Puntos", 4500);
  settings().SetInt("SaveMejor2Nivel", 6);
  settings().SetInt("SaveMejor2Fecha", 20260301);
  settings().SetInt("SaveMejor3Nivel", 9);  // a place without its score: no game
  Load();
  EXPECT_FALSE(Obj("TarjetaMejores").activeSelf());
  Tap("btnMejores");
  ASSERT_TRUE(Obj("TarjetaMejores").activeSelf());
  EXPECT_EQ(Text("MejorLugar1").text, "1.");
  EXPECT_EQ(Text("MejorPuntos1").text, "4500");
  EXPECT_EQ(Text("MejorNivel1").text, "6");
  EXPECT_EQ(Text("MejorFecha1").text, "2026-03-01");
  EXPECT_EQ(Text("MejorPuntos2").text, "300");
  EXPECT_EQ(Text("MejorPuntos3").text, "");
  EXPECT_FALSE(Text("MejoresVacia").enabled);
  runner.PressBack();
  runner.Frame();
  EXPECT_FALSE(Obj("TarjetaMejores").activeSelf()) << "back closes it first";
  EXPECT_FALSE(Obj("PreguntaSalida").active());
}

TEST_F(TitleScene, AnEmptyTableSaysHowAGameEntersIt) {
  Load();
  Tap("btnAceptar");
  Tap("btnMejores");
  EXPECT_TRUE(Text("MejoresVacia").enabled);
  EXPECT_EQ(Text("MejorPuntos1").text, "");
  Tap("btnCerrarMejores");
  EXPECT_FALSE(Obj("TarjetaMejores").activeSelf());
}

// Leaving asks first. Back shows the question, and back again (or STAY) takes it away; the X asks
// the same; only QUIT quits.
TEST_F(TitleScene, BackAsksBeforeLeavingAndBackAgainStays) {
  Load();
  Tap("btnAceptar");
  runner.PressBack();
  runner.Frame();
  EXPECT_FALSE(engine.quitRequested());
  EXPECT_TRUE(Obj("PreguntaSalida").active());
  runner.PressBack();
  runner.Frame();
  EXPECT_FALSE(Obj("PreguntaSalida").active());
  runner.PressBack();
  runner.Frame();
  Tap("btnSeguirJugando");
  EXPECT_FALSE(Obj("PreguntaSalida").active());
  EXPECT_FALSE(engine.quitRequested());
  runner.PressBack();
  runner.Frame();
  Tap("btnSalirDelJuego");
  EXPECT_TRUE(engine.quitRequested());
}

// The version a front end hands in shows small on the title console, whole and on the screen;
// a game handed none shows no label.
TEST_F(TitleScene, ShowsTheVersionTheFrontEndHandsIn) {
  Load();
  EXPECT_THROW(Obj("TextoVersion"), std::runtime_error);

  eng::Engine versioned;
  headless::HeadlessRunner frames(versioned, 0.02);
  game::Register(versioned.scenes(), {.version = "9.8.7 (0123abc-modified)"});
  ASSERT_TRUE(versioned.LoadScene("titulo"));
  frames.Frame();
  const eng::Object* label = versioned.world().Find("TextoVersion");
  ASSERT_NE(label, nullptr);
  const eng::UiText* text = label->Get<eng::UiText>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "9.8.7 (0123abc-modified)");
  EXPECT_LT(text->fontSize, versioned.world().Find("TituloJuego")->Get<eng::UiText>()->fontSize / 3);
  glm::vec2 centre, extent;
  ASSERT_TRUE(label->Get<eng::RectBox>()->CanvasRect(centre, extent));
  EXPECT_GE(centre.x - extent.x / 2, 0.0f);
  EXPECT_LE(centre.x + extent.x / 2, eng::kReferenceSize.x);
  EXPECT_GE(centre.y - extent.y / 2, 0.0f);
  EXPECT_LE(centre.y + extent.y / 2, eng::kReferenceSize.y);
}

TEST_F(TitleScene, TheCloseButtonAsksToo) {
  Load();
  Tap("btnAceptar");
  Tap("btnCerrar");
  EXPECT_FALSE(engine.quitRequested());
  ASSERT_TRUE(Obj("PreguntaSalida").active());
  runner.TapObject(Obj("btnAjustes"));
  EXPECT_EQ(Z("btnAjustes"), 48.0f) << "nothing under the question is in reach";
  Tap("btnSeguirJugando");
  EXPECT_FALSE(engine.quitRequested());
  Tap("btnCerrar");
  Tap("btnSalirDelJuego");
  EXPECT_TRUE(engine.quitRequested());
}

// Back first closes what is open: the terms page returns to the consent panel, the controls card
// closes; only then does it ask.
TEST_F(TitleScene, BackClosesTheTermsPageAndTheCardFirst) {
  Load();
  Tap("btnVerPrivacidad");
  runner.PressBack();
  runner.Frame();
  EXPECT_TRUE(Obj("PanelPrivacidad").activeSelf());
  EXPECT_FALSE(Obj("PaginaPrivacidad").activeSelf());
  Tap("btnAceptar");
  Tap("btnControles");
  ASSERT_TRUE(Obj("TarjetaControles").activeSelf());
  runner.PressBack();
  runner.Frame();
  EXPECT_FALSE(Obj("TarjetaControles").activeSelf());
  EXPECT_FALSE(Obj("PreguntaSalida").active());
  EXPECT_FALSE(engine.quitRequested());
}

using GameSceneBack = Pantallas;

// On the start panel, back returns to the title console; the program goes on.
TEST_F(GameSceneBack, BackOnTheStartPanelReturnsToTheTitle) {
  settings().SetInt("VistaTarjeta", 1);
  Load();
  runner.Frame();
  ASSERT_EQ(Estado(), estados::StartGame);
  runner.PressBack();
  runner.Frame();
  runner.Frame();
  EXPECT_EQ(world().sceneName(), "titulo");
  EXPECT_FALSE(engine.quitRequested());
}

// In play, back pauses (the settings), and back again plays on; after a game over it asks.
TEST_F(GameSceneBack, BackPausesInPlayAndAsksAfterAGameOver) {
  settings().SetInt("VistaTarjeta", 1);
  Load();
  GameController::instancia->PlayInfo();
  GameController::instancia->PlayGameInterticial();
  Advance(6.0);
  ASSERT_EQ(Estado(), estados::PlayGame);
  runner.PressBack();
  runner.Frame();
  EXPECT_EQ(Estado(), estados::MenuGame);
  runner.PressBack();
  runner.Frame();
  EXPECT_EQ(Estado(), estados::PlayGame);
  Advance(40.0);
  ASSERT_EQ(Estado(), estados::GameOver);
  runner.PressBack();
  runner.Frame();
  EXPECT_TRUE(Obj("PreguntaSalida").active());
  EXPECT_FALSE(engine.quitRequested());
  Tap("btnSalirDelJuego");
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
