/*
 * Drives the level controller of the loaded scene through the life of a level: the gate before
 * play, the countdown, the arming of clock and spawner, the counting off of targets, and the ways
 * back into a saved or lost game. The tests call its methods directly, move time on with Advance
 * or runner.FramesUntil, and read the result where it lands: game state, stored settings, log,
 * clock drums and recorded sounds. Levels that must end are first started with Jugar, which leaves
 * the clock counting; the counters are then overwritten to stand a few losses from the end.
 */
#include <gtest/gtest.h>

#include "engine/Ui.h"
#include "flow/FlowFixture.h"
#include "words/Claves.h"
#include "words/Estados.h"

namespace {

class GameControllerTest : public FlowFixture {
 protected:
  void SetUp() override { Load(); }
  eng::UiText& Cuenta() { return *Obj("TexInicio").Get<eng::UiText>(); }
  eng::Animator& CuentaAnim() { return *Obj("TexInicio").Get<eng::Animator>(); }
};

// The advertising gate: only 0 and 2 act.
TEST_F(GameControllerTest, HandshakeGate) {
  struct Caso {
    int publicidad;
    int despues;
    bool juega;
  };
  // A stored 0 becomes 1 without entering play; 1 and 3 stay as they are. The cases share one
  // scene, so each needs the start screen still up after the one before.
  for (const Caso c : {Caso{0, 1, false}, Caso{1, 1, false}, Caso{3, 3, false}}) {
    SCOPED_TRACE(c.publicidad);
    settings().SetInt(claves::Publicidad, c.publicidad);
    gc().PlayGame();
    EXPECT_EQ(settings().GetInt(claves::Publicidad), c.despues);
    EXPECT_EQ(gm().gameState, estados::StartGame);
    // Longer than the two seconds after which an accepted handshake still writes its key, so a
    // late entry into play would show.
    Advance(2.5);
    EXPECT_EQ(gm().gameState, estados::StartGame);
  }
}

TEST_F(GameControllerTest, HandshakeAtTwoPlaysBeforeReturningAndWritesThreeTwoSecondsLater) {
  settings().SetInt(claves::Publicidad, 2);
  // Loading the scene already logs lines such as Continua6; without this the indexes below would
  // not start at what PlayGame writes.
  engine.log().Clear();
  gc().PlayGame();
  EXPECT_EQ(gm().gameState, estados::PlayGame);
  EXPECT_EQ(settings().GetInt(claves::Publicidad), 2);
  const auto& lineas = engine.log().Lines();
  ASSERT_GE(lineas.size(), 4u);
  EXPECT_EQ(lineas[0], "Continua");
  EXPECT_EQ(lineas[1], "Continua1");
  EXPECT_EQ(lineas[2], "Continua2");
  EXPECT_EQ(lineas[3], "Continua3");
  // One 0.02 s step short of the two seconds: the 2 must still stand here and turn to 3 on the
  // next step.
  Advance(1.98);
  EXPECT_EQ(settings().GetInt(claves::Publicidad), 2);
  Advance(0.02);
  EXPECT_EQ(settings().GetInt(claves::Publicidad), 3);
}

TEST_F(GameControllerTest, CountdownTimings) {
  struct Paso {
    double at;
    const char* texto;
    glm::vec4 color;
  };
  const Paso pasos[] = {{2.0, "3", {0.743f, 0.0f, 0.0f, 1.0f}},
                        {3.0, "2", {0.941f, 0.623f, 0.0f, 1.0f}},
                        {4.0, "1", {0.941f, 0.896f, 0.0f, 1.0f}},
                        {5.0, "0", {0.0f, 0.866f, 0.162f, 1.0f}}};
  // Targets are counted from this one start, so waits do not add up their rounding over the four
  // steps.
  const double t0 = engine.clock().sinceStart();
  engine.audio().ClearRecord();
  gc().PlayGameInterticial();
  EXPECT_TRUE(Logged("Continua7"));
  std::string antes = Cuenta().text;
  int sonidos = 0;
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.texto);
    // Just before each step the previous text and beep count must still hold, which pins the
    // change to within 0.02 s.
    runner.FramesUntil(t0 + p.at - 0.02);
    EXPECT_EQ(Cuenta().text, antes);
    EXPECT_EQ(Sonidos("countdown_beep"), sonidos);
    runner.FramesUntil(t0 + p.at);
    EXPECT_EQ(Cuenta().text, p.texto);
    EXPECT_EQ(Cuenta().color, p.color);
    EXPECT_TRUE(CuentaAnim().flag("texIniOn"));
    EXPECT_EQ(Sonidos("countdown_beep"), ++sonidos);
    antes = p.texto;
  }
  // The clock and the spawner start together 0.7 s after the "0" appears, at 5.7 s, and the
  // countdown's flag drops by then.
  runner.FramesUntil(t0 + 5.68);
  EXPECT_FALSE(reloj().countIni);
  EXPECT_FALSE(spawner().tiempoOn);
  runner.FramesUntil(t0 + 5.7);
  EXPECT_TRUE(reloj().countIni);
  EXPECT_TRUE(spawner().tiempoOn);
  EXPECT_EQ(spawner().timeCount, 1);
  EXPECT_FALSE(CuentaAnim().flag("texIniOn"));
}

TEST_F(GameControllerTest, LevelSetUpArmsClockSpawnerAndCounters) {
  // PlayInfo comes first, as in Jugar. No time passes before the checks: the drums, spawner and
  // bullets are set at once, while the countdown is still to run.
  gc().PlayInfo();
  gc().PlayGameInterticial();
  EXPECT_EQ(RelojMuestra(), "0035");
  EXPECT_FLOAT_EQ(reloj().cronometro, 35.0f);
  EXPECT_EQ(spawner().NumeroVarcos(), 1);
  EXPECT_EQ(spawner().NumeroAviones(), 0);
  EXPECT_EQ(spawner().TimeReferencia(), 9);
  EXPECT_EQ(spawner().NumeroEnemigos(), 0);
  EXPECT_EQ(gc().balas, 75);
}

// The last target of a level: the level rises, the clock yields the next level and, 4 s later,
// the next-level screen follows and the score is banked.
TEST_F(GameControllerTest, LastAircraftEndsTheLevel) {
  Jugar();
  gc().varcos = 0;
  gc().aviones = 1;
  // The 20.4 s left count as 20. The next allowance is 35 + 5 * 2 + 20 = 65, with 2 the level just
  // reached, hence "0065".
  reloj().cronometro = 20.4f;
  gc().nivel = 1;
  gc().RestaAviones();
  EXPECT_EQ(gc().nivel, 2);
  EXPECT_FALSE(reloj().countIni);
  EXPECT_EQ(settings().GetInt(claves::SaveNivel), 2);
  EXPECT_TRUE(Logged("valorTiempo1: "));
  EXPECT_TRUE(Logged("valor3: 0065"));
  EXPECT_TRUE(Logged("tiempoCon: 0065"));
  EXPECT_TRUE(Logged("TiempoSumado: 65"));
  EXPECT_EQ(gc().tiempo, "0065");
  // The drums keep the time that was left, while gc().tiempo already holds the next level's
  // allowance.
  EXPECT_EQ(RelojMuestra(), "0020");
  EXPECT_EQ(settings().GetInt(claves::SaveTimeCount), 65);
  // Checked as a sum, so the test does not depend on how the two targets are split between ships
  // and aircraft.
  EXPECT_EQ(gc().varcos + gc().aviones, 2);
  Advance(3.98);
  EXPECT_EQ(gm().gameState, estados::PlayGame);
  Advance(0.02);
  EXPECT_EQ(gm().gameState, estados::NexGame);
  EXPECT_TRUE(Logged("prePuntuacion: 0"));
}

TEST_F(GameControllerTest, ShipsAndAircraftAreCountedOffOnTheirSum) {
  Jugar();
  gc().varcos = 2;
  gc().aviones = 1;
  // Compared with the count before, as no enemy need have been released: each of the three losses
  // takes one off, whichever kind it was.
  const int vivos = spawner().NumeroEnemigos();
  gc().RestaVarcos();
  gc().RestaAviones();
  EXPECT_EQ(gc().nivel, 0);
  EXPECT_TRUE(reloj().countIni);
  gc().RestaVarcos();
  EXPECT_EQ(gc().nivel, 1);
  EXPECT_EQ(spawner().NumeroEnemigos(), vivos - 3);
}

// "SaveNivel" is rewritten with an equal level and never lowered; "SaveTimeCount" only grows.
TEST_F(GameControllerTest, SavedLevelAndAllowanceOnlyGrow) {
  struct Caso {
    int guardado;
    int nivel;  // before the level end
    int queda;
    int tiempoGuardado;
  };
  // The levels reached are 2, 2 and 4 against stored 5, 2 and 0. The allowance comes to 55 in each
  // case (35 + 10 + 10, again, and 35 + 20 + 0), so 500 stays, while 20 and 0 give way to 55.
  for (const Caso c : {Caso{5, 1, 10, 500}, Caso{2, 1, 10, 20}, Caso{0, 3, 0, 0}}) {
    SCOPED_TRACE(c.guardado);
    settings().SetInt(claves::SaveNivel, c.guardado);
    settings().SetInt(claves::SaveTimeCount, c.tiempoGuardado);
    Jugar();
    gc().nivel = c.nivel;
    gc().varcos = 1;
    gc().aviones = 0;
    reloj().cronometro = static_cast<float>(c.queda);
    gc().RestaVarcos();
    EXPECT_EQ(settings().GetInt(claves::SaveNivel), std::max(c.guardado, c.nivel + 1));
    const int valor = 35 + 5 * (c.nivel + 1) + c.queda;
    EXPECT_EQ(settings().GetInt(claves::SaveTimeCount), std::max(valor, c.tiempoGuardado));
    // Lets the next-level screen, due after 4 s, come up now; otherwise it would fall into the
    // level the next case starts.
    Advance(4.5);
  }
}

TEST_F(GameControllerTest, ContinuedAllowanceIsLeftFilledToFourDigits) {
  struct Caso {
    int guardado;
    const char* tiempo;
    const char* reloj;
  };
  // Zeros are added on the left up to four digits, but a longer number is not cut: 12345 stays
  // whole in tiempo, while the drums and the count stop at 9999.
  for (const Caso c : {Caso{120, "0120", "0120"}, Caso{7, "0007", "0007"}, Caso{12345, "12345", "9999"}}) {
    SCOPED_TRACE(c.guardado);
    settings().SetInt(claves::SaveTimeCount, c.guardado);
    gc().ContinuaInfo();
    EXPECT_EQ(gc().tiempo, c.tiempo);
    // Four drums show at most 9999 s; the clock counts what it shows.
    gm().PlayGame();
    gc().Niveles();
    EXPECT_EQ(RelojMuestra(), c.reloj);
    EXPECT_FLOAT_EQ(reloj().cronometro, static_cast<float>(std::stoi(c.reloj)));
    // Back to the start screen, so the next case enters play from the same state.
    gm().StartGame();
  }
}

TEST_F(GameControllerTest, ContinueAfterAGameOverReplaysTheLostLevel) {
  // The lost level's numbers come from the clock's own copies: 2 ships, 5 aircraft and "80", which
  // is filled up to "0080". The level number is left at 7.
  reloj().barco = 2;
  reloj().avion = 5;
  reloj().tiempoCon = "80";
  gc().nivel = 7;
  gc().ContinuaJuegoGameOver();
  EXPECT_EQ(gc().tiempo, "0080");
  EXPECT_TRUE(Logged("0080"));
  EXPECT_EQ(gc().varcos, 2);
  EXPECT_EQ(gc().aviones, 5);
  EXPECT_EQ(gc().nivel, 7);
}

TEST_F(GameControllerTest, ContinueGameEntersPlayWithoutCountdown) {
  gc().ContinuaGame();
  EXPECT_EQ(gm().gameState, estados::PlayGame);
  // Past the 5.7 s at which a countdown would have started the clock.
  Advance(6.0);
  EXPECT_FALSE(reloj().countIni);
  EXPECT_FALSE(Logged("Continua7"));
}

TEST_F(GameControllerTest, ButtonSoundFollowsTheEffectsKey) {
  eng::Object& boton = world().Create("BotonPrueba");
  boton.Add<eng::AudioSource>().clip = eng::MakeClip("button_click", 0.05f);
  gc().AudioBotones("BotonPrueba");
  EXPECT_EQ(Sonidos("button_click"), 1);
  // The key works in reverse: 1 switches the effects off, so the second press adds no sound to the
  // count.
  settings().SetInt(claves::SaveFx, 1);
  gc().AudioBotones("BotonPrueba");
  EXPECT_EQ(Sonidos("button_click"), 1);
}

}  // namespace
