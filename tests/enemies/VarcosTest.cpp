// Surface ships: lives lost to bullets and torpedoes, depth bands, turns at the edge markers,
// sinking in play and at the end of the game.
#include <gtest/gtest.h>

#include "EnemigosFixture.h"
#include "enemies/Comun.h"
#include "instruments/PuntosTex.h"
#include "radar/PuntoEnRadar.h"
#include "radar/PuntoRadar.h"
#include "screens/CanvasGame.h"

namespace {

// Puts single ships through hits, placement, turning and sinking, and checks the state they end
// in. Each ship is a copy of a spawner template, and each hit costs one frame, so time passes
// while a ship is being shot. Sinking is reached in two ways, by losing the last life in play or
// by the GameOver state, and only the first pays points and counts the ship off. Tests that wait
// for a removal keep the ship's name, because the reference is no use once the object is gone.
class VarcosTest : public EnemigosFixture {};

// One row of the hit table: the bullets are fired first, then the torpedoes, and the last three
// fields are the expected result.
struct Impactos {
  const char* tag;
  int balas;
  int torpedos;
  int vidas;     // left afterwards
  int disparos;  // bullets still needed for the next life
  bool hundido;
};

TEST_F(VarcosTest, HitsTakeLivesByClass) {
  // Class A has 3 lives and class B 2; a life costs 20 bullets or one torpedo. For example, 59
  // bullets on class A are two lives and 19 more, which leaves 1 life and 1 bullet to go. When a
  // life is lost to bullets the count returns to 20, even on the last life.
  const Impactos casos[] = {
      {etiquetas::varcoClaseA, 19, 0, 3, 1, false},
      {etiquetas::varcoClaseA, 20, 0, 2, 20, false},
      {etiquetas::varcoClaseA, 40, 0, 1, 20, false},
      {etiquetas::varcoClaseA, 59, 0, 1, 1, false},
      {etiquetas::varcoClaseA, 60, 0, 0, 20, true},
      {etiquetas::varcoClaseB, 20, 0, 1, 20, false},
      {etiquetas::varcoClaseB, 39, 0, 1, 1, false},
      {etiquetas::varcoClaseB, 40, 0, 0, 20, true},
      {etiquetas::varcoClaseA, 0, 2, 1, 20, false},
      {etiquetas::varcoClaseA, 0, 3, 0, 20, true},
      {etiquetas::varcoClaseB, 0, 1, 1, 20, false},
      {etiquetas::varcoClaseB, 0, 2, 0, 20, true},
      // Bullet counts carry over torpedo hits.
      {etiquetas::varcoClaseA, 19, 1, 2, 1, false},
  };
  for (const Impactos& c : casos) {
    SCOPED_TRACE(std::string(c.tag) + " balas " + std::to_string(c.balas) + " torpedos " + std::to_string(c.torpedos));
    eng::Object& v = Barco(c.tag);
    Golpes(v, etiquetas::Bala, c.balas);
    Golpes(v, etiquetas::Player, c.torpedos);
    const Varcos& barco = *v.Get<Varcos>();
    EXPECT_EQ(barco.vidaActual(), c.vidas);
    EXPECT_EQ(barco.disparosActual(), c.disparos);
    EXPECT_EQ(barco.hundido(), c.hundido);
    v.Destroy();
  }
}

TEST_F(VarcosTest, NextBulletAfterTorpedoTakesALife) {
  // Lives go from 3 to 2 with the torpedo, and the 20th bullet, counted from before it, takes them
  // to 1.
  eng::Object& v = Barco(etiquetas::varcoClaseA);
  Golpes(v, etiquetas::Bala, 19);
  Golpe(v, etiquetas::Player);
  Golpe(v, etiquetas::Bala);
  EXPECT_EQ(v.Get<Varcos>()->vidaActual(), 1);
}

TEST_F(VarcosTest, SpeedFallsWithEachLifeAndSinkingShipsDrift) {
  eng::Object& a = Barco(etiquetas::varcoClaseA);
  EXPECT_FLOAT_EQ(a.Get<Varcos>()->speed, 0.5f);
  Golpes(a, etiquetas::Player, 3);
  // The speed stays above zero, so the sunk ship still has some way on.
  EXPECT_FLOAT_EQ(a.Get<Varcos>()->speed, 0.05f);  // just below 0 after three lives
  eng::Object& b = Barco(etiquetas::varcoClaseB);
  EXPECT_FLOAT_EQ(b.Get<Varcos>()->speed, 0.7f);
  Golpes(b, etiquetas::Player, 2);
  // A third of the starting 0.7, compared with a tolerance because the expected value is rounded.
  EXPECT_NEAR(b.Get<Varcos>()->speed, 0.23333f, 1e-4f);
}

TEST_F(VarcosTest, BulletLifeLostPlaysHitSoundAndLeavesExplosionOnShip) {
  eng::Object& v = Barco(etiquetas::varcoClaseB);
  // The record is emptied so that only sounds made by the hits below are counted.
  engine.audio().ClearRecord();
  Golpes(v, etiquetas::Bala, 19);
  EXPECT_EQ(Sonidos("metal_hit"), 0);
  Golpe(v, etiquetas::Bala);
  EXPECT_EQ(Sonidos("metal_hit"), 1);
  ASSERT_NE(v.FindChild("Explosion(Clone)"), nullptr);  // rides along with the ship
  settings().SetInt(claves::SaveFx, 1);
  engine.audio().ClearRecord();
  // These twenty take the last of class B's two lives.
  Golpes(v, etiquetas::Bala, 20);
  EXPECT_EQ(Sonidos("metal_hit"), 0);
}

TEST_F(VarcosTest, DepthBands) {
  struct Banda {
    float z;
    const char* barco;
    const char* submarino;
  };
  // Each band includes its lower edge: 6.99 still gives 105 and 7.0 gives 315. A submarine is
  // worth 1000 more than a ship at the same depth.
  const Banda casos[] = {{5.0f, "105", "1105"},   {6.99f, "105", "1105"}, {7.0f, "315", "1315"},
                         {14.99f, "315", "1315"}, {15.0f, "415", "1415"}, {19.99f, "415", "1415"},
                         {20.0f, "525", "1525"},  {24.0f, "525", "1525"}};
  for (const Banda& b : casos) {
    EXPECT_EQ(enemigos::PuntosPorProfundidad(b.z, false), b.barco) << b.z;
    EXPECT_EQ(enemigos::PuntosPorProfundidad(b.z, true), b.submarino) << b.z;
  }
}

TEST_F(VarcosTest, PlacementDrawsSideAndDepthAndKeepsHeight) {
  for (int i = 0; i < 40; ++i) {
    const int dir = i % 2 == 0 ? 1 : -1;
    // The two remainders pair both classes with both directions, ten ships of each pairing.
    eng::Object& v = Barco(i % 4 < 2 ? etiquetas::varcoClaseA : etiquetas::varcoClaseB, dir);
    const glm::vec3 p = v.position();
    // Multiplying by the direction folds both sides into one range: x = -17 with direction -1 is
    // checked as 17.
    EXPECT_GE(p.x * static_cast<float>(dir), 15.0f);
    EXPECT_LE(p.x * static_cast<float>(dir), 20.0f);
    EXPECT_GE(p.z, 5.0f);
    EXPECT_LE(p.z, 24.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_EQ(v.Get<Varcos>()->puntos(), enemigos::PuntosPorProfundidad(p.z, false));
    EXPECT_EQ(v.localScale(), glm::vec3(1.0f));  // placement never mirrors
    v.Destroy();
  }
}

TEST_F(VarcosTest, ShipWithoutClassTagKeepsDepthZeroAndCannotSink) {
  // Copied by hand instead of through Barco, because the tag has to change before Direccion places
  // the ship.
  eng::Object& v = world().Copy(*Plantilla<Varcos>(spawner().varcoIzq, etiquetas::varcoClaseA));
  v.SetTag("Untagged");
  v.Get<Varcos>()->Direccion(1);
  runner.Frame();
  EXPECT_FLOAT_EQ(v.position().z, 0.0f);
  EXPECT_EQ(v.Get<Varcos>()->puntos(), "105");
  // Either volley alone would sink a class A ship, and so would GameOver for a tagged one.
  Golpes(v, etiquetas::Player, 3);
  Golpes(v, etiquetas::Bala, 60);
  Estado(estados::GameOver);
  runner.Frame();
  EXPECT_FALSE(v.Get<Varcos>()->hundido());
}

TEST_F(VarcosTest, SailsOnlyInPlay) {
  eng::Object& v = Barco(etiquetas::varcoClaseA, 1);
  const float x0 = v.position().x;
  Advance(1.0);
  EXPECT_NEAR(v.position().x, x0 - 0.5f, 0.02f);  // toward -x at 0.5
  Estado(estados::MenuGame);
  const float x1 = v.position().x;
  Advance(1.0);
  EXPECT_FLOAT_EQ(v.position().x, x1);
}

TEST_F(VarcosTest, TurnsAtTopeOncePerSecond) {
  eng::Object& v = Barco(etiquetas::varcoClaseA, 1);
  eng::Object& tope = Obj(nombres::Tope);
  // A place at x = 0, clear of the markers. The turn comes on entering a marker, so the ship has
  // to be moved out before it can enter again.
  const glm::vec3 lejos{0.0f, 0.0f, 15.0f};
  v.SetPosition({tope.position().x, 0.0f, 15.0f});
  runner.Frame();
  EXPECT_TRUE(Logged(nombres::Tope));
  EXPECT_EQ(v.Get<Varcos>()->direccionActual(), -1);
  EXPECT_EQ(v.localScale(), glm::vec3(-1.0f, 1.0f, 1.0f));
  EXPECT_FALSE(v.Get<Varcos>()->puedeGirar());
  // Out and back in within the second: ignored.
  v.SetPosition(lejos);
  runner.Frame();
  v.SetPosition({tope.position().x, 0.0f, 15.0f});
  runner.Frame();
  EXPECT_EQ(v.Get<Varcos>()->direccionActual(), -1);
  // After the second, the next entry turns it back and undoes the mirroring.
  Advance(1.0);
  EXPECT_TRUE(v.Get<Varcos>()->puedeGirar());
  v.SetPosition(lejos);
  runner.Frame();
  v.SetPosition({tope.position().x, 0.0f, 15.0f});
  runner.Frame();
  EXPECT_EQ(v.Get<Varcos>()->direccionActual(), 1);
  EXPECT_EQ(v.localScale(), glm::vec3(1.0f));
}

TEST_F(VarcosTest, TurnWithOddScaleIsNotMirrored) {
  eng::Object& v = Barco(etiquetas::varcoClaseB, 1);
  // With x scale 1 the turn flips the sign, but at 1.5 only the direction changes.
  v.SetLocalScale({1.5f, 1.0f, 1.0f});
  v.SetPosition({Obj(nombres::Tope).position().x, 0.0f, 15.0f});
  runner.Frame();
  EXPECT_EQ(v.Get<Varcos>()->direccionActual(), -1);
  EXPECT_EQ(v.localScale(), glm::vec3(1.5f, 1.0f, 1.0f));
}

// The markers stand beyond every start place: each enemy crosses the view before it turns.
TEST_F(VarcosTest, EdgeMarkersStandBeyondEveryStart) {
  std::vector<eng::Object*> topes = world().FindAllWithTag("Untagged");
  // The markers have no tag of their own, so they are picked out of the untagged objects by name.
  std::erase_if(topes, [](eng::Object* o) { return o->name() != nombres::Tope; });
  ASSERT_EQ(topes.size(), 2u);
  // Tells whether the enemy's collider, centred at x or at -x, would overlap a marker along x.
  // Only its width is used, so where the copy stands does not matter: a collider 4 wide at 20
  // covers 18 to 22.
  auto cerca = [&](const eng::Object& enemigo, float x) {
    glm::vec3 lo, hi;
    enemigo.Get<eng::Collider>()->Bounds(lo, hi);
    const float medio = (hi.x - lo.x) * 0.5f;
    for (eng::Object* t : topes) {
      glm::vec3 tlo, thi;
      t->Get<eng::Collider>()->Bounds(tlo, thi);
      if (x + medio >= tlo.x && x - medio <= thi.x) return true;
      if (-x + medio >= tlo.x && -x - medio <= thi.x) return true;
    }
    return false;
  };
  for (const auto& t : spawner().varcoIzq) {
    eng::Object& o = world().Copy(*t);
    // 20 is the farthest start that the placement test allows for a ship.
    EXPECT_FALSE(cerca(o, 20.0f)) << t->name;
    EXPECT_TRUE(cerca(o, 26.0f)) << t->name;  // and they do reach one
    o.Destroy();
  }
  for (const auto& t : spawner().aviones) {
    eng::Object& o = world().Copy(*t);
    EXPECT_FALSE(cerca(o, 14.0f)) << t->name;
    o.Destroy();
  }
}

TEST_F(VarcosTest, SinkingInPlayScoresReportsHoldsAndIsRemovedAfterFiveSeconds) {
  eng::Object& v = Barco(etiquetas::varcoClaseB, 1);
  const Varcos& barco = *v.Get<Varcos>();
  const std::string puntos = barco.puntos();
  const int antes = Puntos();
  const int varcos = GameController::instancia->varcos;
  // Set beforehand so that finding it false afterwards shows that the sinking cleared it.
  reloj().relojPara = true;
  eng::Object* etiqueta = v.FindChild("TexPuntos");
  ASSERT_NE(etiqueta, nullptr);
  EXPECT_FALSE(etiqueta->activeSelf());
  const float y0 = v.position().y;

  Golpes(v, etiquetas::Player, 2);
  // The five seconds run from the last hit. The 42 extra hits below use up frames of that wait, so
  // the checks aim at absolute times instead of advancing by a fixed amount.
  const double hundido = engine.clock().sinceStart();
  EXPECT_EQ(Puntos(), antes + std::stoi(puntos));
  EXPECT_EQ(GameController::instancia->varcos, varcos - 1);
  EXPECT_FALSE(reloj().relojPara);
  EXPECT_TRUE(etiqueta->activeSelf());
  EXPECT_EQ(etiqueta->Get<PuntosTex>()->puntos->text, puntos);
  EXPECT_FALSE(v.Get<eng::Body>()->kinematic);

  // More hits change nothing.
  Golpes(v, etiquetas::Player, 2);
  Golpes(v, etiquetas::Bala, 40);
  EXPECT_EQ(Puntos(), antes + std::stoi(puntos));
  EXPECT_EQ(GameController::instancia->varcos, varcos - 1);

  Advance(2.0);
  // Losing the kinematic flag is what lets gravity act on the ship.
  EXPECT_LT(v.position().y, y0 - 0.5f);  // gravity takes it down
  const std::string nombre = v.name();
  runner.FramesUntil(hundido + 4.9);
  EXPECT_NE(world().Find(nombre), nullptr);
  runner.FramesUntil(hundido + 5.05);
  EXPECT_EQ(world().Find(nombre), nullptr);
}

TEST_F(VarcosTest, DotGoesAtFourPointEightAndShipAtFive) {
  eng::Object& v = Barco(etiquetas::varcoClaseA, 1);
  // Gives the radar dot time to appear.
  Advance(0.3);
  const std::string nombre = v.name();
  ASSERT_EQ(ConComponente<PuntoRadar>(), 1u);
  // Makes this ship the current target, to see the target cleared together with the dot.
  CanvasGame::instancia->varcoTarget = nombre;
  Golpes(v, etiquetas::Player, 3);  // the third hit is the last frame before the wait
  // The steps straddle both limits: 4.76 is before the dot goes at 4.8, 4.82 is after it, and 5.02
  // is past the ship's removal at 5.
  Advance(4.76);
  EXPECT_EQ(ConComponente<PuntoRadar>(), 1u);
  Advance(0.06);
  EXPECT_EQ(ConComponente<PuntoRadar>(), 0u);
  EXPECT_EQ(CanvasGame::instancia->varcoTarget, "");
  EXPECT_NE(world().Find(nombre), nullptr);
  Advance(0.2);
  EXPECT_EQ(world().Find(nombre), nullptr);
}

TEST_F(VarcosTest, GameOverSinksWithoutRewardAndStillRemoves) {
  eng::Object& a = Barco(etiquetas::varcoClaseA, 1);
  eng::Object& b = Barco(etiquetas::varcoClaseB, -1);
  const int antes = Puntos();
  const int varcos = GameController::instancia->varcos;
  // Must still be true at the end: unlike a sinking in play, this one leaves the clock flag alone.
  reloj().relojPara = true;
  Estado(estados::GameOver);
  runner.Frame();
  for (eng::Object* v : {&a, &b}) {
    EXPECT_TRUE(v->Get<Varcos>()->hundido());
    EXPECT_EQ(v->Get<Varcos>()->vidaActual(), 0);
    EXPECT_FALSE(v->Get<eng::Body>()->kinematic);
    EXPECT_FALSE(v->FindChild("TexPuntos")->activeSelf());
  }
  EXPECT_EQ(Puntos(), antes);
  EXPECT_EQ(GameController::instancia->varcos, varcos);
  EXPECT_TRUE(reloj().relojPara);
  // Taken while both ships still exist, for the lookups at 4.9 and 5.1 seconds.
  const std::string na = a.name(), nb = b.name();
  Advance(4.9);
  EXPECT_NE(world().Find(na), nullptr);
  Advance(0.2);
  EXPECT_EQ(world().Find(na), nullptr);
  EXPECT_EQ(world().Find(nb), nullptr);
}

}  // namespace
