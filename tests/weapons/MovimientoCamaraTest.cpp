#include <cmath>

#include "enemies/BombaAvion.h"
#include "engine/Animation.h"
#include "engine/Physics.h"
#include "engine/Ui.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "flow/Reloj.h"
#include "weapons/ArmasFixture.h"
#include "words/Claves.h"
#include "words/Etiquetas.h"

namespace {

class MovimientoCamaraTest : public ArmasFixture {
 protected:
  eng::Object& Pomo() { return Obj("Pomo"); }
  eng::Object& Cuerpo() { return Obj("CuerpoMira"); }
  eng::Object& Arma_() { return Obj("Arma"); }
  float Linea() { return Obj("Linea").Get<eng::RectBox>()->anchoredPosition().y; }
  // The view's yaw in (-180, 180].
  float Yaw() {
    // Euler angles may be read back as 0 to 360, so a left turn of 60 degrees stored as 300
    // becomes -60 here.
    float y = Cuerpo().localEuler().y;
    return y > 180.0f ? y - 360.0f : y;
  }
  void Pomo(glm::vec2 p) { Pomo().SetLocalPosition({p.x, p.y, 0.0f}); }
  // Hold the knob where it is for a while.
  void Sostener(glm::vec2 p, double segundos) {
    const double hasta = engine.clock().sinceStart() + segundos;
    while (engine.clock().sinceStart() < hasta) {
      // Set again before every frame, so whatever a frame writes to the knob can't alter the held
      // input.
      Pomo(p);
      runner.Frame();
    }
  }
  // A solid box on a layer, in front of the view.
  eng::Object& Caja(const std::string& name, const std::string& tag, glm::vec3 at, int layer = 0) {
    eng::Object& o = world().Create(name);
    o.SetTag(tag);
    o.SetLayer(layer);
    o.SetPosition(at);
    eng::Collider::Box(o, glm::vec3(1.0f));
    return o;
  }
};

struct CasoPomo {
  // The position the test gives the knob, and below it the one found there after a frame.
  glm::vec2 puesto;
  glm::vec2 leido;
};

TEST_F(MovimientoCamaraTest, KnobIsClampedToTheUpperHalfAndHasAStrictDeadZone) {
  // The dead zone needs both axes under 0.03: (0.02, 0.02) becomes zero, but (0.02, 0.5) keeps its
  // small x because y is outside. Exactly 0.03 already counts. After that x is held to -1..1 and y
  // to 0..1, so (0.5, -0.4) gives (0.5, 0).
  const CasoPomo casos[] = {
      {{0.02f, 0.5f}, {0.02f, 0.5f}}, {{0.02f, 0.02f}, {0.0f, 0.0f}},    {{0.03f, 0.0f}, {0.03f, 0.0f}},
      {{0.0f, 0.03f}, {0.0f, 0.03f}}, {{-0.029f, 0.029f}, {0.0f, 0.0f}}, {{0.5f, -0.4f}, {0.5f, 0.0f}},
      {{1.7f, 1.3f}, {1.0f, 1.0f}},   {{-2.0f, 0.5f}, {-1.0f, 0.5f}},    {{-1.0f, 1.0f}, {-1.0f, 1.0f}},
  };
  for (const CasoPomo& c : casos) {
    SCOPED_TRACE(testing::Message() << c.puesto.x << ", " << c.puesto.y);
    Pomo(c.puesto);
    runner.Frame();
    // The corrected value is written back to the knob itself, so it can be read from its position.
    EXPECT_FLOAT_EQ(Pomo().localPosition().x, c.leido.x);
    EXPECT_FLOAT_EQ(Pomo().localPosition().y, c.leido.y);
  }
}

TEST_F(MovimientoCamaraTest, KnobHeldRightTurnsTheViewTowardSixtyDegreesBySmoothedSteps) {
  Pomo({1.0f, 0.0f});
  runner.Frame();
  EXPECT_NEAR(Yaw(), 60.0f * 0.04f, 0.01f);  // min(1, 2 x 0.02) of the way
  Pomo({1.0f, 0.0f});
  runner.Frame();
  // Each frame leaves 0.96 of the remaining angle, so two frames cover 1 - 0.9216 = 0.0784 of 60,
  // about 4.7 degrees.
  EXPECT_NEAR(Yaw(), 60.0f * (1.0f - 0.96f * 0.96f), 0.01f);
  Sostener({1.0f, 0.0f}, 6.0);
  EXPECT_NEAR(Yaw(), 60.0f, 0.1f);
  // The radar heading line turns the other way.
  const float z = Obj("LineaRadar").localEuler().z;
  // Adding 720 before the remainder makes -60 and 300 compare as the same heading.
  EXPECT_NEAR(std::fmod(z + 720.0f, 360.0f), 300.0f, 0.2f);
}

TEST_F(MovimientoCamaraTest, ElevationLineFollowsTheGunWithinItsLimits) {
  Sostener({0.0f, 0.5f}, 6.0);
  EXPECT_NEAR(Linea(), 182.25f, 0.1f);
  EXPECT_NEAR(Arma_().localEuler().x, -15.0f, 0.05f);  // raised 15 degrees
  // Higher than the line can show: it stops at 260 while the knob asks for more.
  Sostener({0.0f, 0.8f}, 6.0);
  EXPECT_FLOAT_EQ(Linea(), 260.0f);
  // Tilt mode with the device lowered: the line stays at its foot.
  settings().SetInt(claves::SaveControl, 1);
  MovimientoCamara::instancia->SelecControl(1);
  runner.SetTilt({0.0f, -0.6f, -1.0f});
  Advance(3.0);
  EXPECT_FLOAT_EQ(Linea(), 0.0f);
}

TEST_F(MovimientoCamaraTest, TiltModeNeverTipsTheGunBelowTheHorizontalAndYawsFromTheRawReading) {
  // Set before the mode is chosen, because choosing it takes this reading, y 0.3, as the rest
  // position.
  runner.SetTilt({0.0f, 0.3f, -0.9f});
  MovimientoCamara::instancia->SelecControl(1);  // calibrates on the current reading
  runner.SetTilt({0.5f, 0.0f, -0.9f});           // device lowered below its rest position
  for (int i = 0; i < 200; ++i) {
    runner.Frame();
    // Checked on every frame, since a dip during the smoothing would be missed by looking only at
    // the end.
    ASSERT_GE(Arma_().forward().y, -1e-4f) << "frame " << i;
  }
  EXPECT_NEAR(Yaw(), 45.0f, 0.1f);  // 0.5 x 90, whatever the calibration
  // Raised above the rest position, the gun climbs.
  runner.SetTilt({0.0f, 0.8f, -0.9f});
  Advance(4.0);
  EXPECT_NEAR(Arma_().localEuler().x, -15.0f, 0.2f);  // (0.8 - 0.3) x 30
}

TEST_F(MovimientoCamaraTest, ChangingModeReturnsTheGunToTheHorizontal) {
  Sostener({0.0f, 1.0f}, 5.0);
  // The forward vector's y is the sine of the elevation: 0.5 at 30 degrees, and 0.45 at about 27.
  EXPECT_GT(Arma_().forward().y, 0.45f);  // raised about 30 degrees
  // The tilt doesn't change after this calibration, so the reading equals the rest position and
  // the gun settles level.
  MovimientoCamara::instancia->SelecControl(1);
  Advance(5.0);
  EXPECT_NEAR(Arma_().forward().y, 0.0f, 0.01f);
}

// Each began or moved touch casts its ray past the cockpit and the player's own shots; a bomb it
// destroys pays its reward, one already destroyed (by the touch before, in the same frame too)
// pays nothing, and neither does anything else that bears the tag.
TEST_F(MovimientoCamaraTest, TouchRayPassesTheCockpitAndOwnShotsAndRewardsEachBombItDestroys) {
  Caja("Cristalera", "Untagged", {0.0f, 0.0f, 2.0f}, capas::Cabina);
  Caja("BalaPropia", "Bala", {0.0f, 0.0f, 4.0f}, capas::Balas);
  Caja("TorpedoPropio", "Player", {0.0f, 0.0f, 5.0f}, capas::Torpedos);
  auto bomba = [&](const char* name) -> BombaAvion& {
    BombaAvion& b = Caja(name, etiquetas::enemigo, {0.0f, 0.0f, 10.0f}).Add<BombaAvion>();
    runner.Frame();  // its creation step draws a kind
    b.imgTipo = 0;
    return b;
  };
  BombaAvion& primera = bomba("Objetivo");
  const float antes = Reloj::instancia ? Reloj::instancia->cronometro : 0.0f;
  const glm::vec2 centro = engine.input().screenSize() * 0.5f;
  runner.TouchDown(1, centro);
  runner.TouchDown(2, centro + glm::vec2(4.0f, 0.0f));
  runner.Frame();  // both begin on one bomb: one reward
  EXPECT_FALSE(primera.vivo());
  EXPECT_EQ(LineasIguales("0"), 1u);
  runner.Frame();  // stationary: none
  EXPECT_EQ(LineasIguales("0"), 1u);
  runner.TouchMove(1, centro + glm::vec2(0.0f, 3.0f));
  runner.Frame();  // moved over the wreck: none
  EXPECT_EQ(LineasIguales("0"), 1u);
  primera.object().Destroy();
  bomba("Objetivo2");
  runner.TouchMove(1, centro);
  runner.Frame();  // moved onto a live one: one more
  EXPECT_EQ(LineasIguales("0"), 2u);
  runner.TouchUp(1);
  runner.TouchUp(2);
  runner.Frame();
  runner.Frame();
  EXPECT_EQ(LineasIguales("0"), 2u);
  if (Reloj::instancia) {
    EXPECT_NEAR(Reloj::instancia->cronometro, antes + 20.0f, 1.0f);
  }
  // Something else with the tag: no reward, no line.
  const size_t lineas = engine.log().Lines().size();
  Caja("Otro", etiquetas::enemigo, {3.0f, 0.0f, 10.0f});
  runner.Tap(glm::vec2(world().mainCamera()->WorldToScreen({3.0f, 0.0f, 10.0f}, engine.input().screenSize())));
  runner.Frame();
  EXPECT_EQ(engine.log().Lines().size(), lineas);
  if (Reloj::instancia) {
    EXPECT_NEAR(Reloj::instancia->cronometro, antes + 20.0f, 1.0f);
  }
}

TEST_F(MovimientoCamaraTest, NothingMovesOutsidePlay) {
  Estado(estados::MenuGame);
  Sostener({1.0f, 1.0f}, 1.0);
  EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(Linea(), 0.0f);
  EXPECT_FLOAT_EQ(Pomo().localPosition().x, 1.0f);  // not even clamped: nothing reads it
}

TEST_F(MovimientoCamaraTest, ShakeRaisesImpactoForAMomentThenSwitchesTheControllerOff) {
  eng::Animator* anim = Cuerpo().Get<eng::Animator>();
  ASSERT_NE(anim, nullptr);
  MovimientoCamara::instancia->ImpactoTorpedoOn();
  EXPECT_TRUE(anim->enabled);
  EXPECT_TRUE(anim->flag("impacto"));
  EXPECT_FALSE(anim->flag("startGame"));
  // The flag falls first and the controller goes off later, so there is a stretch where it is
  // still enabled with the flag down.
  Advance(0.13);
  EXPECT_FALSE(anim->flag("impacto"));
  EXPECT_TRUE(anim->enabled);
  Advance(0.13);
  EXPECT_FALSE(anim->enabled);
}

}  // namespace

namespace {

TEST_F(MovimientoCamaraTest, SightTurnsOnRedOverAnAircraftLooksPastOwnBulletsAndGoesOffOverOpenSky) {
  eng::UiImage* mira = Obj("ImgMira").Get<eng::UiImage>();
  ASSERT_NE(mira, nullptr);
  EXPECT_FALSE(mira->enabled);
  const glm::vec3 boca = Obj("MiraArma").position();
  // In front of the aircraft on the same line, so the sight turns red only if its ray ignores the
  // bullets' layer.
  Caja("BalaPropia", "Bala", boca + glm::vec3(0.0f, 0.0f, 1.0f), capas::Balas);
  eng::Object& avion = Caja("AvionDePrueba", etiquetas::Aviones, boca + glm::vec3(0.0f, 0.0f, 12.0f));
  runner.Frame();
  EXPECT_TRUE(mira->enabled);
  EXPECT_EQ(mira->color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  // A hit on another tag leaves the sight as it was; it isn't switched off until the ray meets
  // nothing.
  avion.SetTag("Untagged");  // something else in the way: no change
  runner.Frame();
  EXPECT_TRUE(mira->enabled);
  // The bullet is still ahead, so going off here shows again that it isn't counted as a hit.
  avion.SetActive(false);
  runner.Frame();
  EXPECT_FALSE(mira->enabled);
}

}  // namespace
