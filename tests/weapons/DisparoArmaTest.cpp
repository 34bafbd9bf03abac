#include <algorithm>
#include <cmath>

#include "content/ImageNames.h"
#include "content/SoundNames.h"
#include "engine/World.h"
#include "instruments/BalasCount.h"
#include "weapons/ArmasFixture.h"

namespace {

namespace img = content::image_names;
namespace snd = content::sound_names;

class DisparoArmaTest : public ArmasFixture {
 protected:
  // Frames until the magazine holds `balas`; the game time it took.
  double HastaBalas(int balas, double limite) {
    const double desde = engine.clock().sinceStart();
    while (Arma().balas != balas && engine.clock().sinceStart() - desde < limite) runner.Frame();
    return engine.clock().sinceStart() - desde;
  }
};

TEST_F(DisparoArmaTest, HeldButtonFiresFiveShotsASecondAndEmptiesAFullMagazineIn15s) {
  Arma().Disparar(true);
  EXPECT_NEAR(HastaBalas(74, 1.0), 0.2, 0.021);  // the first bullet leaves 0.2 s after the press
  EXPECT_EQ(Vivos("Bala(Clone)"), 1u);
  EXPECT_NEAR(HastaBalas(69, 2.0), 1.0, 0.021);  // then one every 0.2 s
  const double resto = HastaBalas(0, 20.0);
  EXPECT_NEAR(0.2 + 1.0 + resto, 15.0, 0.05);
  // The last shot plays the refusal sound and turns the light red; nothing more leaves.
  EXPECT_EQ(Sonidos(std::string(snd::kSwitchClick.name)), 1u);
  EXPECT_EQ(Sprite("LuzArma"), img::kLampRed);
  Advance(1.0);
  EXPECT_EQ(Arma().balas, 0);
}

TEST_F(DisparoArmaTest, ReloadWaitsForTheReleaseThenRestsAndReturnsABulletEvery07s) {
  Arma().Disparar(true);
  HastaBalas(0, 20.0);
  // Held across the last shot: no bullet comes back however long it stays down.
  Advance(10.0);
  EXPECT_EQ(Arma().balas, 0);
  Arma().Disparar(false);
  EXPECT_NEAR(HastaBalas(1, 10.0), 5.7, 0.05);
  EXPECT_EQ(Sprite("LuzArma"), img::kLampGreen);
  EXPECT_NEAR(HastaBalas(2, 2.0), 0.7, 0.03);
  EXPECT_NEAR(HastaBalas(75, 60.0), 73 * 0.7, 73 * 0.03);
  Advance(3.0);
  EXPECT_EQ(Arma().balas, 75);  // reloading stops at the level's magazine
}

TEST_F(DisparoArmaTest, APressOnAnEmptyMagazineRefusesAndDelaysTheReloadAnother5s) {
  Arma().Disparar(true);
  HastaBalas(0, 20.0);
  Arma().Disparar(false);
  Advance(3.0);
  engine.audio().ClearRecord();
  Arma().Disparar(true);
  EXPECT_EQ(Sonidos(std::string(snd::kSwitchClick.name)), 1u);
  Arma().Disparar(false);
  EXPECT_NEAR(HastaBalas(1, 10.0), 5.7, 0.05);
}

struct Recompensa {
  int balas;
  bool pulsado;
  int espera;
};

// The aircraft reward, asked of the gun or done by the aircraft itself (10 more, then a reload
// step): either way the counter ends up showing the magazine.
TEST_F(DisparoArmaTest, AircraftRewardAddsTenCappedAndTheCounterShowsTheNewNumber) {
  const Recompensa casos[] = {{70, false, 75}, {40, false, 51}, {40, true, 50}, {5, false, 16}};
  for (bool porElAvion : {false, true}) {
    for (const Recompensa& c : casos) {
      SCOPED_TRACE(testing::Message() << c.balas << (c.pulsado ? " held" : " up") << (porElAvion ? " inline" : ""));
      if (BalasCount::instancia) BalasCount::instancia->IniciarCargador(75);
      Arma().IniciarBalas(75);
      Arma().Disparar(true);
      HastaBalas(c.balas, 20.0);
      if (!c.pulsado) Arma().Disparar(false);
      if (porElAvion) {
        Arma().balas = std::min(Arma().balas + 10, 75);
        Arma().RecargaMunicion();
      } else {
        Arma().RecargaPorEnemigo();
      }
      EXPECT_EQ(Arma().balas, c.espera);
      Arma().Disparar(false);
      Advance(1.5);  // the drums settle
      BalasCount* contador = BalasCount::instancia;
      if (contador && contador->dijito.size() >= 2 && contador->dijito[0] && contador->dijito[1]) {
        EXPECT_NEAR(contador->dijito[0]->localEuler().x, 36.0f * (c.espera / 10), 1e-3);
        EXPECT_NEAR(contador->dijito[1]->localEuler().x, 36.0f * (c.espera % 10), 1e-3);
      }
    }
  }
}

TEST_F(DisparoArmaTest, BombRewardOnAnEmptyMagazineAllowsFiringAtOnceWithTheLightStillRed) {
  Arma().Disparar(true);
  HastaBalas(0, 20.0);
  Arma().Disparar(false);
  Arma().RecargaPorBomba();
  EXPECT_EQ(Arma().balas, 75);
  EXPECT_EQ(Sprite("LuzArma"), img::kLampRed);
  Arma().Disparar(true);
  EXPECT_NEAR(HastaBalas(74, 1.0), 0.2, 0.021);
}

TEST_F(DisparoArmaTest, PressesAndReleasesOutsidePlayAreIgnored) {
  for (const char* estado : {estados::StartGame, estados::MenuGame, estados::GameOver, estados::NexGame}) {
    SCOPED_TRACE(estado);
    Estado(estado);
    Arma().Disparar(true);
    Arma().DisparaTorpedoOn();
    EXPECT_EQ(Sprite("Tapa"), img::kButtonRound);
    Advance(2.5);
    EXPECT_EQ(Arma().balas, 75);
    EXPECT_EQ(Arma().disparoTorpedo, 3);
    EXPECT_EQ(Vivo("Torpedo1"), nullptr);
  }
  EXPECT_TRUE(engine.audio().recorded().empty() ||
              Sonidos(std::string(snd::kGunBurst.name)) + Sonidos(std::string(snd::kSwitchClick.name)) == 0);
}

TEST_F(DisparoArmaTest, FiringStartedInPlayGoesOnOutsideItWithTheSoundStopped) {
  Arma().Disparar(true);
  HastaBalas(70, 2.0);
  Estado(estados::MenuGame);
  Arma().Disparar(false);  // ignored outside play
  Advance(1.0);
  EXPECT_NEAR(Arma().balas, 65, 1);
  bool parado = false;
  for (const auto& e : engine.audio().recorded()) parado |= e.kind == eng::SoundEvent::Kind::Stop;
  EXPECT_TRUE(parado);
}

TEST_F(DisparoArmaTest, BulletsLeaveAtZ32) {
  Arma().Disparar(true);
  HastaBalas(74, 1.0);
  Arma().Disparar(false);
  eng::Ref<eng::Object> bala(Vivo("Bala(Clone)"));
  ASSERT_TRUE(bala);
  EXPECT_EQ(bala->tag(), "Bala");
  float ultimaZ = bala->position().z;
  while (bala && engine.clock().sinceStart() < 10.0) {
    ultimaZ = bala->position().z;
    runner.Frame();
  }
  EXPECT_FALSE(bala);
  EXPECT_LE(ultimaZ, 32.0f);
  EXPECT_GT(ultimaZ, 32.0f - 10.0f * 0.02f - 1e-3f);
}

TEST_F(DisparoArmaTest, BulletsOutsidePlayHangAndBulletsAimedWideStillGo) {
  // Fired at a yaw that never reaches z 32, the bullet still goes once it is out of the field.
  eng::Object& ancha = world().Copy(*Arma().bala, {0, 0, 0}, eng::EulerToQuat({0.0f, 95.0f, 0.0f}));
  eng::Ref<eng::Object> ref(&ancha);
  Estado(estados::MenuGame);
  Advance(10.0);
  EXPECT_TRUE(ref);  // hangs in the air outside play
  Estado(estados::PlayGame);
  Advance(10.0);
  EXPECT_FALSE(ref);
}

}  // namespace
