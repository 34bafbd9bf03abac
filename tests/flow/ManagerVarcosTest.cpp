#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>

#include "enemies/Aviones.h"
#include "enemies/VarcoSubmarino.h"
#include "enemies/Varcos.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "flow/FlowFixture.h"
#include "words/Etiquetas.h"

namespace {

class ManagerVarcosTest : public FlowFixture {
 protected:
  void SetUp() override { Load(); }

  static eng::TemplateRef Barco() {
    return eng::MakeTemplate("BarcoPrueba", [](eng::Object& o) {
      o.SetTag(etiquetas::varcoClaseA);
      o.Add<Varcos>();
    });
  }
  static eng::TemplateRef Submarino() {
    return eng::MakeTemplate("SubmarinoPrueba", [](eng::Object& o) {
      o.SetTag(etiquetas::varcoClaseB);
      o.Add<VarcoSubmarino>();
    });
  }
  static eng::TemplateRef Avion() {
    return eng::MakeTemplate("AvionPrueba",
                             [](eng::Object& o) {
                               o.SetTag(etiquetas::Aviones);
                               o.Add<Aviones>();
                             },
                             {0.0f, 1.0f, 8.0f});
  }
  // Each slot on both sides holds the same template, so the kind of ship doesn't depend on the
  // slot or side the spawner picks.
  void Plantillas(const eng::TemplateRef& barco) {
    spawner().varcoIzq.assign(12, barco);
    spawner().varcoDer.assign(12, barco);
    spawner().aviones.assign(7, Avion());
  }
  int Copias(const std::string& nombre) {
    int n = 0;
    for (const auto& o : world().objects())
      if (!o->gone() && o->name() == nombre + "(Clone)") ++n;
    return n;
  }
  // Play with a long allowance, the spawner armed with these numbers.
  void Armado(int varcos, int aviones, int intervalo) {
    Jugar();
    // The level's own 35 s would run out during the longer tests, and the game over would end the
    // releases.
    reloj().ActualizarTiempo("999");
    spawner().CantidadObjetivos(varcos, aviones, intervalo);
    // With the count at 1, the first release comes about a second later instead of after a full
    // interval.
    spawner().timeCount = 1;
  }
};

// With the scene's own lists (or small stand-ins while they are empty): the first enemy of
// level 0 comes from a ship list within about a second of the clock's start.
TEST_F(ManagerVarcosTest, FirstReleaseOfLevelZeroComesFromAShipList) {
  if (spawner().varcoIzq.size() < 12 || spawner().varcoDer.size() < 12 || spawner().aviones.size() < 7)
    Plantillas(Barco());
  ASSERT_GE(spawner().varcoIzq.size(), 12u);
  const size_t antes = world().liveObjectCount();
  Jugar();
  EXPECT_EQ(spawner().NumeroEnemigos(), 0);
  Advance(1.02);
  EXPECT_GT(world().liveObjectCount(), antes);
  Varcos* barco = world().FindComponent<Varcos>();
  VarcoSubmarino* submarino = world().FindComponent<VarcoSubmarino>();
  ASSERT_TRUE(barco || submarino);
  EXPECT_EQ(world().FindComponent<Aviones>(), nullptr);
  // The list may also yield a submarine, which isn't counted; only a ship uses up the level's
  // single target and stops the releases.
  if (barco) {
    EXPECT_EQ(spawner().NumeroVarcos(), 0);
    EXPECT_EQ(spawner().NumeroEnemigos(), 1);
    EXPECT_FALSE(spawner().tiempoOn);
    EXPECT_GE(std::fabs(barco->object().position().x), 15.0f);  // placed on its side of the sea
  }
}

TEST_F(ManagerVarcosTest, SubmarinesNeitherCountNorStopTheReleases) {
  Plantillas(Submarino());
  Armado(1, 0, 5);
  // Even at 6 s apart, releases at 1, 7, 13 and so on up to 37 s make seven.
  Advance(40.0);
  EXPECT_GE(Copias("SubmarinoPrueba"), 7);
  EXPECT_EQ(spawner().NumeroVarcos(), 1);
  EXPECT_EQ(spawner().NumeroEnemigos(), 0);
  EXPECT_TRUE(spawner().tiempoOn);
}

TEST_F(ManagerVarcosTest, AtMostFiveCountedEnemiesAlive) {
  Plantillas(Barco());
  Armado(8, 0, 5);
  Advance(30.0);
  EXPECT_EQ(Copias("BarcoPrueba"), 5);
  EXPECT_EQ(spawner().NumeroEnemigos(), 5);
  Advance(20.0);
  EXPECT_EQ(Copias("BarcoPrueba"), 5);
  // Lowers only the count; the object stays in the world. The copies therefore rise to 6, which
  // leaves 8 - 6 = 2 ships to come.
  spawner().DescontarNumeroEnemigos();
  Advance(6.1);  // the next attempt comes at most a full interval later
  EXPECT_EQ(Copias("BarcoPrueba"), 6);
  EXPECT_EQ(spawner().NumeroVarcos(), 2);
}

TEST_F(ManagerVarcosTest, NoShipsLeftReleasesOnlyAircraft) {
  Plantillas(Barco());
  Armado(0, 3, 5);
  Advance(20.0);
  EXPECT_EQ(Copias("AvionPrueba"), 3);
  EXPECT_EQ(Copias("BarcoPrueba"), 0);
  EXPECT_EQ(spawner().NumeroAviones(), 0);
  EXPECT_FALSE(spawner().tiempoOn);
}

// The choice between a ship and an aircraft at its edges, with both kinds left to release: a draw
// of 0 to 5 is a ship, 6 to 9 an aircraft. Every frame starts the generator anew from a seed
// whose first draw from 0 to 10 is the one wanted, so the release draws it.
TEST_F(ManagerVarcosTest, ADrawOfFiveIsAShipAndOfSixAnAircraft) {
  Plantillas(Barco());
  auto seedDrawing = [](int wanted) {
    for (uint64_t seed = 1;; ++seed) {
      eng::Random r(seed);
      if (r.Range(0, 10) == wanted) return seed;
    }
  };
  for (const auto& [draw, ship] : {std::pair{0, true}, std::pair{5, true}, std::pair{6, false}, std::pair{9, false}}) {
    Armado(3, 3, 5);
    const uint64_t seed = seedDrawing(draw);
    for (int i = 0; i < 200 && spawner().NumeroVarcos() + spawner().NumeroAviones() == 6; ++i) {
      engine.random().Seed(seed);
      runner.Frame();
    }
    EXPECT_EQ(spawner().NumeroVarcos(), ship ? 2 : 3) << "a draw of " << draw;
    EXPECT_EQ(spawner().NumeroAviones(), ship ? 3 : 2) << "a draw of " << draw;
    for (const auto& o : world().objects()) {
      if (o->name() == "BarcoPrueba(Clone)" || o->name() == "AvionPrueba(Clone)") o->Destroy();
    }
  }
}

TEST_F(ManagerVarcosTest, NothingIsReleasedOutsidePlay) {
  Plantillas(Barco());
  Armado(3, 0, 5);
  gm().SelecMenu();
  // Longer than two intervals, so a release that ignored the menu would show.
  Advance(12.0);
  EXPECT_EQ(Copias("BarcoPrueba"), 0);
  gm().SelecMenu();
  Advance(6.2);
  EXPECT_GE(Copias("BarcoPrueba"), 1);
}

}  // namespace
