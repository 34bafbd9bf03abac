// Effects and scenery: the sea's scroll from the running time, self-removing effects and the
// drawn particle lifetimes.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/ExplosionSprite.h"
#include "effects/MarMueve.h"
#include "effects/ParticulaExplo.h"
#include "effects/ParticulaFuego.h"
#include "enemies/EnemigosFixture.h"
#include "engine/Visual.h"

namespace {

class EfectosTest : public EnemigosFixture {
 protected:
  eng::Material& Oceano() { return *Obj("Mar").Get<MarMueve>()->oceano; }
  // Distance on the wrapping texture: 0.99999 is next to 0.
  static float Vuelta(float a, float b) {
    // d is the fractional part of the difference, so whole turns drop out; the shorter way round
    // is then taken. For 0.9 and 0.1, d is 0.8 and the result 0.2.
    const float d = std::fabs(a - b) - std::floor(std::fabs(a - b));
    return std::min(d, 1.0f - d);
  }
  struct Plantillas {
    eng::TemplateRef explosion, humo, agua;
  };
  // Reads the effect templates off live copies: explosion and smoke from the first aircraft, water
  // from the bomb that aircraft carries. The references are taken before both copies are
  // destroyed, so the world is left without them.
  Plantillas DelAvion() {
    eng::Object& a = world().Copy(*spawner().aviones.front());
    eng::Object& b = world().Copy(*a.Get<Aviones>()->bomba);
    Plantillas p{a.Get<Aviones>()->explosion, a.Get<Aviones>()->humo, b.Get<BombaAvion>()->agua};
    a.Destroy();
    b.Destroy();
    return p;
  }
};

// The scroll is 0.005 of the texture a second, so 100 s gives 0.5 and 200 s gives 1.0, which wraps
// to 0. The tolerance of 0.002 equals 0.4 s of scroll, or four of the 0.1 s frames set here.
TEST_F(EfectosTest, SeaOffsetFollowsTheRunningTime) {
  Estado(estados::StartGame);
  runner.SetFrameTime(0.1);
  runner.FramesUntil(100.0);
  runner.Frame();
  const double t = engine.clock().sinceStart();
  for (const char* mapa : {"_MainTex", "_BumpMap"}) {
    const glm::vec2 o = Oceano().offset(mapa);
    EXPECT_FLOAT_EQ(o.x, 0.0f);
    EXPECT_LT(Vuelta(o.y, 0.5f), 0.002f) << mapa << " at " << t;
  }
  runner.FramesUntil(200.0);
  runner.Frame();
  for (const char* mapa : {"_MainTex", "_BumpMap"}) {
    EXPECT_LT(Vuelta(Oceano().offset(mapa).y, 0.0f), 0.002f) << mapa;
  }
}

TEST_F(EfectosTest, SeaStandsStillOnMenusAndGameOverAndJumpsBack) {
  for (const char* estado : {estados::GameOver, estados::MenuGame, estados::NexGame}) {
    SCOPED_TRACE(estado);
    Estado(estados::PlayGame);
    runner.Frame();
    // Held by value, so it keeps the offset of the last playing frame while the material may
    // change.
    const glm::vec2 antes = Oceano().offset("_MainTex");
    Estado(estado);
    Advance(10.0);
    EXPECT_EQ(Oceano().offset("_MainTex"), antes);
    Estado(estados::PlayGame);
    runner.Frame();
    const double t = engine.clock().sinceStart() * 0.005;
    // The offset must match the whole running time, the halt included. Ten halted seconds are
    // worth 0.05, far above the 1e-4 tolerance, so a scroll that merely resumed from where it
    // stopped would fail.
    EXPECT_LT(Vuelta(Oceano().offset("_MainTex").y, static_cast<float>(t - std::floor(t))), 1e-4f);
  }
}

TEST_F(EfectosTest, EffectsAreRemovedAfterTheirSoundWhateverTheState) {
  const Plantillas p = DelAvion();
  for (const eng::TemplateRef& t : {p.explosion, p.agua}) {
    for (const char* estado : {estados::PlayGame, estados::GameOver, estados::MenuGame}) {
      SCOPED_TRACE(t->name + " " + estado);
      Estado(estado);
      eng::Object& e = world().Copy(*t, {1.0f, 1.0f, 8.0f}, glm::quat(1, 0, 0, 0));
      const float largo = e.Get<eng::AudioSource>()->clip->length;
      EXPECT_GT(largo, 0.5f);
      // Tells whether the object still exists; e itself must not be used once the effect has
      // removed itself.
      const eng::Ref<eng::Object> r(&e);
      const double desde = engine.clock().sinceStart();
      runner.FramesUntil(desde + largo - 0.03);
      EXPECT_TRUE(r);
      runner.FramesUntil(desde + largo + 0.03);
      EXPECT_FALSE(r);
    }
  }
}

TEST_F(EfectosTest, AnEffectOfTwoPointThreeSecondsGoesAfterTwoPointThree) {
  eng::Object& e = world().Create("Efecto");
  e.Add<eng::AudioSource>().clip = eng::MakeClip("explosion", 2.3f);
  e.Add<ExplosionSprite>();
  runner.Frame();
  // A frame has already run since the object was created, so its time is taken off to count from
  // the creation.
  const double desde = engine.clock().sinceStart() - runner.frameTime();
  const eng::Ref<eng::Object> r(&e);
  runner.FramesUntil(desde + 2.28);
  EXPECT_TRUE(r);
  runner.FramesUntil(desde + 2.32);
  EXPECT_FALSE(r);
}

TEST_F(EfectosTest, ParticleLifetimesAreDrawnInTheirRanges) {
  const Plantillas p = DelAvion();
  // The starting values lie outside the ranges checked below, so the first draw replaces both the
  // minimum and the maximum.
  float minExplo = 9, maxExplo = 0, minHumo = 9, maxHumo = 0, minFuego = 9, maxFuego = 0;
  for (int i = 0; i < 100; ++i) {
    eng::Object& e = world().Copy(*p.explosion);
    eng::Object& h = world().Copy(*p.humo);
    // The lifetimes are read only after a frame has run on the new copies.
    runner.Frame();
    const float le = e.Get<ParticulaExplo>()->explosion->startLifetime;
    const float lh = h.Get<ParticulaFuego>()->humo->startLifetime;
    const float lf = h.Get<ParticulaFuego>()->fuego->startLifetime;
    minExplo = std::min(minExplo, le);
    maxExplo = std::max(maxExplo, le);
    minHumo = std::min(minHumo, lh);
    maxHumo = std::max(maxHumo, lh);
    minFuego = std::min(minFuego, lf);
    maxFuego = std::max(maxFuego, lf);
    e.Destroy();
    h.Destroy();
  }
  EXPECT_GE(minExplo, 0.6f);
  EXPECT_LE(maxExplo, 1.5f);
  // The bounds alone would also pass for a constant lifetime; the spread shows that the values
  // vary. Here the draws must cover more than 0.5 of a range 0.9 wide.
  EXPECT_GT(maxExplo - minExplo, 0.5f);
  EXPECT_GE(minHumo, 3.5f);
  EXPECT_LE(maxHumo, 4.39f);
  EXPECT_GT(maxHumo - minHumo, 0.5f);
  EXPECT_GE(minFuego, 0.39f);
  EXPECT_LE(maxFuego, 0.76f);
  EXPECT_GT(maxFuego - minFuego, 0.2f);
}

// Every removal wait of the scene's enemies and effects has a clip with a length.
TEST_F(EfectosTest, EveryClipThatTimesARemovalHasALength) {
  for (const auto& t : spawner().aviones) {
    eng::Object& a = world().Copy(*t);
    // Fatal, because the next line dereferences the clip.
    ASSERT_NE(a.Get<eng::AudioSource>()->clip, nullptr) << t->name;
    EXPECT_GT(a.Get<eng::AudioSource>()->clip->length, 0.0f) << t->name;
    // The aircraft holds a second clip besides the one in its audio source, and both need a length
    // above zero.
    ASSERT_NE(a.Get<Aviones>()->avionCae, nullptr);
    EXPECT_GT(a.Get<Aviones>()->avionCae->length, 0.0f);
    a.Destroy();
  }
  const Plantillas p = DelAvion();
  for (const eng::TemplateRef& t : {p.explosion, p.agua}) {
    eng::Object& e = world().Copy(*t);
    ASSERT_NE(e.Get<eng::AudioSource>()->clip, nullptr) << t->name;
    EXPECT_GT(e.Get<eng::AudioSource>()->clip->length, 0.0f) << t->name;
    e.Destroy();
  }
}

}  // namespace
