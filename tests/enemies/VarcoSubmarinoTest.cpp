// Submarines: ten bullets or one torpedo, escape beyond 25 units, points in the thousands and
// 10 s on the clock, never counted among the level's targets.
#include <gtest/gtest.h>

#include "EnemigosFixture.h"
#include "enemies/Comun.h"
#include "radar/PuntoRadar.h"

namespace {

// A submarine is hit by tagged objects through the physics, or placed by hand around the escape
// line, and the tests then read its own state, the score and the clock. Sinking and escaping both
// set hundido and bring vidaActual to 0; only the body tells them apart, since it stays kinematic
// after an escape. Points and time are granted only for a sinking in play.
class VarcoSubmarinoTest : public EnemigosFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because it loads the scene that holds the clock. From 40 s one
    // bonus reads 50 and a repeated one would read 60, and a hold shows as relojPara turning
    // false.
    EnemigosFixture::SetUp();
    reloj().ActualizarTiempo("0040");
    reloj().relojPara = true;
  }
};

TEST_F(VarcoSubmarinoTest, TenthBulletSinks) {
  eng::Object& s = Submarino();
  const VarcoSubmarino& sub = *s.Get<VarcoSubmarino>();
  // Life is 1 and not 10: bullets are counted apart, and the tenth takes that single life.
  EXPECT_EQ(sub.vidaActual(), 1);
  EXPECT_FLOAT_EQ(sub.speed, 1.0f);
  Golpes(s, etiquetas::Bala, 9);
  EXPECT_FALSE(sub.hundido());
  EXPECT_EQ(s.FindChild("Explosion(Clone)"), nullptr);
  Golpe(s, etiquetas::Bala);
  EXPECT_TRUE(sub.hundido());
  EXPECT_EQ(sub.vidaActual(), 0);
  EXPECT_NE(s.FindChild("Explosion(Clone)"), nullptr);
  EXPECT_FALSE(s.Get<eng::Body>()->kinematic);
}

TEST_F(VarcoSubmarinoTest, OneTorpedoSinksAndLaterBulletsChangeNothing) {
  eng::Object& s = Submarino();
  const int antes = Puntos();
  // Nine bullets before the torpedo mean the five fired afterwards pass the count of ten. A
  // submarine that still counted them would pay its points and its 10 s twice.
  Golpes(s, etiquetas::Bala, 9);
  Golpe(s, etiquetas::Player);
  const std::string puntos = s.Get<VarcoSubmarino>()->puntos();
  EXPECT_EQ(Puntos(), antes + std::stoi(puntos));
  EXPECT_FLOAT_EQ(reloj().cronometro, 50.0f);
  Golpes(s, etiquetas::Bala, 5);
  Golpe(s, etiquetas::Player);
  EXPECT_EQ(Puntos(), antes + std::stoi(puntos));
  EXPECT_FLOAT_EQ(reloj().cronometro, 50.0f);
}

TEST_F(VarcoSubmarinoTest, SunkInPlayAddsTenSecondsAndHoldsButIsNotCounted) {
  eng::Object& s = Submarino();
  const int varcos = GameController::instancia->varcos;
  const int aviones = GameController::instancia->aviones;
  Golpe(s, etiquetas::Player);
  EXPECT_FLOAT_EQ(reloj().cronometro, 50.0f);
  EXPECT_FALSE(reloj().relojPara);
  EXPECT_EQ(GameController::instancia->varcos, varcos);
  EXPECT_EQ(GameController::instancia->aviones, aviones);
  EXPECT_TRUE(s.FindChild("TexPuntos")->activeSelf());
  // Four digits starting with 1, as in "1525", are the thousands that set submarine points apart
  // from the three digits of an aircraft.
  EXPECT_EQ(s.Get<VarcoSubmarino>()->puntos().size(), 4u);
  EXPECT_EQ(s.Get<VarcoSubmarino>()->puntos()[0], '1');
}

// The bonus has no limit of its own; the clock keeps its four drums at 9999.
TEST_F(VarcoSubmarinoTest, BonusNearTheTopOfTheClockStopsAtNineNineNineNine) {
  reloj().ActualizarTiempo("9995");
  Golpe(Submarino(), etiquetas::Player);
  EXPECT_FLOAT_EQ(reloj().cronometro, 9999.0f);
}

TEST_F(VarcoSubmarinoTest, GameOverSinksWithoutPointsOrTime) {
  eng::Object& s = Submarino();
  const int antes = Puntos();
  Estado(estados::GameOver);
  runner.Frame();
  EXPECT_TRUE(s.Get<VarcoSubmarino>()->hundido());
  EXPECT_EQ(Puntos(), antes);
  EXPECT_FLOAT_EQ(reloj().cronometro, 40.0f);
  // No hold either: the game over sinks it without any part of the reward.
  EXPECT_TRUE(reloj().relojPara);
}

TEST_F(VarcoSubmarinoTest, EscapesJustBeyondTwentyFiveWithNothingGranted) {
  eng::Object& s = Submarino(1);  // runs toward -x
  const int antes = Puntos();
  const float z = s.position().z;
  // Held still (speed is public) to stand exactly on the line, then just beyond it.
  s.Get<VarcoSubmarino>()->speed = 0.0f;
  s.SetPosition({-25.0f, 0.0f, z});
  runner.Frame();
  EXPECT_FALSE(s.Get<VarcoSubmarino>()->hundido());
  // The limit is strict: at exactly 25 it is still in play, and a thousandth beyond it has
  // escaped.
  s.SetPosition({-25.001f, 0.0f, z});
  runner.Frame();
  EXPECT_TRUE(s.Get<VarcoSubmarino>()->hundido());
  EXPECT_EQ(s.Get<VarcoSubmarino>()->vidaActual(), 0);
  EXPECT_TRUE(s.Get<eng::Body>()->kinematic);  // escaped, not sunk
  EXPECT_EQ(Puntos(), antes);
  EXPECT_FLOAT_EQ(reloj().cronometro, 40.0f);
  // Removal: the time picture after 2 s, the object after 5 s.
  const std::string nombre = s.name();
  // The checks fall at 2.05, 4.85 and 5.05 s after the escape, close around the 2 s and 5 s marks.
  Advance(2.05);
  EXPECT_FALSE(s.FindChild("TexPuntos")->activeSelf());
  EXPECT_TRUE(s.FindChild("ImgTime")->activeSelf());
  // The picture is scaled by its depth, which makes up for it looking smaller farther away.
  EXPECT_FLOAT_EQ(s.FindChild("ImgTime")->localScale().x, z);
  Advance(2.8);
  EXPECT_NE(world().Find(nombre), nullptr);
  Advance(0.2);
  EXPECT_EQ(world().Find(nombre), nullptr);
}

TEST_F(VarcoSubmarinoTest, CrossesTheViewWithoutTurningAtTope) {
  eng::Object& s = Submarino(-1);  // from -15..-20 toward +x
  const float x0 = s.position().x;
  EXPECT_LE(x0, -15.0f);
  Advance(1.0);
  // At speed 1, one second moves it one unit; direction -1 means toward +x.
  EXPECT_NEAR(s.position().x, x0 + 1.0f, 0.03f);
  s.SetPosition({Obj(nombres::Tope).position().x - 1.5f, s.position().y, s.position().z});
  const float x1 = s.position().x;
  Advance(0.5);
  EXPECT_GT(s.position().x, x1);  // no turn
  EXPECT_EQ(s.Get<VarcoSubmarino>()->direccionActual(), -1);
}

TEST_F(VarcoSubmarinoTest, SunkTwentyDeepIsWorthFifteenTwentyFive) {
  EXPECT_EQ(enemigos::PuntosPorProfundidad(20.0f, true), "1525");
  for (int i = 0; i < 30; ++i) {
    eng::Object& s = Submarino(i % 2 ? 1 : -1);
    // It travels along x, so the depth read after its first frame is still the one its points were
    // chosen from.
    EXPECT_EQ(s.Get<VarcoSubmarino>()->puntos(), enemigos::PuntosPorProfundidad(s.position().z, true));
    s.Destroy();
  }
}

}  // namespace
