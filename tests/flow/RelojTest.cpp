#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/Format.h"
#include "flow/FlowFixture.h"
#include "words/Claves.h"
#include "words/Estados.h"
#include "words/Relleno.h"

namespace {

class RelojTest : public FlowFixture {
 protected:
  void SetUp() override { Load(); }
  eng::Animator& Luz() { return *Obj("LuzAlerta").Get<eng::Animator>(); }
  eng::Object& Drum(int i) { return *reloj().dijitos[i]; }
  // Play entered, the clock set to `tiempo` and counting, the play view back.
  void Contando(const std::string& tiempo) {
    Jugar();
    Advance(0.5);
    reloj().ActualizarTiempo(tiempo);
  }
  // What the four drums show a player: each the digit nearest to its face, so a drum half-way
  // through a roll reads as the digit it is closer to.
  std::string Caras() {
    std::string s;
    for (const auto& d : reloj().dijitos) s += std::to_string(static_cast<int>(std::lround(Angulo(*d) / 36.0f)) % 10);
    return s;
  }
  // Counting down, the drums' faces at the frame the clock passes each whole second from `desde`
  // down to `hasta`, where they are not that second's four digits: "129: 0139".
  std::string Desacuerdos(int desde, int hasta) {
    std::string fuera;
    for (int s = desde; s >= hasta; --s) {
      while (reloj().cronometro > static_cast<float>(s)) runner.Frame();
      const std::string caras = Caras();
      if (caras != relleno::Cuatro(std::to_string(s)))
        fuera += (fuera.empty() ? "" : ", ") + std::to_string(s) + ": " + caras;
    }
    return fuera;
  }
};

TEST_F(RelojTest, AlertBelowElevenSecondsAndTimeOutOneFrameAfterZero) {
  Contando("35");
  while (reloj().cronometro >= 11.0f) {
    EXPECT_FALSE(Luz().flag("luzAlerta"));
    runner.Frame();
  }
  EXPECT_TRUE(Luz().flag("luzAlerta"));
  while (reloj().cronometro > 0.0f) runner.Frame();
  EXPECT_EQ(gm().gameState, estados::PlayGame);
  EXPECT_FALSE(Logged("Fin Juego"));
  runner.Frame();
  EXPECT_EQ(gm().gameState, estados::GameOver);
  EXPECT_TRUE(Logged("Fin Juego"));
  EXPECT_FALSE(reloj().countIni);
  EXPECT_TRUE(Luz().flag("luzAlerta"));  // lit again in the same frame: the time is below 11
  EXPECT_GE(Sonidos("alarm"), 1);
}

TEST_F(RelojTest, HoldsOnceForThreeSecondsFromTheFirstKill) {
  Contando("60");
  reloj().RelojParaEnemigoOn();
  const float quieto = reloj().cronometro;
  Advance(1.0);
  reloj().RelojParaEnemigoOn();
  Advance(1.0);
  reloj().RelojParaEnemigoOn();
  Advance(0.98);
  EXPECT_FLOAT_EQ(reloj().cronometro, quieto);
  EXPECT_FALSE(reloj().relojPara);
  Advance(0.04);
  EXPECT_TRUE(reloj().relojPara);
  EXPECT_LT(reloj().cronometro, quieto);
}

TEST_F(RelojTest, TorpedoHitToZeroEndsTheGameOnceTheHoldIsOver) {
  Contando("4");
  reloj().RelojParaEnemigoOn();
  reloj().cronometro = std::max(0.0f, reloj().cronometro - 10.0f);
  reloj().ActualizarTiempo("0");
  Advance(2.9);
  EXPECT_EQ(gm().gameState, estados::PlayGame);
  Advance(0.2);
  EXPECT_EQ(gm().gameState, estados::GameOver);
}

// The units drum carries into the tens through its marker and the clock's sensor.
TEST_F(RelojTest, TensRollWhenTheUnitsPassFromZeroToNine) {
  Contando("35");
  EXPECT_EQ(RelojMuestra(), "0035");
  Advance(5.2);  // the units drum is on its way from 0 to 9
  EXPECT_EQ(Digito(Drum(2)), 3);
  Advance(0.4);
  EXPECT_EQ(Digito(Drum(2)), -1);  // rolling
  Advance(1.2);
  EXPECT_EQ(Digito(Drum(2)), 2);
  EXPECT_EQ(Digito(Drum(1)), 0);
  Advance(10.0);
  EXPECT_EQ(Digito(Drum(2)), 1);
}

TEST_F(RelojTest, HundredsRollWithTheCarryFromOneHundredOnly) {
  Contando("111");
  Advance(3.0);  // 111 -> 108: the tens went from 1 to 0, the hundreds stay
  EXPECT_EQ(Digito(Drum(2)), 0);
  EXPECT_EQ(Digito(Drum(1)), 1);
  Advance(10.0);  // 98: both rolled
  EXPECT_EQ(Digito(Drum(1)), 0);
  EXPECT_EQ(Digito(Drum(2)), 9);
  EXPECT_EQ(Digito(Drum(0)), 0);
}

TEST_F(RelojTest, BonusDuringARollSnapsToTheNewTime) {
  Contando("30");
  Advance(0.5);
  ASSERT_EQ(Digito(Drum(2)), -1);
  reloj().cronometro += 10.0f;
  Advance(1.0);
  EXPECT_EQ(Digito(Drum(2)), 3);  // 39: the roll ends on the tens of the new time
}

// Every drum shows the clock's own digit: at every second from 250 to 0 the four faces read the
// time left. A drum rolls only when its digit changes: the hundreds not at every tens carry below
// 101 s ("0929" at 29 s), and at 200 to 199 as at 100 to 99 ("0299" at 199 s).
TEST_F(RelojTest, EveryDrumShowsTheClocksDigitAtEverySecondFrom250To0) {
  Contando("250");
  EXPECT_EQ(Desacuerdos(250, 0), "");
  runner.Frame();
  EXPECT_TRUE(Logged("Fin Juego"));
}

// The thousands drum too: 1000 to 999 rolls it with the hundreds and the tens.
TEST_F(RelojTest, TheThousandsRollWhenTheirDigitChanges) {
  Contando("1004");
  EXPECT_EQ(Desacuerdos(1004, 985), "");
  EXPECT_EQ(RelojMuestra().substr(0, 2), "09");
}

// A tens roll may end on the very frame after the time reached 0: the game is over once.
TEST_F(RelojTest, TimeOutIsReportedOnceWhenARollEndsWithIt) {
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    Contando("30");
    while (Digito(Drum(2)) == 3) runner.Frame();  // the roll has begun
    reloj().cronometro = 0.9f + 0.01f * static_cast<float>(k);
    engine.log().Clear();
    Advance(1.5);
    EXPECT_EQ(engine.log().Count("Fin Juego"), 1);
    EXPECT_EQ(gm().gameState, estados::GameOver);
  }
}

TEST_F(RelojTest, TimeBeyondFourDrumsIsClamped) {
  reloj().ActualizarTiempo("12345");
  EXPECT_EQ(RelojMuestra(), "9999");
  EXPECT_FLOAT_EQ(reloj().cronometro, 9999.0f);
  reloj().ActualizarTiempo("-5");
  EXPECT_EQ(RelojMuestra(), "0000");
  gc().nivel = 3000;
  reloj().cronometro = 9999.0f;
  reloj().PararElContador();
  EXPECT_EQ(gc().tiempo, "9999");
}

// The time a level ends with may sit just below 0; it counts as 0.
TEST_F(RelojTest, SlightlyNegativeTimeLeftCountsAsZero) {
  gc().nivel = 1;
  reloj().cronometro = -0.6f;
  reloj().PararElContador();
  EXPECT_EQ(RelojMuestra(), "0000");
  EXPECT_TRUE(Logged("valor3: 0040"));
}

TEST_F(RelojTest, NextLevelNumbersFollowTheTableOfLevels) {
  for (int n = 1; n <= 11; ++n) {
    std::set<int> barcos, intervalos;
    for (int vez = 0; vez < 60; ++vez) {
      gc().nivel = n;
      reloj().cronometro = 0.0f;
      reloj().PararElContador();
      barcos.insert(reloj().barco);
      intervalos.insert(gc().tiempoEnemigos);
      ASSERT_EQ(reloj().barco + reloj().avion, n);
      ASSERT_EQ(gc().varcos, reloj().barco);
      ASSERT_EQ(gc().aviones, reloj().avion);
    }
    SCOPED_TRACE(n);
    const int maxBarcos = std::max(1, n / 2 - 1);
    EXPECT_EQ(*barcos.begin(), 1);
    EXPECT_EQ(*barcos.rbegin(), maxBarcos);
    EXPECT_EQ(*intervalos.begin(), n >= 7 ? 5 : 7);
    EXPECT_EQ(*intervalos.rbegin(), 8);
  }
}

TEST_F(RelojTest, ContinueNumbersAreDrawnFromTheSavedLevel) {
  settings().SetInt(claves::SaveNivel, 10);
  settings().SetInt(claves::SaveTimeCount, 80);
  reloj().ActualizaContinuaInicio();
  EXPECT_EQ(reloj().barco + reloj().avion, 10);
  EXPECT_EQ(reloj().tiempoCon, "80");
  EXPECT_FALSE(reloj().continuaInicio);
  // Drawn once per visit of the start screen, also after an earlier game in the same scene.
  gc().PlayInfo();
  gm().StartGame();
  reloj().ActualizaContinuaInicio();
  EXPECT_EQ(reloj().barco + reloj().avion, 10);
}

// Once the clock's drums rest (no roll under way, the units drum near a digit), they read the
// clock's own value, whenever the settings menu was opened and closed around a carry: also when
// the menu closed before it had hidden the instruments, and when the time changed while they were
// hidden after it.
struct MenuEnUnAcarreo {
  std::string nombre;
  double tras;     // menu opened this long after the carry into the tens began (negative: before)
  double abierto;  // seconds the menu stays open
  float cambio;    // seconds added to the clock while the instruments are still hidden after it
};

void PrintTo(const MenuEnUnAcarreo& caso, std::ostream* os) {
  *os << caso.nombre;
}

class RelojEnElMenu : public RelojTest, public testing::WithParamInterface<MenuEnUnAcarreo> {
 protected:
  void Pulsar() { ASSERT_TRUE(runner.TapObject(Obj("BtnAjustes"))); }
  // A drum that has stopped on a digit (a rolling one leaves it at once).
  static bool EnDigito(const eng::Object& drum) {
    const float pasos = Angulo(drum) / 36.0f;
    return std::fabs(pasos - std::round(pasos)) < 0.005f;
  }
  // What the four drums read, each on its nearest digit.
  std::string Lectura() {
    std::string s;
    for (const auto& d : reloj().dijitos) s += std::to_string(static_cast<int>(std::lround(Angulo(*d) / 36.0f)) % 10);
    return s;
  }
  // Checks the reading on every frame on which the drums rest, for `segundos`.
  void Vigilar(double segundos) {
    const double hasta = engine.clock().sinceStart() + segundos;
    int vistos = 0;
    while (engine.clock().sinceStart() < hasta) {
      runner.Frame();
      const float c = reloj().cronometro;
      bool quieto = std::fabs(c - std::round(c)) < 0.3f;
      for (int i = 0; i < 3; ++i) quieto = quieto && EnDigito(Drum(i));
      if (!reloj().object().active() || !quieto || gm().gameState != estados::PlayGame) continue;
      ++vistos;
      ASSERT_EQ(Lectura(), relleno::Cuatro(std::to_string(static_cast<int>(std::lround(c)))))
          << "at " << c << " s left";
    }
    EXPECT_GT(vistos, 100);
  }
};

TEST_P(RelojEnElMenu, DrumsAtRestReadTheClock) {
  const MenuEnUnAcarreo caso = GetParam();
  Contando("48");
  Vigilar(7.0);
  while (EnDigito(Drum(2))) runner.Frame();  // 39.5: the carry into the tens has begun
  Advance(caso.tras);
  Pulsar();
  ASSERT_EQ(gm().gameState, estados::MenuGame);
  Advance(caso.abierto);
  Pulsar();
  ASSERT_EQ(gm().gameState, estados::PlayGame);
  Advance(0.5);
  if (caso.cambio != 0.0f) {  // as a bomb's reward or an enemy torpedo's hit changes it
    ASSERT_FALSE(reloj().object().active()) << "the clock is to be hidden as its time changes";
    reloj().cronometro = std::max(0.0f, reloj().cronometro + caso.cambio);
    reloj().ActualizarTiempo(eng::FormatWhole(reloj().cronometro));
  }
  Vigilar(16.0);
}

std::vector<MenuEnUnAcarreo> Casos() {
  std::vector<MenuEnUnAcarreo> casos;
  const struct {
    const char* nombre;
    double abierto;
    float cambio;
  } formas[] = {{"Brief", 0.3, 0.0f}, {"Open", 2.0, 0.0f}, {"Bonus", 2.0, 10.0f}, {"Hit", 2.0, -10.0f}};
  for (const auto& f : formas) {
    // Across the carry's one-second roll, closely near its end.
    for (const int centesimas : {-20, -5, 10, 30, 50, 70, 85, 90, 92, 93, 94, 95, 96, 97, 98, 99, 110}) {
      const std::string cuando = (centesimas < 0 ? "Before" : "After") + std::to_string(std::abs(centesimas)) + "cs";
      casos.push_back({std::string(f.nombre) + cuando, 0.01 * centesimas, f.abierto, f.cambio});
    }
  }
  return casos;
}

INSTANTIATE_TEST_SUITE_P(Carries, RelojEnElMenu, testing::ValuesIn(Casos()),
                         [](const testing::TestParamInfo<MenuEnUnAcarreo>& i) { return i.param.nombre; });

}  // namespace
