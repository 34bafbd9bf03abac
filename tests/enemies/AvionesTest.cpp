// Aircraft: hits to down, distance bands, the bomb from level 6 with one try per pass, the reward
// of a downed aircraft and the removal after its sound.
#include <gtest/gtest.h>

#include "EnemigosFixture.h"
#include "enemies/Comun.h"
#include "instruments/PuntosTex.h"

namespace {

// Each test copies one aircraft from the spawner's first template, and that copy has already lived
// one frame when the test gets it. Hits then arrive through the physics, or the test moves the
// aircraft by hand to the place where a rule applies. Results are read from the aircraft and from
// the shared game objects: score, clock, magazine and level counters. Level, settings and state
// have to be in place before the aircraft is created or the next frame runs, because the aircraft
// reacts to them in its own updates.
class AvionesTest : public EnemigosFixture {
 protected:
  void Nivel(int n) { GameController::instancia->nivel = n; }
  // Puts an aircraft just outside the centre band, flying into it.
  void AntesDelCentro(eng::Object& a) {
    // Direction 1 flies toward -x, so it starts at x = 4.01, and direction -1 starts at -4.01.
    // Even at the slowest band, 1.5 units a second, the 0.01 gap closes in about 7 ms.
    a.SetPosition({4.01f * static_cast<float>(a.Get<Aviones>()->direccionActual()), 1.5f, 7.0f});
  }
  // The hits still needed are read once, before the first one lands, so the count falling during
  // the loop does not cut it short. It also works on an aircraft that has already been hit.
  void Derribar(eng::Object& a) { Golpes(a, etiquetas::Bala, a.Get<Aviones>()->disparosActual()); }
};

TEST_F(AvionesTest, DistanceBands) {
  struct Banda {
    float z;
    float speed;
    const char* puntos;
  };
  // Both sides of each border are listed: 5.99 still belongs to the 3.5 band and 6.0 already to
  // the 3.0 one, so a lower edge is part of its band.
  const Banda casos[] = {{5.0f, 3.5f, "105"}, {5.99f, 3.5f, "105"}, {6.0f, 3.0f, "315"}, {6.99f, 3.0f, "315"},
                         {7.0f, 2.0f, "415"}, {8.99f, 2.0f, "415"}, {9.0f, 1.5f, "525"}, {10.0f, 1.5f, "525"}};
  for (const Banda& b : casos) {
    const enemigos::BandaAvion r = enemigos::BandaPorDistancia(b.z);
    EXPECT_FLOAT_EQ(r.speed, b.speed) << b.z;
    EXPECT_STREQ(r.puntuacion, b.puntos) << b.z;
  }
  // Position and hit count differ from copy to copy, so thirty copies are checked against ranges.
  // Multiplying x by the direction folds both sides into one range: x = -12 with direction -1
  // gives 12.
  for (int i = 0; i < 30; ++i) {
    const int dir = i % 2 ? 1 : -1;
    eng::Object& a = Avion(dir);
    const glm::vec3 p = a.position();
    EXPECT_GE(p.x * static_cast<float>(dir), 10.0f);
    EXPECT_LE(p.x * static_cast<float>(dir), 14.0f);
    EXPECT_GE(p.y, 0.7f);
    EXPECT_LE(p.y, 2.12f);
    EXPECT_GE(p.z, 5.0f);
    EXPECT_LE(p.z, 10.0f);
    EXPECT_FLOAT_EQ(a.Get<Aviones>()->speed, enemigos::BandaPorDistancia(p.z).speed);
    EXPECT_EQ(a.Get<Aviones>()->puntos(), enemigos::BandaPorDistancia(p.z).puntuacion);
    EXPECT_EQ(a.localScale(), glm::vec3(static_cast<float>(dir), 1.0f, 1.0f));
    EXPECT_GE(a.Get<Aviones>()->disparosActual(), 5);
    EXPECT_LE(a.Get<Aviones>()->disparosActual(), 9);
    a.Destroy();
  }
}

TEST_F(AvionesTest, DownedByItsLastBulletWithHolesAndLogLines) {
  eng::Object& a = Avion(1);
  const int n = a.Get<Aviones>()->disparosActual();
  // All hits but one, so the next bullet is the one that downs it.
  Golpes(a, etiquetas::Bala, n - 1);
  EXPECT_FALSE(a.Get<Aviones>()->derribado());
  EXPECT_TRUE(Logged("Disparos: 1"));
  size_t agujeros = 0;
  for (eng::Object* c : a.children()) agujeros += c->name().starts_with("Agujero") ? 1 : 0;
  EXPECT_EQ(agujeros, static_cast<size_t>(n - 1));
  Golpe(a, etiquetas::Bala);
  EXPECT_TRUE(a.Get<Aviones>()->derribado());
  EXPECT_TRUE(Logged("Disparos: 0"));
  EXPECT_FALSE(a.FindChild(nombres::trigerPadre)->activeSelf());
  EXPECT_NE(a.FindChild("Humo(Clone)"), nullptr);
  EXPECT_FALSE(a.Get<eng::Body>()->kinematic);
  // Bullets after that leave no hole and no line.
  const size_t lineas = engine.log().Lines().size();
  // Counted after the downing hit, so the smoke and the last log lines are already included.
  const size_t hijos = a.children().size();
  Golpes(a, etiquetas::Bala, 3);
  EXPECT_EQ(engine.log().Lines().size(), lineas);
  EXPECT_EQ(a.children().size(), hijos);
}

TEST_F(AvionesTest, TorpedoesDoNothing) {
  eng::Object& a = Avion(1);
  const int n = a.Get<Aviones>()->disparosActual();
  // Ten hits are more than the nine bullets the toughest aircraft takes, so torpedoes that counted
  // would have brought it down.
  Golpes(a, etiquetas::Player, 10);
  EXPECT_EQ(a.Get<Aviones>()->disparosActual(), n);
}

TEST_F(AvionesTest, DownedInPlayScoresReportsHoldsAndGivesTenBullets) {
  eng::Object& a = Avion(-1);
  const int antes = Puntos();
  const int aviones = GameController::instancia->aviones;
  // True means the clock is not held; the hold granted by the kill shows as false.
  reloj().relojPara = true;
  DisparoArma::instancia->balas = 30;
  engine.audio().ClearRecord();
  Derribar(a);
  const std::string puntos = a.Get<Aviones>()->puntos();
  EXPECT_EQ(Puntos(), antes + std::stoi(puntos));
  EXPECT_EQ(GameController::instancia->aviones, aviones - 1);
  EXPECT_FALSE(reloj().relojPara);
  EXPECT_GE(DisparoArma::instancia->balas, 40);
  EXPECT_EQ(Sonidos("aircraft_crash"), 1);
  eng::Object* etiqueta = a.FindChild("TexPuntos");
  EXPECT_TRUE(etiqueta->activeSelf());
  // This aircraft flies with x scale -1, and a label with the same -1 ends at -1 * -1 = 1, so its
  // text is not mirrored.
  EXPECT_EQ(etiqueta->localScale(), a.localScale());
  EXPECT_EQ(etiqueta->Get<PuntosTex>()->puntos->text, puntos);
}

TEST_F(AvionesTest, BulletRewardNeverPassesSeventyFive) {
  eng::Object& a = Avion(1);
  // 70 + 10 would be 80; the magazine stops at 75.
  DisparoArma::instancia->balas = 70;
  Derribar(a);
  EXPECT_EQ(DisparoArma::instancia->balas, 75);
}

TEST_F(AvionesTest, WreckIsRemovedAfterTheLoadedClip) {
  struct Caso {
    int saveFx;
    bool porBalas;
    double largo;  // crash sound 3.2 s, flight sound 1 s
  };
  // The wait is the length of the clip in the audio source. Only a downing by bullets with effects
  // on (SaveFx 0) loads the 3.2 s crash; otherwise the 1 s flight clip remains and sets the delay.
  const Caso casos[] = {{0, true, 3.2}, {1, true, 1.0}, {0, false, 1.0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.saveFx) + (c.porBalas ? " bullets" : " game over"));
    settings().SetInt(claves::SaveFx, c.saveFx);
    Estado(estados::PlayGame);
    eng::Object& a = Avion(1);
    // Copied because the aircraft is gone by the last lookup. Another live object with the same
    // name would hide the removal.
    const std::string nombre = a.name();
    if (c.porBalas) {
      Derribar(a);
    } else {
      Estado(estados::GameOver);
      runner.Frame();
    }
    const double desde = engine.clock().sinceStart();
    runner.FramesUntil(desde + c.largo - 0.05);
    EXPECT_NE(world().Find(nombre), nullptr);
    runner.FramesUntil(desde + c.largo + 0.05);
    EXPECT_EQ(world().Find(nombre), nullptr);
  }
}

TEST_F(AvionesTest, EffectsOffStopsTheFlightSound) {
  settings().SetInt(claves::SaveFx, 1);
  eng::Object& a = Avion(1);
  EXPECT_FALSE(a.Get<eng::AudioSource>()->playing());
  // 0 means effects on. The second aircraft is created after the change and starts with its sound
  // playing.
  settings().SetInt(claves::SaveFx, 0);
  eng::Object& b = Avion(1);
  EXPECT_TRUE(b.Get<eng::AudioSource>()->playing());
}

TEST_F(AvionesTest, GameOverBringsDownWithoutReward) {
  eng::Object& a = Avion(1);
  const int antes = Puntos();
  const int aviones = GameController::instancia->aviones;
  Estado(estados::GameOver);
  runner.Frame();
  EXPECT_EQ(a.Get<Aviones>()->vidaActual(), 0);
  EXPECT_FALSE(a.Get<eng::Body>()->kinematic);
  EXPECT_EQ(Puntos(), antes);
  EXPECT_EQ(GameController::instancia->aviones, aviones);
  EXPECT_FALSE(a.FindChild("TexPuntos")->activeSelf());
  // Half a second of play later the tilt is 1 + 10 * 0.5 = 6, not 11 + 5 = 16, so it is set afresh
  // and not added to this value. The wait must stay under the 1 s flight clip, after which the
  // aircraft is removed.
  EXPECT_FLOAT_EQ(a.localEuler().z, 11.0f);
  // Play resumes before it is removed: the tilt grows from 1 degree at 10 degrees a second.
  Estado(estados::PlayGame);
  Advance(0.5);
  EXPECT_NEAR(a.localEuler().z, 6.0f, 0.25f);
}

TEST_F(AvionesTest, NoBombBelowLevelSix) {
  Nivel(5);
  for (int i = 0; i < 20; ++i) {
    eng::Object& a = Avion(i % 2 ? 1 : -1);
    AntesDelCentro(a);
    runner.Frame();
    runner.Frame();
    EXPECT_EQ(a.Get<Aviones>()->bombaPaseActual(), 0);  // the try is spent
    // The pass uses up its try even where the level allows no bomb, while the single bomb of the
    // aircraft's life is kept.
    EXPECT_EQ(a.Get<Aviones>()->bombaActual(), 1);
    a.Destroy();
  }
  EXPECT_EQ(ConComponente<BombaAvion>(), 0u);
}

TEST_F(AvionesTest, FromLevelSixOneTryPerPassAndOneBombALife) {
  Nivel(6);
  int lanzadas = 0;
  // At 6 in 10, 200 passes give about 120 drops. The limits of 90 and 150 lie more than four
  // standard deviations away, so chance alone hardly ever fails the test.
  const int n = 200;
  for (int i = 0; i < n; ++i) {
    eng::Object& a = Avion(1);
    AntesDelCentro(a);
    runner.Frame();
    runner.Frame();
    const Aviones& av = *a.Get<Aviones>();
    EXPECT_EQ(av.bombaPaseActual(), 0);
    // Still in the band: no second try in this pass.
    a.SetPosition({0.0f, 1.5f, 7.0f});
    runner.Frame();
    const size_t bombas = ConComponente<BombaAvion>();
    EXPECT_EQ(bombas, av.bombaActual() == 0 ? 1u : 0u);
    if (av.bombaActual() == 0) ++lanzadas;
    // Bombs left over would be counted in the next round, which expects exactly one or none.
    // Objects already gone can still be in the list, hence the check.
    for (const auto& o : world().objects()) {
      if (!o->gone() && o->Get<BombaAvion>()) o->Destroy();
    }
    a.Destroy();
  }
  EXPECT_GT(lanzadas, n * 45 / 100);  // 6 in 10
  EXPECT_LT(lanzadas, n * 75 / 100);
}

TEST_F(AvionesTest, TurnAtTopeAllowsAnotherTry) {
  Nivel(6);
  // The test needs an aircraft that kept its bomb, about 4 in 10. Fifty drops in a row have a
  // chance of roughly 0.6^50, under one in a billion.
  for (int intento = 0; intento < 50; ++intento) {
    eng::Object& a = Avion(1);
    AntesDelCentro(a);
    runner.Frame();
    runner.Frame();
    if (a.Get<Aviones>()->bombaActual() == 0) {  // dropped at the first try: look for a miss
      a.Destroy();
      continue;
    }
    a.SetPosition({Obj(nombres::Tope).position().x, 1.5f, 7.0f});
    runner.Frame();
    EXPECT_EQ(a.Get<Aviones>()->direccionActual(), -1);
    EXPECT_EQ(a.Get<Aviones>()->bombaPaseActual(), 1);
    EXPECT_EQ(a.localScale(), glm::vec3(-1.0f, 1.0f, 1.0f));
    return;
  }
  FAIL() << "every aircraft dropped at its first try";
}

TEST_F(AvionesTest, BombLeavesBelowTheAircraftWithItsSpeedAndDirection) {
  Nivel(6);
  // The reverse search: aircraft that kept their bomb are discarded, so the first bomb found
  // belongs to this aircraft.
  for (int i = 0; i < 50; ++i) {
    eng::Object& a = Avion(-1);
    AntesDelCentro(a);
    runner.Frame();
    runner.Frame();
    if (a.Get<Aviones>()->bombaActual() == 1) {
      a.Destroy();
      continue;
    }
    BombaAvion* b = Primero<BombaAvion>();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->speed, a.Get<Aviones>()->speed);
    EXPECT_EQ(b->direccion, -1);
    EXPECT_LT(b->object().position().y, a.position().y);
    return;
  }
  FAIL() << "no bomb in 50 passes";
}

// A shot-down aircraft whose wreck crosses the centre drops nothing.
TEST_F(AvionesTest, DownedAircraftDropsNoBomb) {
  Nivel(10);
  for (int i = 0; i < 30; ++i) {
    eng::Object& a = Avion(1);
    // Shot down well outside the centre, so it cannot have dropped its bomb before the last hit.
    a.SetPosition({8.0f, 1.5f, 7.0f});
    Derribar(a);
    AntesDelCentro(a);
    runner.Frame();
    runner.Frame();
    // Being downed also sets this to 0, so the value alone does not prove a drop; the count of
    // bombs after the loop does.
    EXPECT_EQ(a.Get<Aviones>()->bombaActual(), 0);
    a.Destroy();
  }
  EXPECT_EQ(ConComponente<BombaAvion>(), 0u);
}

TEST_F(AvionesTest, FallsUnderGravity) {
  eng::Object& a = Avion(1);
  const float y0 = a.position().y;
  Derribar(a);
  Advance(0.5);
  EXPECT_LT(a.position().y, y0 - 0.5f);
}

}  // namespace
