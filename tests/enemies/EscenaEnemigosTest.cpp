// The enemies as the scene lays them out, and a level played with the spawner releasing them.
#include <gtest/gtest.h>

#include "EnemigosFixture.h"
#include "instruments/PuntosTex.h"
#include "radar/PuntoEnRadar.h"
#include "radar/PuntoRadar.h"

namespace {

// Checks what the loaded scene gives the spawner, then plays a level with it. The list tests copy
// a template into the world, look at the copy's parts and destroy it before the next one. The
// level test starts play through GameController and counts live enemies frame by frame, so it
// depends on the clock intervals set before that call.
class EscenaEnemigosTest : public EnemigosFixture {};

TEST_F(EscenaEnemigosTest, SpawnerListsHoldShipsOfBothClassesAndSubmarines) {
  ASSERT_EQ(spawner().varcoIzq.size(), 12u);
  ASSERT_EQ(spawner().varcoDer.size(), 12u);
  ASSERT_EQ(spawner().aviones.size(), 7u);
  for (const auto* lista : {&spawner().varcoIzq, &spawner().varcoDer}) {
    // Submarines carry a class tag too, so a and b count only copies with a Varcos, and the rest
    // must be VarcoSubmarino.
    int a = 0, b = 0, sub = 0;
    for (const auto& t : *lista) {
      eng::Object& o = world().Copy(*t);
      SCOPED_TRACE(t->name);
      const bool clase = o.tag() == etiquetas::varcoClaseA || o.tag() == etiquetas::varcoClaseB;
      EXPECT_TRUE(clase);
      if (o.Get<Varcos>()) {
        (o.tag() == etiquetas::varcoClaseA ? a : b) += 1;
        ASSERT_NE(o.Get<Varcos>()->texPuntos, nullptr);
        EXPECT_NE(o.Get<Varcos>()->explosion, nullptr);
        EXPECT_NE(o.Get<Varcos>()->texPuntos->Get<PuntosTex>(), nullptr);
        EXPECT_FALSE(o.Get<Varcos>()->texPuntos->activeSelf());
      } else {
        ASSERT_NE(o.Get<VarcoSubmarino>(), nullptr);
        ++sub;
        EXPECT_NE(o.Get<VarcoSubmarino>()->imgTime, nullptr);
        EXPECT_NE(o.Get<VarcoSubmarino>()->texPuntos->Get<PuntosTex>(), nullptr);
      }
      ASSERT_NE(o.Get<eng::Body>(), nullptr);
      EXPECT_TRUE(o.Get<eng::Body>()->kinematic);
      ASSERT_NE(o.Get<eng::Collider>(), nullptr);
      EXPECT_FALSE(o.Get<eng::Collider>()->trigger);
      ASSERT_NE(o.Get<eng::AudioSource>(), nullptr);
      EXPECT_GT(o.Get<eng::AudioSource>()->clip->length, 0.0f);
      ASSERT_NE(o.Get<PuntoEnRadar>(), nullptr);
      EXPECT_NE(o.Get<PuntoEnRadar>()->punto, nullptr);
      o.Destroy();
    }
    // The minimums add up to 7 of the 12 entries, so the other five may be of any of the three
    // kinds.
    EXPECT_GE(a, 3);
    EXPECT_GE(b, 3);
    EXPECT_GE(sub, 1);
  }
  for (const auto& t : spawner().aviones) {
    eng::Object& o = world().Copy(*t);
    SCOPED_TRACE(t->name);
    EXPECT_EQ(o.tag(), etiquetas::Aviones);
    const Aviones& av = *o.Get<Aviones>();
    EXPECT_GE(av.agujeros.size(), 3u);
    EXPECT_NE(av.explosion, nullptr);
    EXPECT_NE(av.humo, nullptr);
    EXPECT_NE(av.bomba, nullptr);
    EXPECT_NE(o.FindChild(nombres::trigerPadre), nullptr);
    EXPECT_NE(av.texPuntos->Get<PuntosTex>(), nullptr);
    o.Destroy();
  }
}

TEST_F(EscenaEnemigosTest, BombAndTorpedoAreTaggedEnemies) {
  // Each template is reached through a copy of the one before: aircraft, then its bomb, then the
  // bomb's torpedo.
  eng::Object& a = world().Copy(*spawner().aviones.front());
  eng::Object& b = world().Copy(*a.Get<Aviones>()->bomba);
  eng::Object& t = world().Copy(*b.Get<BombaAvion>()->torpedo);
  EXPECT_EQ(b.tag(), etiquetas::enemigo);
  EXPECT_EQ(t.tag(), etiquetas::enemigo);
  EXPECT_FALSE(b.Get<eng::Collider>()->trigger);  // touch and bullet rays find them
  EXPECT_FALSE(t.Get<eng::Collider>()->trigger);
  EXPECT_NE(b.Get<eng::Body>(), nullptr);
  EXPECT_NE(b.Get<BombaAvion>()->agua, nullptr);
  EXPECT_NE(t.Get<TorpedoEnemigo>()->torpedo, nullptr);
}

// A level from level 7 with the spawner on: ships, submarines and aircraft come and go, every
// vessel has its own dot, and the game keeps running.
TEST_F(EscenaEnemigosTest, ALevelWithTheSpawnerRunning) {
  // Leaves the PlayGame state set by SetUp. If play has not begun after the first frame, the loop
  // below stops with both maxima at 0 and the test fails.
  Estado(estados::StartGame);
  GameController::instancia->nivel = 7;
  reloj().barco = 6;
  reloj().avion = 6;
  GameController::instancia->tiempoEnemigos = 2;
  GameController::instancia->PlayGameInterticial();
  size_t maxBarcos = 0, maxAviones = 0;
  bool dotsMatch = true;
  for (int i = 0; i < 60 * 50; ++i) {
    runner.Frame();
    if (GameManager::instancia->gameState != estados::PlayGame) break;
    size_t barcos = ConComponente<Varcos>() + ConComponente<VarcoSubmarino>();
    // Enemies come and go, so the peak is kept; the last frame alone might hold none.
    maxBarcos = std::max(maxBarcos, barcos);
    maxAviones = std::max(maxAviones, ConComponente<Aviones>());
    if (i % 50 == 0) {
      std::vector<PuntoRadar*> puntos;
      Obj(nombres::Radar).GetAllInChildren(puntos);
      // Fewer dots than vessels is allowed, since a sunk ship loses its dot shortly before it is
      // removed. More dots than vessels means one was left behind, and a single bad sample keeps
      // the flag false.
      dotsMatch = dotsMatch && puntos.size() <= barcos;
    }
  }
  EXPECT_GT(maxBarcos, 0u);
  EXPECT_GT(maxAviones, 0u);
  EXPECT_TRUE(dotsMatch);
}

}  // namespace
