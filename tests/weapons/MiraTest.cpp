// Where the gun fires, as the player sees it: the reticle at the point the barrels aim at, the mark
// where a bullet strikes, and the player's torpedo showing once clear of the launcher.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Physics.h"
#include "engine/Ui.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "weapons/ArmasFixture.h"
#include "weapons/PuntoMira.h"
#include "words/Etiquetas.h"

namespace {

class MiraTest : public ArmasFixture {
 protected:
  // Where a rectangle of the in-game canvas is, in reference pixels from the screen's centre.
  glm::vec2 Lugar(const std::string& name) { return glm::vec2(Obj(name).localPosition()); }
  // Where a world point shows, in the same units.
  glm::vec2 EnPantalla(glm::vec3 p) {
    const glm::vec2 screen = engine.input().screenSize();
    const glm::vec3 s = world().mainCamera()->WorldToScreen(p, screen);
    return glm::vec2(s) * (eng::kReferenceSize / screen) - eng::kReferenceSize * 0.5f;
  }
  eng::Object& Avion(glm::vec3 at) {
    eng::Object& o = world().Create("AvionDePrueba");
    o.SetTag(etiquetas::Aviones);
    o.SetPosition(at);
    eng::Collider::Box(o, glm::vec3(2.0f));
    o.Add<eng::Body>().kinematic = true;
    return o;
  }
};

TEST_F(MiraTest, TheReticleSitsWhereTheBarrelsPoint) {
  Advance(0.1);
  const eng::Object& mira = Obj("MiraArma");
  const glm::vec2 ahora = Lugar("ImgReticula");
  EXPECT_NEAR(glm::distance(ahora, EnPantalla(mira.position() + mira.forward() * 40.0f)), 0.0f, 2.0f);
  EXPECT_NEAR(ahora.x, 0.0f, 2.0f) << "straight ahead at the start";
  // The gun raised: the reticle rises with the point it aims at.
  MovimientoCamara::instancia->arma->SetLocalEuler({-20.0f, 0.0f, 0.0f});
  MovimientoCamara::instancia->enabled = false;  // hold the gun where it is put
  Advance(0.05);
  EXPECT_GT(Lugar("ImgReticula").y, ahora.y + 150.0f);
  EXPECT_EQ(Lugar("ImgMira"), Lugar("ImgReticula")) << "the machine-gun sight rides on the same point";
}

TEST_F(MiraTest, TheReticleIsOnWhatTheLineOfFireMeets) {
  const eng::Object& mira = Obj("MiraArma");
  const glm::vec3 cerca = mira.position() + mira.forward() * 12.0f;
  Avion(cerca + glm::vec3(0.0f, 0.0f, 1.0f));
  Advance(0.1);
  const eng::RayHit hit = *world().physics().Raycast(mira.position(), mira.forward(), 50.0f);
  EXPECT_NEAR(glm::distance(Lugar("ImgReticula"), EnPantalla(hit.point)), 0.0f, 2.0f);
}

TEST_F(MiraTest, ABulletThatStrikesAnEnemyShowsAMarkForAMoment) {
  const eng::Object& mira = Obj("MiraArma");
  Avion(mira.position() + mira.forward() * 6.0f);
  const eng::UiImage& marca = *Obj("ImgImpacto").Get<eng::UiImage>();
  EXPECT_FALSE(marca.enabled);
  Arma().Disparar(true);
  for (int i = 0; i < 100 && !marca.enabled; ++i) runner.Frame();
  EXPECT_TRUE(marca.enabled) << "a bullet reached the aircraft";
  Arma().Disparar(false);
  Advance(1.5);  // the bullets already on their way have arrived
  EXPECT_FALSE(marca.enabled);
}

TEST_F(MiraTest, NothingShowsOutsidePlay) {
  Estado(estados::MenuGame);
  Advance(0.05);
  EXPECT_FALSE(Obj("ImgReticula").activeSelf());
}

// The torpedo's body shows once it has run clear of the launcher; its run is the same.
TEST_F(MiraTest, ThePlayersTorpedoShowsOnceClearOfTheLauncher) {
  Arma().DisparaTorpedoOn();
  Arma().DisparaTorpedoOff();
  runner.Frame();
  eng::Object& torpedo = Obj("Torpedo1");
  const glm::vec3 salida = torpedo.position();
  const eng::MeshRenderer& cuerpo = *Obj("CuerpoTorpedo").Get<eng::MeshRenderer>();
  EXPECT_FALSE(cuerpo.enabled);
  Advance(1.5);  // 1.3 units a second: under 2 units out
  EXPECT_FALSE(cuerpo.enabled);
  Advance(0.6);
  EXPECT_TRUE(cuerpo.enabled);
  EXPECT_NEAR(glm::length(torpedo.position() - salida), 1.3f * 2.1f, 0.1f);
}

}  // namespace
