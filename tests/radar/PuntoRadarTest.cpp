// Radar: the mapping from the sea to the panel and its range, the dot's first 0.2 s, dots that
// tell vessels of one template apart, the sweep and its sound.
#include <gtest/gtest.h>

#include "enemies/EnemigosFixture.h"
#include "engine/Animation.h"
#include "engine/Ui.h"
#include "radar/PuntoEnRadar.h"
#include "radar/PuntoRadar.h"
#include "radar/RadarDeteccion.h"

namespace {

// Tests how vessels at sea become dots on the radar panel, on the fixture's simulated world. A
// test makes a vessel, moves it, lets simulated time pass, then reads the dot's place, its image's
// enabled flag and its animator flag. Dots hold no name to look up here, so the helpers pair dot
// and vessel by position: panel place = 5 * (x, z). That pairing needs a dot that has begun to
// follow and a frame run since the vessel last moved.
class PuntoRadarTest : public EnemigosFixture {
 protected:
  // A ship held still at a place, with its dot following.
  eng::Object& BarcoEn(glm::vec3 donde) {
    eng::Object& v = Barco(etiquetas::varcoClaseA, 1);
    // With its own speed left on, the ship would drift from the place set below and the exact
    // panel numbers would not hold.
    v.Get<Varcos>()->speed = 0.0f;
    v.SetPosition(donde);
    // Longer than the 0.2 s a new dot waits, so the dot is already following on return.
    Advance(0.25);
    return v;
  }
  PuntoRadar& PuntoDe(const eng::Object& vessel) {
    for (eng::Object* d : Obj(nombres::Radar).children()) {
      // Two vessels on the same spot could not be told apart here: Sigue returns the first match
      // in the world's list.
      if (auto* p = d->Get<PuntoRadar>(); p && Sigue(*p) == &vessel) return *p;
    }
    throw std::runtime_error("no dot for " + vessel.name());
  }
  // The vessel a dot follows, found by where it stands.
  const eng::Object* Sigue(const PuntoRadar& p) {
    for (const auto& o : world().objects()) {
      if (o->gone() || !o->Get<PuntoEnRadar>()) continue;
      const glm::vec3 w = o->position();
      // The height y plays no part. The tolerance is in panel units, so 1e-3 there is 0.0002 at
      // sea.
      if (glm::length(glm::vec2(p.object().localPosition()) - glm::vec2(5.0f * w.x, 5.0f * w.z)) < 1e-3f)
        return o.get();
    }
    return nullptr;
  }
  // Reads the image's enabled flag, not whether the object is active: a dot out of range still
  // exists and keeps its place.
  bool Visible(const PuntoRadar& p) { return p.object().Get<eng::UiImage>()->enabled; }
};

TEST_F(PuntoRadarTest, MapsTheSeaAndHidesBeyondRange) {
  struct Caso {
    glm::vec3 donde;
    glm::vec2 panel;
    bool visible;
  };
  const Caso casos[] = {
      {{10.0f, 0.0f, 20.0f}, {50.0f, 100.0f}, true},      // about 111.8 from the centre
      {{-20.0f, 0.0f, 24.0f}, {-100.0f, 120.0f}, false},  // about 156.2
      {{0.0f, 0.0f, 29.8f}, {0.0f, 149.0f}, true},        // exactly 149
      {{0.0f, 0.0f, 29.81f}, {0.0f, 149.05f}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.donde.x);
    eng::Object& v = BarcoEn(c.donde);
    PuntoRadar& p = PuntoDe(v);
    EXPECT_TRUE(p.seguirOn);
    EXPECT_NEAR(p.object().localPosition().x, c.panel.x, 1e-3f);
    EXPECT_NEAR(p.object().localPosition().y, c.panel.y, 1e-3f);
    EXPECT_EQ(Visible(p), c.visible);
    EXPECT_EQ(p.object().tag(), etiquetas::PuntoRadar);
    v.Destroy();
    // Runs a frame after the destroy, before the next case makes its own ship.
    runner.Frame();
  }
}

TEST_F(PuntoRadarTest, DotWaitsHiddenAtTheCentreForItsFirstFifthOfASecond) {
  eng::Object& v = Barco(etiquetas::varcoClaseB, 1);
  std::vector<PuntoRadar*> puntos;
  // PuntoDe would not do here: the waiting dot sits at the centre, not at five times its ship's
  // place.
  Obj(nombres::Radar).GetAllInChildren(puntos);
  ASSERT_EQ(puntos.size(), 1u);
  PuntoRadar& p = *puntos.front();
  EXPECT_FALSE(p.seguirOn);
  EXPECT_EQ(p.object().localPosition(), glm::vec3(0.0f));
  EXPECT_FALSE(Visible(p));
  // The sweep leaves it alone.
  Obj("BarridoRadar").Get<RadarDeteccion>()->OnPanelVolumeEnter(p.object());
  EXPECT_FALSE(Visible(p));
  EXPECT_FALSE(p.object().Get<eng::Animator>()->flag("puntoRojo"));
  Advance(0.2);
  EXPECT_TRUE(p.seguirOn);
  const glm::vec3 w = v.position();
  // This ship was never stopped, so the place is read after the wait and the tolerance is ten
  // times wider than for a ship held still.
  EXPECT_NEAR(p.object().localPosition().x, 5.0f * w.x, 1e-2f);
}

// Copies of one template share its name; each gets its own number, so each dot follows its own.
TEST_F(PuntoRadarTest, TwoCopiesOfOneTemplateKeepTheirOwnDots) {
  const eng::TemplateRef t = Plantilla<Varcos>(spawner().varcoIzq, etiquetas::varcoClaseA);
  eng::Object& a = Sacar<Varcos>(t, 1);
  eng::Object& b = Sacar<Varcos>(t, -1);
  EXPECT_TRUE(a.name().starts_with(t->name + "(Clone)"));
  EXPECT_TRUE(b.name().starts_with(t->name + "(Clone)"));
  EXPECT_NE(a.name(), b.name());
  a.Get<Varcos>()->speed = 0.0f;
  b.Get<Varcos>()->speed = 0.0f;
  a.SetPosition({6.0f, 0.0f, 10.0f});
  b.SetPosition({-8.0f, 0.0f, 12.0f});
  Advance(0.3);
  std::vector<PuntoRadar*> puntos;
  Obj(nombres::Radar).GetAllInChildren(puntos);
  ASSERT_EQ(puntos.size(), 2u);
  std::vector<glm::vec2> sitios;
  for (PuntoRadar* p : puntos) sitios.push_back(glm::vec2(p->object().localPosition()));
  // Either order of the children passes. The ship at (6, 10) must give (30, 50) and the one at
  // (-8, 12) must give (-40, 60).
  EXPECT_TRUE((glm::length(sitios[0] - glm::vec2(30.0f, 50.0f)) < 1e-3f &&
               glm::length(sitios[1] - glm::vec2(-40.0f, 60.0f)) < 1e-3f) ||
              (glm::length(sitios[1] - glm::vec2(30.0f, 50.0f)) < 1e-3f &&
               glm::length(sitios[0] - glm::vec2(-40.0f, 60.0f)) < 1e-3f));
}

TEST_F(PuntoRadarTest, DotsFreezeOutsidePlayAndStopWhenTheVesselGoes) {
  eng::Object& v = BarcoEn({10.0f, 0.0f, 10.0f});
  PuntoRadar& p = PuntoDe(v);
  Estado(estados::MenuGame);
  v.SetPosition({-20.0f, 0.0f, 25.0f});  // beyond range
  Advance(0.2);
  // The dot keeps 5 * 10 = 50, and stays visible although the ship's new place maps to (-100,
  // 125), about 160 from the centre.
  EXPECT_NEAR(p.object().localPosition().x, 50.0f, 1e-3f);
  EXPECT_TRUE(Visible(p));
  Estado(estados::PlayGame);
  // One frame back in play is enough for the dot to catch up and hide.
  runner.Frame();
  EXPECT_NEAR(p.object().localPosition().x, -100.0f, 1e-3f);
  EXPECT_FALSE(Visible(p));
  const glm::vec3 aqui = p.object().localPosition();
  v.Destroy();
  Advance(0.2);
  // The dot is read through p after its vessel is destroyed, so it must outlast the vessel by
  // these 0.2 s.
  EXPECT_EQ(p.object().localPosition(), aqui);
}

TEST_F(PuntoRadarTest, SweepLightsFollowingDotsAndTheAnimationEnds) {
  eng::Object& v = BarcoEn({-20.0f, 0.0f, 24.0f});  // hidden by range
  PuntoRadar& p = PuntoDe(v);
  EXPECT_FALSE(Visible(p));
  eng::Object& otro = world().Create("NoEsPunto");  // an object of another kind is ignored
  Obj("BarridoRadar").Get<RadarDeteccion>()->OnPanelVolumeEnter(otro);
  Obj("BarridoRadar").Get<RadarDeteccion>()->OnPanelVolumeEnter(p.object());
  // Checked before another frame runs: the sweep's call itself shows the dot, though at about
  // 156.2 it is out of range.
  EXPECT_TRUE(Visible(p));
  EXPECT_TRUE(p.object().Get<eng::Animator>()->flag("puntoRojo"));
  Advance(1.5);  // the red glow ends and clears its flag
  EXPECT_FALSE(p.object().Get<eng::Animator>()->flag("puntoRojo"));
}

TEST_F(PuntoRadarTest, TheTurningSweepFindsADotWithinOneTurn) {
  eng::Object& v = BarcoEn({8.0f, 0.0f, 12.0f});
  PuntoRadar& p = PuntoDe(v);
  bool encendido = false;
  for (int i = 0; i < 200 && !encendido; ++i) {  // 4 s: more than a turn
    runner.Frame();
    // Looked at after every frame because the flag clears itself when the glow ends; a single look
    // after 4 s could miss it.
    encendido = p.object().Get<eng::Animator>()->flag("puntoRojo");
  }
  EXPECT_TRUE(encendido);
}

TEST_F(PuntoRadarTest, RadarSoundOnlyInPlayWithEffectsOn) {
  RadarDeteccion& d = *Obj("BarridoRadar").Get<RadarDeteccion>();
  struct Caso {
    const char* estado;
    int saveFx;
    int sonidos;
  };
  // A saved value of 0 means effects on and 1 means off, so the first row alone expects a ping.
  const Caso casos[] = {
      {estados::PlayGame, 0, 1}, {estados::PlayGame, 1, 0}, {estados::MenuGame, 0, 0}, {estados::StartGame, 0, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.estado) + " " + std::to_string(c.saveFx));
    Estado(c.estado);
    settings().SetInt(claves::SaveFx, c.saveFx);
    // Cleared after the state change and just before the call, so the count covers this case's
    // call alone.
    engine.audio().ClearRecord();
    d.AudioRadar();
    EXPECT_EQ(Sonidos("radar_ping"), c.sonidos);
  }
}

// A vessel made while the radar is hidden still gets its dot on the panel.
TEST_F(PuntoRadarTest, HiddenRadarStillTakesTheDot) {
  Obj(nombres::Radar).SetActive(false);
  eng::Object& v = Barco(etiquetas::varcoClaseA, 1);
  Obj(nombres::Radar).SetActive(true);
  Advance(0.25);
  // PuntoDe throws when no dot stands at the ship's mapped place, so not throwing proves the dot
  // exists and follows.
  EXPECT_NO_THROW(PuntoDe(v));
}

TEST_F(PuntoRadarTest, StateMachineShowsAndHidesThisRadar) {
  EXPECT_EQ(GameManager::instancia->radar.get(), &Obj(nombres::Radar));
  EXPECT_EQ(Obj(nombres::Radar).layer(), capas::Cabina);
}

TEST_F(PuntoRadarTest, DestruirPuntoRemovesTheDot) {
  eng::Object& v = BarcoEn({5.0f, 0.0f, 10.0f});
  PuntoRadar& p = PuntoDe(v);
  // The Ref turns false once its object is destroyed, so the removal can be checked without
  // touching p again. No frame runs in between: the dot must go at once.
  const eng::Ref<eng::Object> punto(&p.object());
  v.Get<PuntoEnRadar>()->DestruirPunto();
  EXPECT_FALSE(punto);
  v.Get<PuntoEnRadar>()->DestruirPunto();  // twice is harmless
}

}  // namespace
