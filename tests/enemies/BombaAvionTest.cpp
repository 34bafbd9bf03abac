// Bombs and enemy torpedoes: reward pictures, the rewards of each way to end, the fall into the
// water, the penalty on arrival and the end of the game.
#include <gtest/gtest.h>

#include <string>
#include "EnemigosFixture.h"

#include "engine/Visual.h"
#include "weapons/Balas.h"
#include "weapons/Cristales.h"
#include "weapons/MisilMovimiento.h"

namespace {

class BombaAvionTest : public EnemigosFixture {
 protected:
  eng::TemplateRef BombaT() { return spawner().aviones.front() ? PlantillaBomba() : nullptr; }
  eng::TemplateRef PlantillaBomba() {
    eng::Object& a = world().Copy(*spawner().aviones.front());
    eng::TemplateRef t = a.Get<Aviones>()->bomba;
    a.Destroy();
    return t;
  }
  BombaAvion& Bomba(glm::vec3 donde = {2.0f, 1.5f, 7.0f}, float speed = 2.0f, int direccion = 1) {
    eng::TemplateRef t = PlantillaBomba();
    eng::Object& o = world().Copy(*t, donde, eng::EulerToQuat(t->euler));
    auto& b = *o.Get<BombaAvion>();
    b.speed = speed;
    b.direccion = direccion;
    runner.Frame();
    return b;
  }
  TorpedoEnemigo& Torpedo(glm::vec3 donde = {3.0f, -0.01f, 6.0f}) {
    eng::TemplateRef t = PlantillaBomba();
    eng::Object& bomba = world().Copy(*t);
    eng::TemplateRef tt = bomba.Get<BombaAvion>()->torpedo;
    bomba.Destroy();
    eng::Object& o = world().Copy(*tt, donde, eng::EulerToQuat(tt->euler));
    runner.Frame();
    return *o.Get<TorpedoEnemigo>();
  }
  size_t Grietas() { return Cristales::instancia ? Cristales::instancia->object().children().size() : 0; }

  // Where a finger touches an object on the screen.
  glm::vec2 EnPantalla(const eng::Object& o) {
    const glm::vec2 screen = engine.input().screenSize();
    return glm::vec2(world().mainCamera()->WorldToScreen(o.position(), screen));
  }
  // The touch handler's reward lines: the kind it granted, one line a reward.
  size_t Premios(int imgTipo) {
    size_t n = 0;
    for (const auto& l : engine.log().Lines()) n += l == std::to_string(imgTipo) ? 1 : 0;
    return n;
  }
  // A magazine and a clock to measure the rewards against, the clock's hold run out.
  void Medir() {
    Advance(3.1);
    reloj().ActualizarTiempo("0030");
    DisparoArma::instancia->IniciarBalas(20);
  }
  // A finger that comes down on the object and keeps moving over it, a pixel a frame, for the
  // given time.
  void Frotar(const eng::Object& o, double segundos, int dedo = 1) {
    const glm::vec2 p = EnPantalla(o);
    runner.TouchDown(dedo, p);
    runner.Frame();
    const double hasta = engine.clock().sinceStart() + segundos;
    for (int i = 1; engine.clock().sinceStart() < hasta; ++i) {
      runner.TouchMove(dedo, p + glm::vec2(static_cast<float>(i % 4), 0.0f));
      runner.Frame();
    }
    runner.TouchUp(dedo);
    runner.Frame();
  }
  // The reward each kind gives, as measured from Medir(): the clock, and the magazine.
  struct Premio {
    float reloj;
    int balas;
  };
  static Premio Uno(int imgTipo) { return imgTipo < 6 ? Premio{40.0f, 20} : Premio{30.0f, 75}; }
  static Premio Ninguno() { return {30.0f, 20}; }
  void EsperaPremio(Premio p) {
    EXPECT_FLOAT_EQ(reloj().cronometro, p.reloj);
    EXPECT_EQ(DisparoArma::instancia->balas, p.balas);
  }
};

TEST_F(BombaAvionTest, PictureShowsTheRewardKind) {
  int tiempo = 0;
  const int n = 300;
  for (int i = 0; i < n; ++i) {
    BombaAvion& b = Bomba();
    const bool balas = b.imgTipo > 5;
    EXPECT_GE(b.imgTipo, 0);
    EXPECT_LE(b.imgTipo, 9);
    EXPECT_EQ(b.imgBalas->activeSelf(), balas) << b.imgTipo;
    EXPECT_EQ(b.imgTime->activeSelf(), !balas) << b.imgTipo;
    EXPECT_FALSE(b.texPuntos->activeSelf());
    tiempo += balas ? 0 : 1;
    b.object().Destroy();
  }
  EXPECT_GT(tiempo, n * 50 / 100);  // about 6 in 10 carry time
  EXPECT_LT(tiempo, n * 70 / 100);
}

// Destroyed in the air: only the bullets kind refills the gun by itself; the callers that
// touch add the time.
TEST_F(BombaAvionTest, DestroyedBombRewardsByKind) {
  struct Caso {
    int imgTipo;
    int balas;  // afterwards, from 20
  };
  const Caso casos[] = {{0, 20}, {5, 20}, {6, 75}, {9, 75}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.imgTipo);
    BombaAvion& b = Bomba();
    b.imgTipo = c.imgTipo;
    DisparoArma::instancia->IniciarBalas(20);
    const float reloj0 = reloj().cronometro;
    const glm::vec3 donde = b.object().position();
    b.Destruir();
    EXPECT_EQ(DisparoArma::instancia->balas, c.balas);
    EXPECT_FLOAT_EQ(reloj().cronometro, reloj0);
    EXPECT_FALSE(b.vivo());
    EXPECT_FALSE(b.moviendo());
    EXPECT_TRUE(b.texPuntos->activeSelf());
    EXPECT_FLOAT_EQ(b.texPuntos->localScale().x, donde.z);
    EXPECT_GE(Vivos("Explosion(Clone)"), 1u);
    // A second call does nothing.
    DisparoArma::instancia->IniciarBalas(20);
    b.Destruir();
    EXPECT_EQ(DisparoArma::instancia->balas, 20);
  }
}

TEST_F(BombaAvionTest, DestroyedBombStaysWhereItWasAndGoesAfterThreeSeconds) {
  BombaAvion& b = Bomba();
  Advance(0.2);
  b.Destruir();
  const glm::vec3 donde = b.object().position();
  Advance(1.0);
  EXPECT_NEAR(glm::length(b.object().position() - donde), 0.0f, 1e-4f);
  const eng::Ref<eng::Object> o(&b.object());
  Advance(1.9);
  EXPECT_TRUE(o);
  Advance(0.15);
  EXPECT_FALSE(o);
}

// The blast takes the bomb's own body out of view; its label stays for the 3 s.
TEST_F(BombaAvionTest, DestroyedBombIsNoLongerDrawn) {
  BombaAvion& b = Bomba();
  auto dibujada = [&b] {
    const auto* modelo = b.object().Get<eng::MeshRenderer>();
    const auto* sprite = b.object().Get<eng::SpriteRenderer>();
    return (modelo && modelo->enabled) || (sprite && sprite->enabled);
  };
  ASSERT_TRUE(dibujada());
  b.Destruir();
  EXPECT_FALSE(dibujada());
  Advance(1.0);
  EXPECT_FALSE(dibujada());
  EXPECT_TRUE(b.texPuntos->activeSelf());
}

TEST_F(BombaAvionTest, FallsIntoTheWaterAndBecomesOneTorpedo) {
  BombaAvion& b = Bomba({1.0f, 1.0f, 8.0f});
  const eng::Ref<eng::Object> o(&b.object());
  const float y0 = o->position().y;
  Advance(0.3);
  EXPECT_LT(o->position().y, y0 - 0.05f);  // it really falls
  for (int i = 0; i < 250 && o; ++i) runner.Frame();
  ASSERT_FALSE(o);
  EXPECT_EQ(Vivos("ExploAgua(Clone)"), 1u);
  EXPECT_LT(engine.clock().sinceStart(), 4.0);  // under two seconds of fall
  EXPECT_EQ(ConComponente<TorpedoEnemigo>(), 1u);
  runner.Frame();  // the torpedo's creation step
  const TorpedoEnemigo* t = Primero<TorpedoEnemigo>();
  EXPECT_EQ(t->imgBalas->activeSelf(), t->imgTipo > 5);
  EXPECT_EQ(t->imgTime->activeSelf(), t->imgTipo <= 5);
}

TEST_F(BombaAvionTest, DriftsAtHalfTheAircraftSpeedTheWayItFlies) {
  BombaAvion& b = Bomba({0.0f, 1.8f, 8.0f}, 2.0f, 1);
  const float x0 = b.object().position().x;
  Advance(0.5);
  EXPECT_NEAR(b.object().position().x, x0 - 0.5f, 0.03f);  // toward -x, like its aircraft
}

// With the settings menu open the bomb hangs in the air instead of falling into the water.
TEST_F(BombaAvionTest, HeldInTheAirOutsidePlay) {
  BombaAvion& b = Bomba({0.0f, 1.5f, 8.0f});
  const eng::Ref<eng::Object> o(&b.object());
  Advance(0.2);
  Estado(estados::MenuGame);
  runner.Frame();
  const float y = b.object().position().y;
  Advance(3.0);
  ASSERT_TRUE(o);
  EXPECT_NEAR(b.object().position().y, y, 0.02f);
  EXPECT_EQ(ConComponente<TorpedoEnemigo>(), 0u);
  Estado(estados::PlayGame);
  Advance(0.3);
  EXPECT_LT(b.object().position().y, y - 0.05f);
}

TEST_F(BombaAvionTest, GameOverRemovesBombsAndTorpedoesWithoutAnything) {
  Bomba();
  TorpedoEnemigo& t = Torpedo();
  const eng::Ref<eng::Object> o(&t.object());
  reloj().ActualizarTiempo("0030");
  DisparoArma::instancia->IniciarBalas(20);
  const size_t grietas = Grietas();
  Estado(estados::GameOver);
  runner.Frame();
  EXPECT_EQ(ConComponente<BombaAvion>(), 0u);
  EXPECT_FALSE(o);
  EXPECT_EQ(Vivos("Explosion(Clone)"), 0u);
  EXPECT_FLOAT_EQ(reloj().cronometro, 30.0f);
  EXPECT_EQ(DisparoArma::instancia->balas, 20);
  EXPECT_EQ(Grietas(), grietas);
}

TEST_F(BombaAvionTest, TorpedoHeadsForThePlayerLevel) {
  TorpedoEnemigo& t = Torpedo({6.0f, -0.01f, 8.0f});
  const glm::vec3 e = t.object().localEuler();
  EXPECT_FLOAT_EQ(e.x, 0.0f);
  EXPECT_FLOAT_EQ(e.z, 0.0f);
  const glm::vec3 f = t.object().forward();
  const glm::vec3 hacia = glm::normalize(glm::vec3(-6.0f, 0.0f, -8.0f));
  EXPECT_NEAR(glm::dot(f, hacia), 1.0f, 1e-4f);
  const glm::vec3 p0 = t.object().position();
  Advance(1.0);
  EXPECT_NEAR(glm::length(t.object().position() - p0), 0.5f, 0.02f);
}

TEST_F(BombaAvionTest, ArrivalCracksTheGlassAndTakesTenSecondsFlooredAtZero) {
  struct Caso {
    const char* antes;
    float despues;
  };
  const Caso casos[] = {{"0030", 20.0f}, {"0010", 0.0f}, {"0007", 0.0f}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.antes);
    reloj().ActualizarTiempo(c.antes);
    const size_t grietas = Grietas();
    TorpedoEnemigo& t = Torpedo({0.0f, -0.01f, 0.52f});
    const eng::Ref<eng::Object> o(&t.object());
    Advance(0.1);
    EXPECT_FALSE(o);
    EXPECT_FLOAT_EQ(reloj().cronometro, c.despues);
    EXPECT_EQ(Grietas(), grietas + 1);
  }
}

TEST_F(BombaAvionTest, TorpedoEndsOnceWhicheverWay) {
  // Touched: explosion, label, hidden body, and it can no longer hurt the player.
  reloj().ActualizarTiempo("0030");
  TorpedoEnemigo& t = Torpedo({0.0f, -0.01f, 1.0f});
  const eng::Ref<eng::Object> o(&t.object());
  t.Destruir();
  EXPECT_FALSE(t.torpedo->activeSelf());
  EXPECT_TRUE(t.texPuntos->activeSelf());
  EXPECT_FLOAT_EQ(t.texPuntos->localScale().x, t.object().position().z);
  EXPECT_EQ(Vivos("Explosion(Clone)"), 1u);
  const size_t grietas = Grietas();
  Advance(2.5);  // it slides on past the arrival line
  ASSERT_TRUE(o);
  EXPECT_LT(t.object().position().z, 0.5f);
  EXPECT_FLOAT_EQ(reloj().cronometro, 30.0f);
  EXPECT_EQ(Grietas(), grietas);
  t.ImpactoConTorpedo();
  t.Impacto();
  EXPECT_FLOAT_EQ(reloj().cronometro, 30.0f);
  Advance(0.6);
  EXPECT_FALSE(o);

  // Hit by the player's torpedo: no explosion of its own.
  TorpedoEnemigo& u = Torpedo({2.0f, -0.01f, 6.0f});
  const size_t explosiones = Vivos("Explosion(Clone)");
  u.ImpactoConTorpedo();
  EXPECT_FALSE(u.vivo());
  EXPECT_FALSE(u.torpedo->activeSelf());
  EXPECT_TRUE(u.texPuntos->activeSelf());
  EXPECT_EQ(Vivos("Explosion(Clone)"), explosiones);
  u.Destruir();
  EXPECT_EQ(Vivos("Explosion(Clone)"), explosiones);
}

// The player's torpedo that strikes an enemy torpedo grants that torpedo's reward: 10 s on the
// clock, held a moment, for the time kinds; a full magazine for the bullet kinds.
TEST_F(BombaAvionTest, APlayersTorpedoGrantsTheEnemyTorpedosReward) {
  struct Caso {
    int imgTipo;
    float reloj;  // afterwards, from 30 s
    int balas;    // afterwards, from 20
    bool sujeto;  // the clock held
  };
  const Caso casos[] = {{0, 40.0f, 20, true}, {5, 40.0f, 20, true}, {6, 30.0f, 75, false}, {9, 30.0f, 75, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.imgTipo);
    Advance(3.1);  // the hold of the case before has run out
    reloj().ActualizarTiempo("0030");
    DisparoArma::instancia->IniciarBalas(20);
    ASSERT_TRUE(reloj().relojPara);
    TorpedoEnemigo& enemigo = Torpedo({1.0f, -0.01f, 6.0f});
    enemigo.imgTipo = c.imgTipo;
    // Out of the enemy torpedo's way, so that only the contact below reaches it.
    eng::Object& nuestro = world().Copy(*DisparoArma::instancia->torpedo, {-4.0f, 0.0f, 3.0f}, glm::quat(1, 0, 0, 0));
    runner.Frame();
    nuestro.Get<MisilMovimiento>()->OnContact(eng::Contact{&enemigo.object(), enemigo.object().position()});
    EXPECT_FALSE(enemigo.vivo());
    EXPECT_FLOAT_EQ(reloj().cronometro, c.reloj);
    EXPECT_EQ(DisparoArma::instancia->balas, c.balas);
    EXPECT_EQ(!reloj().relojPara, c.sujeto);
  }
}

// One reward per bomb or enemy torpedo, whatever reaches it after it is gone: it slides on for
// 3 s in reach of the fingers, and each began or moved touch on it casts a ray.
class UnPremioTest : public BombaAvionTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnPremioTest, ManyTouchesOverADestroyedBombsSlideGiveOneReward) {
  Medir();
  BombaAvion& b = Bomba({0.5f, 1.5f, 6.0f});
  b.imgTipo = GetParam();
  Frotar(b.object(), 0.1);  // destroys it: the reward
  EXPECT_FALSE(b.vivo());
  EXPECT_EQ(Premios(GetParam()), 1u);
  EsperaPremio(Uno(GetParam()));
  // The rest of its slide, a finger moving over it every frame: nothing more.
  reloj().ActualizarTiempo("0030");
  DisparoArma::instancia->IniciarBalas(20);
  const eng::Ref<eng::Object> o(&b.object());
  Frotar(b.object(), 2.5);
  ASSERT_TRUE(o);  // still there, under the finger, to the end
  EXPECT_EQ(Premios(GetParam()), 1u);
  EsperaPremio(Ninguno());
}

TEST_P(UnPremioTest, TwoFingersOnOneBombInOneFrameGiveOneReward) {
  Medir();
  BombaAvion& b = Bomba({-0.5f, 1.5f, 6.0f});
  b.imgTipo = GetParam();
  const glm::vec2 p = EnPantalla(b.object());
  runner.TouchDown(1, p);
  runner.TouchDown(2, p + glm::vec2(2.0f, 0.0f));
  runner.Frame();
  EXPECT_FALSE(b.vivo());
  EXPECT_EQ(Premios(GetParam()), 1u);
  EsperaPremio(Uno(GetParam()));
}

TEST_P(UnPremioTest, ABombShotDownThenTouchedGivesNothingMore) {
  Medir();
  BombaAvion& b = Bomba({0.0f, 1.5f, 6.0f});
  b.imgTipo = GetParam();
  eng::Object& bala = world().Copy(*DisparoArma::instancia->bala, {0.0f, 1.5f, 5.5f}, glm::quat(1, 0, 0, 0));
  bala.Get<Balas>()->OnContact(eng::Contact{&b.object(), b.object().position()});
  EXPECT_FALSE(b.vivo());
  // The bullet's own reward: bullets for the bullet kinds, nothing for time.
  EsperaPremio(GetParam() < 6 ? Ninguno() : Uno(GetParam()));
  reloj().ActualizarTiempo("0030");
  DisparoArma::instancia->IniciarBalas(20);
  Frotar(b.object(), 1.0);
  EXPECT_EQ(Premios(GetParam()), 0u);
  EsperaPremio(Ninguno());
}

TEST_P(UnPremioTest, AnEnemyTorpedoPaysOnceWhicheverWeaponsReachIt) {
  Medir();
  TorpedoEnemigo& t = Torpedo({0.5f, -0.01f, 6.0f});
  t.imgTipo = GetParam();
  // Two of the player's torpedoes strike it: the first ends it and earns the reward.
  for (int i = 0; i < 2; ++i) {
    eng::Object& nuestro = world().Copy(*DisparoArma::instancia->torpedo, {-4.0f, 0.0f, 3.0f}, glm::quat(1, 0, 0, 0));
    runner.Frame();
    nuestro.Get<MisilMovimiento>()->OnContact(eng::Contact{&t.object(), t.object().position()});
  }
  EXPECT_FALSE(t.vivo());
  EsperaPremio(Uno(GetParam()));
  // Fingers over it as it slides on: nothing more.
  reloj().ActualizarTiempo("0030");
  DisparoArma::instancia->IniciarBalas(20);
  Frotar(t.object(), 1.0);
  EXPECT_EQ(Premios(GetParam()), 0u);
  EsperaPremio(Ninguno());
}

TEST_P(UnPremioTest, ATouchedEnemyTorpedoPaysOnce) {
  Medir();
  TorpedoEnemigo& t = Torpedo({-0.5f, -0.01f, 6.0f});
  t.imgTipo = GetParam();
  Frotar(t.object(), 0.1);
  EXPECT_FALSE(t.vivo());
  EXPECT_EQ(Premios(GetParam()), 1u);
  EsperaPremio(Uno(GetParam()));
  reloj().ActualizarTiempo("0030");
  DisparoArma::instancia->IniciarBalas(20);
  Frotar(t.object(), 1.5);
  eng::Object& nuestro = world().Copy(*DisparoArma::instancia->torpedo, {-4.0f, 0.0f, 3.0f}, glm::quat(1, 0, 0, 0));
  runner.Frame();
  nuestro.Get<MisilMovimiento>()->OnContact(eng::Contact{&t.object(), t.object().position()});
  EXPECT_EQ(Premios(GetParam()), 1u);
  EsperaPremio(Ninguno());
}

INSTANTIATE_TEST_SUITE_P(PorTipo, UnPremioTest, ::testing::Values(2, 8), [](const ::testing::TestParamInfo<int>& i) {
  return std::string(i.param < 6 ? "Tiempo" : "Balas") + std::to_string(i.param);
});

}  // namespace
