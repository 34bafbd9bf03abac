// What the screen shows, read from what is drawn: the drums' digits by their turn, the radar's
// marks with their places and kinds, the cracks, the read-outs; only what is drawn, and lines due
// every so many seconds of game time.
#include "scenes/Shown.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "enemies/VarcoSubmarino.h"
#include "enemies/Varcos.h"
#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "flow/FlowFixture.h"
#include "game/Game.h"
#include "instruments/BalasCount.h"
#include "instruments/DisplayPuntos.h"
#include "weapons/Cristales.h"
#include "weapons/DisparoArma.h"
#include "words/Estados.h"

namespace {

class ShownTest : public FlowFixture {
 protected:
  void SetUp() override { Load(); }
  std::string Line() { return game::ShownLine(engine); }
  // The counters' part of the line: "SCORE ... AMMO nn".
  std::string Counters() {
    const std::string line = Line();
    const size_t end = line.find(" AMMO ");
    return end == std::string::npos ? line : line.substr(0, end + 8);
  }
  // A vessel of the spawner's that carries T, held still at a place, its dot following it.
  template <class T>
  eng::Object& Vessel(glm::vec3 at) {
    for (const auto& t : spawner().varcoIzq) {
      eng::Object& v = world().Copy(*t);
      if (!v.Get<T>() || (std::is_same_v<T, Varcos> && v.Get<VarcoSubmarino>())) {
        v.Destroy();
        continue;
      }
      v.Get<T>()->Direccion(1);
      runner.Frame();
      v.Get<T>()->speed = 0.0f;
      v.SetPosition(at);
      Advance(0.25);
      return v;
    }
    throw std::runtime_error("no such vessel among the spawner's");
  }
};

TEST(DigitFacedTest, EachDrumFacesTheDigitNearestItsTurn) {
  struct Caso {
    float grados;
    int digito;
  };
  const Caso casos[] = {{0.0f, 0},  {36.0f, 1},  {180.0f, 5}, {324.0f, 9}, {360.0f, 0}, {-36.0f, 9}, {52.0f, 1},
                        {55.0f, 2}, {-17.0f, 0}, {-19.0f, 9}, {200.5f, 6}, {159.5f, 4}, {720.0f, 0}, {-324.0f, 1}};
  eng::Engine engine;
  engine.scenes().Add("vacia", [](eng::World&) {});
  ASSERT_TRUE(engine.LoadScene("vacia"));
  eng::World& world = engine.world();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.grados);
    eng::Object& counter = world.Create("Contador");
    counter.SetLocalEuler({0.0f, 30.0f, 10.0f});  // the counter's own turn does not count
    eng::Object& drum = world.Create("Tambor", &counter);
    drum.SetLocalEuler({c.grados, 0.0f, 0.0f});
    EXPECT_EQ(scenes::DigitFaced(drum, counter), c.digito);
  }
}

TEST_F(ShownTest, TheStartScreenShowsNoCounters) {
  Advance(1.0);
  EXPECT_EQ(Line(), "shown: CRACKS 0");
}

TEST_F(ShownTest, InPlayTheDrumsAtRestReadAsTheCounters) {
  Jugar();
  EXPECT_EQ(Counters(), "shown: SCORE 000000 TIME 0035 SHIPS 01 AIRCRAFT 00 AMMO 75");
  DisplayPuntos::instancia->ActualizarPuntos("315");
  BalasCount::instancia->IniciarCargador(57);
  Advance(3.0);  // the drums roll and settle
  EXPECT_EQ(Counters().substr(0, 19), "shown: SCORE 000315");
  EXPECT_NE(Line().find(" AMMO 57"), std::string::npos) << Line();
  // The clock counts down: its drums, not its seconds, say what is shown.
  const std::string time = Line().substr(Line().find(" TIME ") + 6, 4);
  EXPECT_EQ(time, RelojMuestra());
}

TEST_F(ShownTest, ADrumTurnedByHandReadsAsItIsDrawn) {
  Jugar();
  // Nothing tells the counter: only the drum's turn changes, and the line follows what is drawn.
  Obj("DisplayPuntos").FindChild("Tambor5")->SetLocalEuler({36.0f * 7.0f, 0.0f, 0.0f});
  EXPECT_EQ(Counters().substr(0, 19), "shown: SCORE 000007");
  EXPECT_EQ(DisplayPuntos::instancia->puntuacion, 0);
}

TEST_F(ShownTest, HiddenInstrumentsAreLeftOut) {
  Jugar();
  // A canvas switched off takes what it holds off the screen.
  eng::Canvas& panel = *Obj("CanvasPlayGame").Get<eng::Canvas>();
  EXPECT_NE(Line().find("RADAR"), std::string::npos) << Line();
  panel.enabled = false;
  EXPECT_EQ(Line().find("RADAR"), std::string::npos) << Line();
  panel.enabled = true;
  // The settings menu hides the counters while it is open.
  ASSERT_TRUE(runner.TapObject(Obj("BtnAjustes")));
  Advance(1.0);
  ASSERT_EQ(gm().gameState, estados::MenuGame);
  const std::string line = Line();
  for (const char* part : {"SCORE", "TIME", "SHIPS", "AIRCRAFT", "AMMO", "RADAR"}) {
    EXPECT_EQ(line.find(part), std::string::npos) << part << " in " << line;
  }
  EXPECT_EQ(line, "shown: CRACKS 0");  // the read-outs show only in play
}

TEST_F(ShownTest, TheRadarShowsEachMarkAtItsPlaceWithWhatItMarks) {
  Jugar();
  Vessel<Varcos>({10.0f, 0.0f, 20.0f});         // 50, 100 on a panel of radius 150
  Vessel<VarcoSubmarino>({-6.0f, 0.0f, 9.0f});  // -30, 45
  DisparoArma::instancia->DisparaTorpedoOn();
  DisparoArma::instancia->DisparaTorpedoOff();
  Advance(0.5);  // the torpedo's dot follows it after 0.2 s
  // The sweep lights each vessel's dot when it passes; a turn takes 3 s.
  Advance(3.0);
  const std::string line = Line();
  EXPECT_NE(line.find(" (0.33,0.67 ship) (-0.20,0.30 sub) ("), std::string::npos) << line;
  EXPECT_NE(line.find(" torpedo)"), std::string::npos) << line;
}

TEST_F(ShownTest, CracksAndReadoutsAreCounted) {
  Jugar();
  EXPECT_NE(Line().find("CRACKS 0 "), std::string::npos) << Line();
  EXPECT_NE(Line().find("TORPEDO \"000\""), std::string::npos) << Line();
  Cristales::instancia->CargarCristal();
  Cristales::instancia->CargarCristal();
  EXPECT_NE(Line().find("CRACKS 2 "), std::string::npos) << Line();
  Cristales::instancia->LimpiarCristal();
  runner.Frame();
  EXPECT_NE(Line().find("CRACKS 0 "), std::string::npos) << Line();
}

TEST_F(ShownTest, ALineIsDueOnceAtEachMultipleOfItsTime) {
  game::ShowEvery every(0.5);
  std::vector<double> due;
  for (int i = 0; i < 100; ++i) {
    runner.Frame();  // 0.02 s
    if (every.Due(engine)) due.push_back(engine.clock().sinceStart());
  }
  ASSERT_EQ(due.size(), 4u);
  EXPECT_NEAR(due[0], 0.5, 1e-6);
  EXPECT_NEAR(due[3], 2.0, 1e-6);
  // A frame longer than the time owes one line, not several.
  game::ShowEvery often(0.01);
  runner.SetFrameTime(0.05);
  runner.Frame();
  EXPECT_TRUE(often.Due(engine));
  EXPECT_FALSE(often.Due(engine));
  game::ShowEvery never(0.0);
  runner.Frame();
  EXPECT_FALSE(never.Due(engine));
}

}  // namespace
