#include <gtest/gtest.h>

#include "instruments/InstrumentsFixture.h"

namespace {

class BalasCountTest : public InstrumentsFixture {
 protected:
  explicit BalasCountTest(double frameTime = 0.02) : InstrumentsFixture(frameTime) {}
  BalasCount& bc() { return *BalasCount::instancia; }
  std::string Drums() { return Muestra(bc().dijito); }
};

// The desktop's frames: the short units roll still crosses the carry sensor both ways.
class BalasCountSesentaTest : public BalasCountTest {
 protected:
  BalasCountSesentaTest() : BalasCountTest(1.0 / 60.0) {}
};

TEST_F(BalasCountSesentaTest, CarriesAtSixtyFramesASecond) {
  bc().IniciarCargador(70);
  bc().RestaBalas(69);
  Advance(1.3);
  EXPECT_EQ(Drums(), "69");
  bc().SumaBalas(70);
  Advance(1.3);
  EXPECT_EQ(Drums(), "70");
}

TEST_F(BalasCountTest, FullMagazineIsShownAtOnce) {
  bc().RestaBalas(40);
  Advance(0.06);
  bc().IniciarCargador(75);
  EXPECT_EQ(Drums(), "75");
}

// Shots and reload steps, in both directions across the tens.
TEST_F(BalasCountTest, StepsAndCarries) {
  struct Caso {
    int desde;
    int a;
    const char* tras015;  // right after the units roll
    const char* tras12;   // once a carry has rolled the tens
  };
  for (const Caso c : {Caso{75, 74, "74", "74"}, Caso{70, 69, "79", "69"}, Caso{69, 70, "60", "70"},
                       Caso{10, 9, "19", "09"}, Caso{9, 8, "08", "08"}}) {
    SCOPED_TRACE(c.desde);
    bc().IniciarCargador(c.desde < 10 ? 10 : c.desde);
    if (c.desde < 10) {  // 10 -> 9 first, as the gun would
      bc().RestaBalas(9);
      Advance(1.3);
      ASSERT_EQ(Drums(), "09");
    }
    if (c.a < c.desde) {
      bc().RestaBalas(c.a);
    } else {
      bc().SumaBalas(c.a);
    }
    Advance(0.16);
    EXPECT_EQ(Muestra({bc().dijito[1]}), std::string(1, c.tras015[1]));
    Advance(1.1);
    EXPECT_EQ(Drums(), c.tras12);
  }
}

TEST_F(BalasCountTest, FiveShotsASecondFromSeventyTwo) {
  bc().IniciarCargador(72);
  for (int b = 71; b >= 65; --b) {
    bc().RestaBalas(b);
    Advance(0.2);
  }
  Advance(1.0);
  EXPECT_EQ(Drums(), "65");
}

}  // namespace
