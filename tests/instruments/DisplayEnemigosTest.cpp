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

// The settings menu hides the counters; after it closes they come back 1.5 s later, while the game
// already plays on. A kill in that time rolls the units drum from 0 to 9 unseen; the carry into the
// tens still happens.
TEST_F(DisplayEnemigosTest, CarryHappensWhileTheCountersAreHiddenAfterTheMenu) {
  for (const double tras : {0.0, 0.4, 0.8, 1.2}) {
    SCOPED_TRACE(tras);
    Load();
    GameController::instancia->PlayInfo();
    GameController::instancia->PlayGameInterticial();
    Advance(5.72);
    de().IniciarEnemigos("10", "10");
    GameController::instancia->varcos = 9;
    GameController::instancia->aviones = 9;
    ASSERT_TRUE(runner.TapObject(Obj("BtnAjustes")));
    ASSERT_EQ(GameManager::instancia->gameState, "MenuGame");
    Advance(2.0);
    ASSERT_TRUE(runner.TapObject(Obj("BtnAjustes")));
    Advance(tras);
    ASSERT_FALSE(Obj("DisplayBarco").active());
    de().RestaBarcos();
    de().RestaAviones();
    Advance(3.0);
    ASSERT_TRUE(Obj("DisplayBarco").active());
    EXPECT_EQ(Barcos(), "09");
    EXPECT_EQ(Aviones(), "09");
  }
}

}  // namespace
