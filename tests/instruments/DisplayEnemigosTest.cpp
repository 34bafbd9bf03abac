#include <gtest/gtest.h>

#include "instruments/InstrumentsFixture.h"

namespace {

class DisplayEnemigosTest : public InstrumentsFixture {
 protected:
  DisplayEnemigos& de() { return *DisplayEnemigos::instancia; }
  // A roll is the sum of its frame steps, never snapped: allow one frame's turn per roll.
  std::string Barcos() { return Muestra(de().barcos, 1.6f); }
  std::string Aviones() { return Muestra(de().aviones, 1.6f); }
};

TEST_F(DisplayEnemigosTest, CountsAreShownWithTwoDigits) {
  de().IniciarEnemigos("7", "12");
  EXPECT_EQ(Barcos(), "07");
  EXPECT_EQ(Aviones(), "12");
}

TEST_F(DisplayEnemigosTest, TwoKillsWithinASecondRollTwoDigitsOneAfterTheOther) {
  Mostrar();
  de().IniciarEnemigos("5", "0");
  de().RestaBarcos();
  Advance(0.4);
  de().RestaBarcos();
  Advance(0.62);
  EXPECT_EQ(Barcos(), "04");
  Advance(1.0);
  EXPECT_EQ(Barcos(), "03");
  Advance(1.0);
  EXPECT_EQ(Barcos(), "03");
}

// A third request while one is queued is lost: the counter shows one more than the count.
TEST_F(DisplayEnemigosTest, ThirdKillWithinASecondIsLost) {
  Mostrar();
  de().IniciarEnemigos("0", "6");
  de().RestaAviones();
  de().RestaAviones();
  de().RestaAviones();
  Advance(3.1);
  EXPECT_EQ(Aviones(), "04");
  de().IniciarEnemigos("0", "3");  // the next level start sets it right
  EXPECT_EQ(Aviones(), "03");
}

// From 10 to 9: the units marker enters the sensor and, with ships still to destroy, the tens
// drum rolls in the same second; with none left the tens stay.
TEST_F(DisplayEnemigosTest, CarryIntoTheTensThroughTheSensor) {
  struct Caso {
    int restantes;
    const char* muestra;
  };
  for (const Caso c : {Caso{9, "09"}, Caso{0, "19"}}) {
    SCOPED_TRACE(c.restantes);
    Mostrar();
    de().IniciarEnemigos("10", "10");
    GameController::instancia->varcos = c.restantes;
    GameController::instancia->aviones = c.restantes;
    de().RestaBarcos();
    de().RestaAviones();
    Advance(1.6);  // the tens started as the units passed half-way and took a second too
    EXPECT_EQ(Barcos(), c.muestra);
    EXPECT_EQ(Aviones(), c.muestra);
    Advance(1.0);
  }
}

TEST_F(DisplayEnemigosTest, RollsInEveryState) {
  de().IniciarEnemigos("3", "0");
  GameManager::instancia->GameOver();
  de().RestaBarcos();
  Advance(1.02);
  EXPECT_EQ(Barcos(), "02");
}

}  // namespace
