// One level of the real scene from the start screen's numbers to the next-level screen, and a
// time-out, with the scene's own enemies.
#include <gtest/gtest.h>

#include "enemies/Varcos.h"
#include "flow/FlowFixture.h"
#include "instruments/DisplayPuntos.h"
#include "words/Claves.h"
#include "words/Estados.h"

namespace {

class PartidaTest : public FlowFixture {
 protected:
  void SetUp() override { Load(); }
};

TEST_F(PartidaTest, FirstLevelFromPlayToTheNextLevelScreen) {
  ASSERT_GE(spawner().varcoIzq.size(), 12u) << "the scene's ship and submarine templates";
  Jugar();
  Varcos* barco = nullptr;
  for (int i = 0; i < 30 * 50 && !barco; ++i) {
    runner.Frame();
    barco = world().FindComponent<Varcos>();
  }
  ASSERT_NE(barco, nullptr);
  EXPECT_EQ(spawner().NumeroEnemigos(), 1);
  const float resto = reloj().cronometro;
  barco->UndirVarco();
  EXPECT_EQ(gc().nivel, 1);
  EXPECT_EQ(settings().GetInt(claves::SaveNivel), 1);
  EXPECT_EQ(spawner().NumeroEnemigos(), 0);
  const int valor = 35 + 5 + static_cast<int>(std::lround(resto));
  EXPECT_EQ(gc().tiempo, std::string(valor < 100 ? "00" : "0") + std::to_string(valor));
  EXPECT_EQ(gc().varcos + gc().aviones, 1);
  Advance(4.0);
  EXPECT_EQ(gm().gameState, estados::NexGame);
  EXPECT_EQ(settings().GetInt(claves::SavePuntos), DisplayPuntos::instancia->prePuntuacion);
  EXPECT_GT(settings().GetInt(claves::SavePuntos), 0);

  // The next level, started straight away: its numbers are the ones the clock drew.
  gc().PlayGameInterticial();
  EXPECT_EQ(gm().gameState, estados::PlayGame);
  EXPECT_EQ(RelojMuestra(), gc().tiempo);
  EXPECT_EQ(spawner().NumeroVarcos() + spawner().NumeroAviones(), 1);
}

TEST_F(PartidaTest, TimeOutShowsTheGameOverScreen) {
  Jugar();
  reloj().ActualizarTiempo("3");
  Advance(3.1);
  EXPECT_EQ(gm().gameState, estados::GameOver);
  EXPECT_TRUE(Canvas("CanvasGameOver"));
  EXPECT_FALSE(Canvas("CanvasPlayGame"));
  EXPECT_FALSE(Obj("Reloj").activeSelf());
}

}  // namespace
