// The weapons against the scene's own ship templates: the aiming ray, the bullets and the
// torpedoes reach real hulls at the heights the scene gives them.
#include "enemies/Aviones.h"
#include "enemies/BombaAvion.h"
#include "engine/World.h"
#include "flow/ManagerVarcos.h"
#include "screens/CanvasGame.h"
#include "weapons/ArmasFixture.h"
#include "weapons/PuntoEnRadarTorpedo.h"
#include "weapons/PuntoTorpedo.h"

namespace {

class EscenaArmasTest : public ArmasFixture {
 protected:
  // A copy of the first ship template of the scene, held still straight ahead.
  eng::Object* Barco(float z) {
    if (!ManagerVarcos::instancia || ManagerVarcos::instancia->varcoIzq.empty()) return nullptr;
    eng::Object& b = world().Copy(*ManagerVarcos::instancia->varcoIzq.front());
    b.SetPosition({0.0f, b.position().y, z});
    b.SetName("BarcoDePrueba");
    return &b;
  }
  void Quieto(eng::Object& b) {
    Estado(estados::MenuGame);  // let the copy take its creation step without sailing off
    runner.Frame();
    b.SetPosition({0.0f, b.position().y, b.position().z});
    Estado(estados::PlayGame);
  }
};

TEST_F(EscenaArmasTest, TargetRayNamesAShipStraightAhead) {
  eng::Object* b = Barco(12.0f);
  ASSERT_NE(b, nullptr) << "the scene's ship templates";
  ASSERT_NE(CanvasGame::instancia, nullptr) << "the in-game panel";
  Quieto(*b);
  runner.Frame();
  EXPECT_EQ(CanvasGame::instancia->varcoTarget, "BarcoDePrueba");
}

TEST_F(EscenaArmasTest, ATorpedoMeetsAShipAheadAndIsBackHalfASecondAfterTheHit) {
  eng::Object* b = Barco(8.0f);
  ASSERT_NE(b, nullptr) << "the scene's ship templates";
  Quieto(*b);
  eng::Ref<eng::Object> barco(b);
  Arma().DisparaTorpedoOn();
  runner.Frame();
  eng::Ref<eng::Object> t(Vivo("Torpedo1"));
  ASSERT_TRUE(t);
  runner.Frame();
  auto* punto = t->Get<PuntoEnRadarTorpedo>()->elPunto->Get<PuntoTorpedo>();
  EXPECT_TRUE(punto->puntoRojo->enabled);  // the forward ray sees the hull
  const double desde = engine.clock().sinceStart();
  while (t && Arma().disparoTorpedo < 3 && engine.clock().sinceStart() - desde < 15.0) {
    if (barco) barco->SetPosition({0.0f, barco->position().y, 8.0f});
    runner.Frame();
  }
  EXPECT_LT(engine.clock().sinceStart() - desde, (8.0 - 1.6) / 1.3 + 0.6);
  EXPECT_EQ(Arma().disparoTorpedo, 3);
}

TEST_F(EscenaArmasTest, LevelBulletsStrikeAShipAhead) {
  eng::Object* b = Barco(10.0f);
  ASSERT_NE(b, nullptr) << "the scene's ship templates";
  Quieto(*b);
  eng::Ref<eng::Object> barco(b);
  Arma().Disparar(true);
  Advance(0.25);
  Arma().Disparar(false);
  eng::Ref<eng::Object> bala(Vivo("Bala(Clone)"));
  ASSERT_TRUE(bala);
  Advance(1.5);
  EXPECT_FALSE(bala);  // gone 0.2 s after its contact, long before z 32
}

// A touched bomb with an ammunition icon fills the magazine; with a time icon it adds 10 s.
TEST_F(EscenaArmasTest, TouchingABombGrantsItsReward) {
  ASSERT_NE(ManagerVarcos::instancia, nullptr);
  ASSERT_FALSE(ManagerVarcos::instancia->aviones.empty()) << "the scene's aircraft templates";
  eng::Object& a = world().Copy(*ManagerVarcos::instancia->aviones.front());
  ASSERT_NE(a.Get<Aviones>(), nullptr);
  const eng::TemplateRef bomba = a.Get<Aviones>()->bomba;
  a.Destroy();
  ASSERT_TRUE(bomba) << "the aircraft's bomb template";
  struct Caso {
    int imgTipo;
    const char* linea;
  };
  for (const Caso c : {Caso{8, "8"}, Caso{5, "5"}}) {
    SCOPED_TRACE(c.imgTipo);
    Arma().IniciarBalas(75);
    Arma().balas = 30;
    eng::Object& b = world().Copy(*bomba);
    const glm::vec3 ojo = Obj("CuerpoMira").position();
    const glm::vec3 donde = ojo + glm::vec3(0.0f, 0.0f, 6.0f);
    b.SetPosition(donde);
    runner.Frame();  // its creation step draws a kind; set ours after it
    b.Get<BombaAvion>()->imgTipo = c.imgTipo;
    b.SetPosition(donde);  // back in the line of sight for the touch
    runner.TouchDown(7, engine.input().screenSize() * 0.5f);
    runner.Frame();
    runner.TouchUp(7);
    EXPECT_TRUE(Logged(c.linea));
    EXPECT_EQ(Arma().balas, c.imgTipo >= 6 ? 75 : 30);
    Advance(4.0);
  }
}

}  // namespace
