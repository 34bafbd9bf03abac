/*
 * Plays awards into the score display of the loaded scene and reads back what its drums, its queue
 * of rolls and the saved keys hold. An award is added to prePuntuacion at once and rolled onto the
 * drums later, so the tests advance the frames before reading them. The banked score, puntuacion,
 * follows when a level is won, and a lost level falls back to it.
 */
#include <gtest/gtest.h>

#include "engine/Visual.h"
#include "instruments/InstrumentsFixture.h"
#include "instruments/PuntosTex.h"
#include "words/Claves.h"

namespace {

class DisplayPuntosTest : public InstrumentsFixture {
 protected:
  DisplayPuntos& dp() { return *DisplayPuntos::instancia; }
  // Read with the fixture's default half degree, so a drum still turning reads as "?" and fails
  // the comparison.
  std::string Drums() { return Muestra(dp().dijitos); }
};

TEST_F(DisplayPuntosTest, OneAwardRollsTheSixDrumsOverOnePointTwoSecondsWithSixTicks) {
  Mostrar();
  dp().PuntosInicio();
  EXPECT_EQ(Drums(), "000000");
  engine.audio().ClearRecord();
  dp().ActualizarPuntos("315");
  EXPECT_EQ(dp().prePuntuacion, 315);
  EXPECT_EQ(dp().ColaPuntos(), 1);
  Advance(0.6);  // three drums set
  EXPECT_EQ(Ticks(), 3);
  // 1.18 s in all, a frame short of the end: the drums already rest on their digits but the roll
  // still counts in the queue.
  Advance(0.58);
  EXPECT_EQ(Drums(), "000315");
  EXPECT_EQ(dp().ColaPuntos(), 1);
  Advance(0.02);
  EXPECT_EQ(Ticks(), 6);
  EXPECT_EQ(dp().ColaPuntos(), 0);
  EXPECT_EQ(dp().puntuacion, 0);  // nothing banked yet
}

// Awards during a roll wait for it and are shown together by one more roll.
TEST_F(DisplayPuntosTest, AwardsDuringARollAreShownByOneFurtherRoll) {
  Mostrar();
  dp().PuntosInicio();
  dp().ActualizarPuntos("315");
  Advance(0.5);
  dp().ActualizarPuntos("105");
  EXPECT_EQ(dp().ColaPuntos(), 2);
  // The queue holds the running roll and one waiting. This award joins the waiting one, which will
  // show the whole total: 315 + 105 + 415 = 835.
  dp().ActualizarPuntos("415");
  EXPECT_EQ(dp().ColaPuntos(), 2);
  EXPECT_EQ(dp().prePuntuacion, 835);
  Advance(0.7);
  EXPECT_EQ(Drums(), "000315");
  EXPECT_EQ(dp().ColaPuntos(), 1);  // the second roll has begun
  Advance(1.2);
  EXPECT_EQ(Drums(), "000835");
  EXPECT_EQ(dp().ColaPuntos(), 0);
}

TEST_F(DisplayPuntosTest, LostLevelGivesUpItsPointsAndKeysOnlyGrow) {
  settings().SetInt(claves::SaveRecord, 5000);
  dp().PuntosInicio();
  dp().ActualizarPuntos("1200");
  dp().continuaNexLevel();
  EXPECT_EQ(dp().puntuacion, 1200);
  EXPECT_TRUE(Logged("prePuntuacion: 1200"));
  EXPECT_EQ(settings().GetInt(claves::SavePuntos), 1200);
  EXPECT_EQ(settings().GetInt(claves::SaveRecord), 5000);
  dp().ActualizarPuntos("800");
  // The 800 was not banked, so 2000 falls back to 1200, and the drums show it without a frame run.
  dp().ContinuaGame();  // after a game over
  EXPECT_TRUE(Logged("ContinuaGame()"));
  EXPECT_EQ(dp().prePuntuacion, 1200);
  EXPECT_EQ(Drums(), "001200");
  // A new game banks less: the keys stay.
  dp().PuntosInicio();
  dp().ActualizarPuntos("105");
  dp().continuaNexLevel();
  EXPECT_EQ(settings().GetInt(claves::SavePuntos), 1200);
  EXPECT_EQ(settings().GetInt(claves::SaveRecord), 5000);
}

TEST_F(DisplayPuntosTest, ContinueFromTheStartScreenStartsAtTheSavedScore) {
  settings().SetInt(claves::SavePuntos, 4242);
  dp().PuntosContinuaInicio();
  EXPECT_EQ(dp().puntuacion, 4242);
  EXPECT_EQ(dp().prePuntuacion, 4242);
  EXPECT_EQ(Drums(), "004242");
}

TEST_F(DisplayPuntosTest, EffectsOffRollsSilently) {
  settings().SetInt(claves::SaveFx, 1);
  engine.audio().ClearRecord();
  dp().ActualizarPuntos("525");
  Advance(1.3);
  EXPECT_EQ(Ticks(), 0);
  EXPECT_EQ(Drums(), "000525");
}

TEST_F(DisplayPuntosTest, PointsLabelColours) {
  eng::Object& o = world().Create("Etiqueta");
  auto& texto = o.Add<eng::Text3D>();
  auto& label = o.Add<PuntosTex>();
  label.puntos = &texto;
  struct Caso {
    const char* valor;
    glm::vec4 color;
  };
  const glm::vec4 gris{0.5f, 0.5f, 0.5f, 1.0f};
  for (const Caso c : {Caso{"105", {1, 0, 0, 1}}, Caso{"315", {1, 0.922f, 0.016f, 1}}, Caso{"415", {0, 0, 1, 1}},
                       Caso{"525", {0, 1, 0, 1}}, Caso{"1105", gris}}) {
    // Set back before each case: 1105 matches no colour and must leave this grey, not the green of
    // the case before.
    texto.color = gris;
    label.ActualizarPuntos(c.valor);
    EXPECT_EQ(texto.text, c.valor);
    EXPECT_EQ(texto.color, c.color) << c.valor;
  }
}

}  // namespace
