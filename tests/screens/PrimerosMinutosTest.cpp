// What a new player is told and shown in the first minutes beyond the game's own rules: what a
// level takes, what a game over keeps, the table of best games, read-outs that say when they are
// current, and words and panels that sit where they can be read.
#include <gtest/gtest.h>

#include <string>

#include "engine/Ui.h"
#include "flow/MejoresPartidas.h"
#include "flow/Reloj.h"
#include "game/Game.h"
#include "instruments/DisplayPuntos.h"
#include "screens/CanvasGame.h"
#include "screens/CanvasNexLevel.h"
#include "screens/Objetivo.h"
#include "screens/Pantallas.h"

namespace {

constexpr int kHoy = 20260714;

struct Rect {
  glm::vec2 lo, hi;
  bool Inside(const Rect& o, float margin) const {
    return lo.x >= o.lo.x + margin && lo.y >= o.lo.y + margin && hi.x <= o.hi.x - margin && hi.y <= o.hi.y - margin;
  }
  bool Contains(glm::vec2 p) const { return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y; }
};

class PrimerosMinutos : public Pantallas {
 protected:
  PrimerosMinutos() {
    game::Setup setup;
    setup.today = [] { return kHoy; };
    game::Register(engine.scenes(), std::move(setup));
    settings().SetInt("VistaTarjeta", 1);
  }
  bool Visible(const std::string& name) { return Obj(name).active(); }
  bool TextoVisible(const std::string& name) { return Obj(name).active() && Text(name).enabled; }
  Rect EnLienzo(const std::string& name) {
    glm::vec2 c, e;
    EXPECT_TRUE(Obj(name).Get<eng::RectBox>()->CanvasRect(c, e)) << name;
    return {c - glm::abs(e) * 0.5f, c + glm::abs(e) * 0.5f};
  }
  // A level from the start screen's handlers, `nivel` as the level, `puntos` banked.
  void Jugar(int nivel = 0, int puntos = 0) {
    GameController::instancia->PlayInfo();
    GameController::instancia->nivel = nivel;
    DisplayPuntos::instancia->puntuacion = DisplayPuntos::instancia->prePuntuacion = puntos;
    GameController::instancia->PlayGameInterticial();
    Advance(6.0);
    ASSERT_EQ(Estado(), estados::PlayGame);
  }
  void HastaElFin() {
    for (int i = 0; i < 60 * 50 && Estado() != estados::GameOver; ++i) runner.Frame();
    ASSERT_EQ(Estado(), estados::GameOver);
  }
  // Continue on the game-over screen, past the advertising handshake.
  void Continuar() {
    Tap("btnAjustesGameOver");
    SetPublicidad(2);
    Tap("btnContinuaGameOver");
    Advance(6.0);
    ASSERT_EQ(Estado(), estados::PlayGame);
  }
  std::vector<mejores::Partida> Tabla() { return mejores::Leer(settings()); }
};

// ---- what a level takes ----

struct Tarea {
  const char* name;
  int nivel, barcos, aviones, segundos;
  const char* primera;  // the first line of the words
};

void PrintTo(const Tarea& t, std::ostream* os) {
  *os << t.name;
}

class TareaTest : public ::testing::TestWithParam<Tarea> {};

TEST_P(TareaTest, TheWordsSayWhatTheLevelTakes) {
  const Tarea& t = GetParam();
  const std::string texto = Objetivo::Texto(t.nivel, t.barcos, t.aviones, t.segundos);
  EXPECT_EQ(texto.substr(0, texto.find('\n')), t.primera);
  EXPECT_EQ(texto.substr(texto.find('\n') + 1), "SUBMARINES DO NOT COUNT: SINKING ONE GIVES POINTS AND 10 SECONDS");
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TareaTest,
    ::testing::Values(Tarea{"First", 0, 1, 0, 35, "LEVEL 0: SINK 1 SHIP IN 35 SECONDS"},
                      Tarea{"ShipsAndAircraft", 3, 1, 2, 65, "LEVEL 3: SINK 1 SHIP AND DOWN 2 AIRCRAFT IN 65 SECONDS"},
                      Tarea{"OnlyAircraft", 1, 0, 1, 40, "LEVEL 1: DOWN 1 AIRCRAFT IN 40 SECONDS"},
                      Tarea{"ManyAndOneSecond", 9, 3, 6, 1, "LEVEL 9: SINK 3 SHIPS AND DOWN 6 AIRCRAFT IN 1 SECOND"}),
    [](const ::testing::TestParamInfo<Tarea>& info) { return info.param.name; });

TEST_F(PrimerosMinutos, ALevelSaysWhatItTakesDuringItsCountdownOnly) {
  Load();
  GameController::instancia->PlayInfo();
  GameController::instancia->PlayGameInterticial();
  Advance(2.5);
  ASSERT_TRUE(Visible("CartelObjetivo"));
  EXPECT_EQ(Text("TextoObjetivo").text.substr(0, 34), "LEVEL 0: SINK 1 SHIP IN 35 SECONDS");
  Advance(3.5);
  ASSERT_TRUE(Reloj::instancia->countIni);
  EXPECT_FALSE(Visible("CartelObjetivo")) << "gone once the clock counts";
  Reloj::instancia->PararElContador();  // a level's end: play goes on for a while without the clock
  Advance(1.0);
  EXPECT_FALSE(Visible("CartelObjetivo"));
  Tap("BtnAjustes");  // the menu and back: no new countdown
}

// ---- the game over ----

TEST_F(PrimerosMinutos, AGameOverSaysTheLostLevelsPointsAreNotKept) {
  Load();
  Jugar(2, 800);
  DisplayPuntos::instancia->ActualizarPuntos("415");  // a ship sunk in the level about to be lost
  HastaElFin();
  EXPECT_EQ(Text("AvisoPuntosPerdidos").text, "THE 415 POINTS OF THE LEVEL YOU LOST ARE NOT KEPT");
  EXPECT_TRUE(TextoVisible("AvisoPuntosPerdidos"));
  Advance(1.0);
  EXPECT_EQ(Text("PlayerPoints").text, "800") << "the screen's own results are as before";
}

TEST_F(PrimerosMinutos, AGameOverWithNoPointsInTheLevelSaysSoAsARule) {
  Load();
  Jugar();
  HastaElFin();
  EXPECT_EQ(Text("AvisoPuntosPerdidos").text, "POINTS COUNT ONCE A LEVEL IS COMPLETED: A LOST LEVEL'S ARE NOT KEPT");
  EXPECT_FALSE(TextoVisible("AvisoMejores")) << "no points: no place among the best";
  EXPECT_FALSE(Visible("btnMejoresGameOver"));
  EXPECT_TRUE(Tabla().empty());
}

// A game over enters the game in the table, says its place and, once the results have been
// shown, opens the table with it picked out. A continue and a second game over keep one entry.
TEST_F(PrimerosMinutos, AGameOverEntersTheTableAndShowsIt) {
  Load();
  Jugar(2, 800);
  HastaElFin();
  ASSERT_EQ(Tabla(), (std::vector<mejores::Partida>{{800, 2, kHoy}}));
  EXPECT_EQ(settings().GetInt("SaveMejor1Puntos"), 800);
  EXPECT_EQ(settings().GetInt("SaveMejor1Nivel"), 2);
  EXPECT_EQ(settings().GetInt("SaveMejor1Fecha"), kHoy);
  EXPECT_TRUE(TextoVisible("AvisoMejores"));
  EXPECT_EQ(Text("AvisoMejores").text, "THIS GAME IS No. 1 OF YOUR TEN BEST");
  EXPECT_TRUE(Visible("btnMejoresGameOver"));
  EXPECT_FALSE(Visible("TarjetaMejores"));
  Advance(5.0);
  ASSERT_TRUE(Visible("TarjetaMejores")) << "opened by itself after the results";
  EXPECT_EQ(Text("MejorPuntos1").text, "800");
  EXPECT_EQ(Text("MejorNivel1").text, "2");
  EXPECT_EQ(Text("MejorFecha1").text, "2026-07-14");
  EXPECT_NE(Text("MejorPuntos1").color, Text("MejorPuntos2").color) << "this game picked out";
  EXPECT_EQ(Text("MejorPuntos2").text, "");
  Tap("btnCerrarMejores");
  EXPECT_FALSE(Visible("TarjetaMejores"));

  Continuar();
  EXPECT_FALSE(Visible("TarjetaMejores"));
  DisplayPuntos::instancia->puntuacion = 1200;  // as if a level were completed since
  HastaElFin();
  EXPECT_EQ(Tabla(), (std::vector<mejores::Partida>{{1200, 2, kHoy}})) << "one game, one entry";

  Advance(2.0);               // the screen has come down
  Tap("btnAjustesGameOver");  // back to MENU: the next game is another one
  Tap("btnPlayGameOver");
  runner.Frame();
  ASSERT_EQ(Estado(), estados::StartGame);
  Jugar(1, 300);
  HastaElFin();
  EXPECT_EQ(Tabla(), (std::vector<mejores::Partida>{{1200, 2, kHoy}, {300, 1, kHoy}}));
  EXPECT_EQ(Text("AvisoMejores").text, "THIS GAME IS No. 2 OF YOUR TEN BEST");
  Advance(1.5);
  Tap("btnMejoresGameOver");  // before it opens by itself
  EXPECT_TRUE(Visible("TarjetaMejores"));
  EXPECT_NE(Text("MejorPuntos2").color, Text("MejorPuntos1").color);
}

// ---- read-outs ----

TEST_F(PrimerosMinutos, ReadOutsShowOnlyInPlayAndDimWhenNotCurrent) {
  Load();
  Jugar();
  CanvasGame& panel = *CanvasGame::instancia;
  panel.TargetDistancia({0.0f, 0.0f, 20.0f}, 1.0f, "Barco(Clone)#1");
  runner.Frame();
  ASSERT_TRUE(Visible("TargeDistance"));
  const glm::vec4 viva = Text("TargeDistance").color;
  Advance(1.0);  // the line of sight has left it
  EXPECT_LT(Text("TargeDistance").color.w, viva.w);
  panel.TargetDistancia({0.0f, 0.0f, 20.0f}, 1.0f, "Barco(Clone)#1");
  runner.Frame();
  EXPECT_EQ(Text("TargeDistance").color, viva);
  panel.varcoTarget.clear();  // sunk
  runner.Frame();
  EXPECT_LT(Text("TargeDistance").color.w, viva.w);
  EXPECT_EQ(Text("TargeDistance").text, "Target Distance        200 Mi  10.0 Nu") << "the words stay";
  EXPECT_LT(Text("DisanciaTorpedo").color.w, viva.w) << "no torpedo has reported yet";
  panel.DistanciaTorpedo(0.0f);
  runner.Frame();
  EXPECT_EQ(Text("DisanciaTorpedo").color, viva);

  Tap("BtnAjustes");
  Advance(1.0);
  ASSERT_EQ(Estado(), estados::MenuGame);
  for (const char* name : {"TargeDistance", "DisanciaTorpedo", "RotuloTarget", "RotuloTorpedo"})
    EXPECT_FALSE(Visible(name)) << name << " over the settings panel";
}

// The settings panel is drawn over the in-game buttons and takes the touches on it: where the
// torpedo button reaches under its corner, a touch goes to the panel.
TEST_F(PrimerosMinutos, ThePausedPanelCoversTheTorpedoButton) {
  Load();
  Jugar();
  Tap("BtnAjustes");
  Advance(1.0);
  const Rect panel = EnLienzo("MenuOpciones");
  const Rect boton = EnLienzo("BtnTorpedo");
  const glm::vec2 bajo{std::max(boton.lo.x, panel.lo.x) + 4.0f, std::min(boton.hi.y, panel.hi.y) - 4.0f};
  ASSERT_TRUE(panel.Contains(bajo) && boton.Contains(bajo)) << "the button reaches under the panel";
  EXPECT_EQ(world().ui().HitTest(bajo), &Obj("MenuOpciones"));
}

TEST_F(PrimerosMinutos, TimeLeftGoesWithItsNumber) {
  Load();
  EXPECT_FALSE(Text("RotuloSuma").enabled);
  CanvasNexLevel::instancia->SumaPuntos("0022");
  Advance(6.0);
  EXPECT_FALSE(Text("RotuloSuma").enabled) << "before the number shows";
  Advance(1.5);
  EXPECT_TRUE(Text("RotuloSuma").enabled);
  for (int i = 0; i < 600 && !Logged("LLegado"); ++i) runner.Frame();
  ASSERT_TRUE(Logged("LLegado"));
  runner.Frame();
  EXPECT_FALSE(Text("RotuloSuma").enabled) << "no TIME LEFT without its number";
}

// ---- the controls card ----

// The card tells every key the game has (F9 too), what a bomb gives, and what the aimed ship's
// read-out counts in.
TEST_F(PrimerosMinutos, TheControlsCardTellsF9WhatBombsGiveAndWhatMiAndNuAre) {
  Load();
  std::string todo;
  for (const auto& o : world().objects()) {
    if (o->gone()) continue;
    bool enLaTarjeta = false;
    for (const eng::Object* at = o.get(); at && !enLaTarjeta; at = at->parent())
      enLaTarjeta = at->name() == "TarjetaControles";
    if (const auto* t = o->Get<eng::UiText>(); t && enLaTarjeta) todo += t->text + "\n";
  }
  for (const char* parte : {"F9: keep this game as a recording", "10 s or 75 bullets", "miles (Mi)", "knots (Nu)",
                            "a tap nudges, a hold sweeps"})
    EXPECT_NE(todo.find(parte), std::string::npos) << parte;
}

// ---- words where they can be read ----

// What a start press did is said in letters a player reads, inside its panel, not on its edge.
TEST_F(PrimerosMinutos, TheWordsUnderTheStartButtonsAreLargeAndInsideTheirPanels) {
  Load();
  const struct {
    const char* aviso;
    const char* panel;
  } casos[] = {{"AvisobtnPlayStart", "PanelStartGame"},
               {"AvisobtnContinuaStart", "PanelStartGame"},
               {"AvisobtnContinuaGameOver", "PanelGameOver"},
               {"AvisoPlayNext", "PanelNexLevel"}};
  for (const auto& c : casos) {
    EXPECT_GE(Text(c.aviso).fontSize, 32.0f) << c.aviso;
    Rect aviso = EnLienzo(c.aviso);
    const float ancho = 0.6f * Text(c.aviso).fontSize * 36.0f;  // "TURN THE SELECTOR TO THIS ONE FIRST", roughly
    const float medio = 0.5f * (aviso.lo.x + aviso.hi.x);
    aviso.lo.x = medio - 0.5f * ancho;
    aviso.hi.x = medio + 0.5f * ancho;
    EXPECT_TRUE(aviso.Inside(EnLienzo(c.panel), 20.0f)) << c.aviso << " on the edge of " << c.panel;
  }
}

TEST_F(PrimerosMinutos, EachSelectorSaysWhatItIsFor) {
  Load();
  for (const auto& [rotulo, izquierda, derecha] :
       {std::tuple{"RotuloSelectorStart", "btnPlayStart", "btnContinuaStart"},
        std::tuple{"RotuloSelectorGameOver", "btnPlayGameOver", "btnContinuaGameOver"}}) {
    EXPECT_EQ(Text(rotulo).text, "TURN TO\nCHOOSE");
    const Rect r = EnLienzo(rotulo);
    EXPECT_GT(r.lo.x, EnLienzo(izquierda).hi.x - 40.0f) << rotulo << " between its lamps";
    EXPECT_LT(r.hi.x, EnLienzo(derecha).lo.x + 40.0f) << rotulo;
  }
}

}  // namespace
