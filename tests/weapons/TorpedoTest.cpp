/*
 * Follows torpedoes through their life in the running game: launch, run, splash or hit, return to
 * the stock, and the dot that tracks them on the radar. Lanzar works the button and hands back the
 * new copy; the tests then move the copy or the clock and read the weapon's counters, marks, light
 * and sounds. disparoTorpedo is the stock left, three at the start, and a launch is accepted only
 * two seconds after the one before.
 */
#include <string>

#include "content/ImageNames.h"
#include "content/SoundNames.h"
#include "engine/Physics.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "weapons/ArmasFixture.h"
#include "weapons/MisilMovimiento.h"
#include "weapons/PuntoEnRadarTorpedo.h"
#include "weapons/PuntoTorpedo.h"
#include "words/Etiquetas.h"

namespace {

namespace img = content::image_names;
namespace snd = content::sound_names;

class TorpedoTest : public ArmasFixture {
 protected:
  // Press and release the torpedo button, then let the copy take its first frame.
  eng::Object* Lanzar() {
    // A refused press leaves numeroTorpedo as it was, and that is how the null result is told from
    // a launch. An accepted one raises it, and the copy bears the new number: the first is
    // Torpedo1.
    const int n = Arma().numeroTorpedo;
    Arma().DisparaTorpedoOn();
    Arma().DisparaTorpedoOff();
    runner.Frame();
    return Arma().numeroTorpedo == n ? nullptr : Vivo("Torpedo" + std::to_string(Arma().numeroTorpedo));
  }
  PuntoTorpedo* Punto(eng::Object& torpedo) {
    auto* r = torpedo.Get<PuntoEnRadarTorpedo>();
    return r && r->elPunto ? r->elPunto->Get<PuntoTorpedo>() : nullptr;
  }
  // The position is the middle of the box: with the default size the front face lies 0.5 nearer
  // than at.z.
  eng::Object& Barco(glm::vec3 at, glm::vec3 size = glm::vec3(1.0f)) {
    eng::Object& o = world().Create("BarcoDePrueba");
    o.SetTag(etiquetas::varcoClaseA);
    o.SetPosition(at);
    eng::Collider::Box(o, size);
    o.Add<eng::Body>().kinematic = true;
    return o;
  }
  float Alto() { return Arma().torpedo->position.y; }  // the torpedoes' running height
  size_t Marcas() {
    size_t n = 0;
    const auto& panel = Arma().torpedoPanel;
    // Counts from slot 1, leaving slot 0 out, and takes an empty slot as unlit.
    for (size_t i = 1; i < panel.size(); ++i) n += panel[i] && panel[i]->enabled ? 1 : 0;
    return n;
  }
};

TEST_F(TorpedoTest, ThreeTorpedoesAtATimeAndEachComesBackWhenItsRunIsOver) {
  // The Ref turns false once its object is destroyed, so a test can still ask after a torpedo that
  // has gone.
  eng::Ref<eng::Object> primero(Lanzar());
  ASSERT_TRUE(primero);
  EXPECT_EQ(primero->tag(), "Player");
  EXPECT_EQ(Marcas(), 2u);
  EXPECT_EQ(Sprite("LuzTorpedo"), img::kLampRed);
  Advance(2.05);
  EXPECT_EQ(Sprite("LuzTorpedo"), img::kLampGreen);
  ASSERT_NE(Lanzar(), nullptr);
  Advance(2.05);
  ASSERT_NE(Lanzar(), nullptr);
  Advance(2.05);
  EXPECT_EQ(Arma().disparoTorpedo, 0);
  EXPECT_EQ(Marcas(), 0u);
  EXPECT_EQ(Sprite("LuzTorpedo"), img::kLampRed);  // none left
  EXPECT_EQ(Lanzar(), nullptr);                    // a fourth press sends nothing
  EXPECT_EQ(Vivos("Torpedo4"), 0u);
  Advance(2.05);
  // The two seconds are over, but time alone does not bring the green back while the stock is 0.
  EXPECT_EQ(Sprite("LuzTorpedo"), img::kLampRed);
  // The first one ends its run; the light turns green when it is back.
  primero->SetPosition({0.0f, Alto(), 31.2f});
  // 31.2 is beyond the end of the run at z 31, so this frame ends it and the return falls within
  // the next 2.05 s.
  runner.Frame();
  Advance(2.05);
  EXPECT_EQ(Arma().disparoTorpedo, 1);
  EXPECT_EQ(Marcas(), 1u);
  EXPECT_EQ(Sprite("LuzTorpedo"), img::kLampGreen);
}

TEST_F(TorpedoTest, ASecondPressWithinTwoSecondsIsRefused) {
  ASSERT_NE(Lanzar(), nullptr);
  engine.audio().ClearRecord();
  Advance(1.0);
  EXPECT_EQ(Lanzar(), nullptr);
  EXPECT_EQ(Sonidos(std::string(snd::kSwitchClick.name)), 1u);
  EXPECT_EQ(Arma().disparoTorpedo, 2);
}

TEST_F(TorpedoTest, ARunToZ31EndsWithASilentSplashAndTheTorpedoIsBackTwoSecondsLater) {
  eng::Ref<eng::Object> t(Lanzar());
  ASSERT_TRUE(t);
  engine.audio().ClearRecord();
  // The loop stops at the splash, at the loss of the torpedo or after 40 s, so one that never
  // arrives fails the test instead of hanging it.
  const double desde = engine.clock().sinceStart();
  while (t && !t->FindChild("ExploAguaB(Clone)") && engine.clock().sinceStart() - desde < 40.0) runner.Frame();
  ASSERT_TRUE(t);
  const double carrera = engine.clock().sinceStart() - desde;
  // 29.4 units at 1.3 a second take 22.6 s.
  EXPECT_NEAR(carrera, (31.0 - 1.6) / 1.3, 0.1);  // about 23 s from the launch point
  EXPECT_GT(t->position().z, 31.0f);
  EXPECT_FALSE(t->FindChild("CuerpoTorpedo")->activeSelf());
  EXPECT_EQ(Sonidos(std::string(snd::kExplosion.name)) + Sonidos(std::string(snd::kBigExplosion.name)), 0u);
  const float z = t->position().z;
  Advance(1.9);
  EXPECT_FLOAT_EQ(t->position().z, z);  // no longer running
  EXPECT_EQ(Arma().disparoTorpedo, 2);
  // 1.9 + 0.2 = 2.1 s: the stock goes up between the two checks, and the object has half a second
  // more to disappear.
  Advance(0.2);
  EXPECT_EQ(Arma().disparoTorpedo, 3);
  Advance(0.5);
  EXPECT_FALSE(t);
}

TEST_F(TorpedoTest, LevelEndAndGameOverEndEveryRunningTorpedoWithASplash) {
  for (const char* estado : {estados::NexGame, estados::GameOver}) {
    SCOPED_TRACE(estado);
    Estado(estados::PlayGame);
    Advance(2.1);
    eng::Ref<eng::Object> t(Lanzar());
    ASSERT_TRUE(t);
    Estado(estado);
    runner.Frame();
    EXPECT_NE(t->FindChild("ExploAguaB(Clone)"), nullptr);
    Advance(2.6);
    EXPECT_FALSE(t);
  }
}

TEST_F(TorpedoTest, ShipAheadShowsItsDistanceAndAHitSendsTheTorpedoBackHalfASecondLater) {
  // Front face 12.34 ahead of the launch point.
  eng::Ref<eng::Object> barco(&Barco({0.0f, Alto(), 1.6f + 12.34f + 0.5f}));
  eng::Ref<eng::Object> t(Lanzar());
  ASSERT_TRUE(t);
  PuntoTorpedo* punto = Punto(*t);
  ASSERT_NE(punto, nullptr);
  EXPECT_EQ(punto->texDistancia->text, "12.3");
  EXPECT_TRUE(punto->texDistancia->enabled);
  EXPECT_TRUE(punto->puntoRojo->enabled);
  // Open sea ahead: the read-out goes.
  barco->SetActive(false);
  runner.Frame();
  EXPECT_FALSE(punto->texDistancia->enabled);
  EXPECT_FALSE(punto->puntoRojo->enabled);
  barco->SetActive(true);
  const double desde = engine.clock().sinceStart();
  while (t && t->FindChild("CuerpoTorpedo")->activeSelf() && engine.clock().sinceStart() - desde < 20.0) runner.Frame();
  ASSERT_TRUE(t);
  EXPECT_NE(barco->FindChild("ExploTorpedo(Clone)"), nullptr);  // the explosion rides on the ship
  EXPECT_EQ(barco->children().size(), 2u);                      // and the fire with it
  Advance(0.44);
  EXPECT_EQ(Arma().disparoTorpedo, 2);
  // 0.44 + 0.08 = 0.52 s, so the half second falls between the two checks.
  Advance(0.08);
  EXPECT_EQ(Arma().disparoTorpedo, 3);
  EXPECT_FALSE(t);
}

TEST_F(TorpedoTest, AQuietlyEndedTorpedoTouchedLaterGoesBackOnlyOnce) {
  eng::Ref<eng::Object> t1(Lanzar());
  Advance(2.05);
  eng::Ref<eng::Object> t2(Lanzar());
  ASSERT_TRUE(t1 && t2);
  EXPECT_EQ(Arma().disparoTorpedo, 1);
  t1->SetPosition({3.0f, Alto(), 31.2f});
  runner.Frame();  // splash: the return is due 2 s later
  Advance(1.7);
  // Far from both torpedoes, so the contact comes from the direct call to OnContact and not from
  // the physics.
  eng::Object& obstaculo = Barco({50.0f, 0.0f, 0.0f});
  t1->Get<MisilMovimiento>()->OnContact(eng::Contact{&obstaculo, t1->position()});
  // This ends 2.7 s after the splash, past both the return due at 2.0 and one counted from the
  // contact, at 2.2. A double return would show as a stock of 3.
  Advance(1.0);
  EXPECT_FALSE(t1);
  EXPECT_TRUE(t2);
  EXPECT_EQ(Arma().disparoTorpedo, 2);  // one back, one still in the water
}

TEST_F(TorpedoTest, RadarDotFollowsTheTorpedoScaledAndHidesBeyondTheScreenEdge) {
  eng::Ref<eng::Object> t(Lanzar());
  ASSERT_TRUE(t);
  PuntoTorpedo* punto = Punto(*t);
  ASSERT_NE(punto, nullptr);
  eng::Object& dot = punto->object();
  EXPECT_EQ(dot.parent()->name(), "Radar");
  ASSERT_NE(dot.FindChild("ImgPunto"), nullptr);
  Advance(0.25);  // the dot starts following 0.2 s after the launch
  t->SetPosition({2.0f, Alto(), 20.0f});
  runner.Frame();
  // Five radar units to one of the world: 2 x 5 = 10. The check on y is looser because the torpedo
  // runs on along z during the frame.
  EXPECT_NEAR(dot.localPosition().x, 10.0f, 1e-3f);
  EXPECT_NEAR(dot.localPosition().y, 90.0f, 0.15f);
  EXPECT_TRUE(punto->puntoAzul->enabled);
  t->SetPosition({0.0f, Alto(), 30.98f});
  runner.Frame();
  EXPECT_GT(dot.localPosition().y, 138.0f);
  EXPECT_FALSE(punto->puntoAzul->enabled);
  EXPECT_FALSE(punto->texDistancia->enabled);
}

TEST_F(TorpedoTest, ImgPuntoPointsTheWayTheTorpedoRuns) {
  eng::Object& cuerpo = Obj("CuerpoMira");
  cuerpo.SetRotation(eng::EulerToQuat({0.0f, 30.0f, 0.0f}));
  Estado(estados::MenuGame);  // hold the aim still
  Estado(estados::PlayGame);
  Arma().DisparaTorpedoOn();
  runner.Frame();
  eng::Object* t = Vivo("Torpedo1");
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->forward().x, 0.5f, 0.02f);
  const float z = Punto(*t)->object().FindChild("ImgPunto")->localEuler().z;
  // A turn of 30 degrees to the right is -30 about the dot's z axis; adding 720 before fmod gives
  // 330 whether the angle is reported as -30 or 330.
  EXPECT_NEAR(std::fmod(z + 720.0f, 360.0f), 330.0f, 1.0f);
}

TEST_F(TorpedoTest, ATorpedoLaunchedWhileTheRadarIsSwitchedOffStillGetsItsDot) {
  eng::Object& radar = Obj("Radar");
  radar.SetActive(false);  // between levels, until the play view returns
  eng::Ref<eng::Object> t(Lanzar());
  ASSERT_TRUE(t);
  PuntoTorpedo* punto = Punto(*t);
  ASSERT_NE(punto, nullptr);
  EXPECT_EQ(punto->object().parent(), &radar);
  radar.SetActive(true);
  // Leaves time for the 0.2 s before the dot starts to follow.
  Advance(1.0);
  t->SetPosition({-1.0f, Alto(), 10.0f});
  runner.Frame();
  EXPECT_NEAR(punto->object().localPosition().x, -5.0f, 1e-3f);
}

}  // namespace
