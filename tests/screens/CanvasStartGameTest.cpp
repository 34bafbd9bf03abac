#include <gtest/gtest.h>

#include <climits>

#include "flow/Reloj.h"
#include "instruments/DisplayPuntos.h"
#include "screens/CanvasGameOver.h"
#include "screens/CanvasStartGame.h"
#include "screens/Pantallas.h"

namespace {

// ---- the handshake as each button sees it ----

struct Pulsacion {
  const char* boton;  // the lamp pressed
  bool verde;         // its lamp armed
  int antes;          // "Publicidad" found
  int despues;        // "Publicidad" left
  bool empieza;       // the game is started or continued
};

std::ostream& operator<<(std::ostream& os, const Pulsacion& p) {
  return os << p.boton << (p.verde ? " green" : " red") << " at " << p.antes;
}

class Handshake : public Pantallas, public ::testing::WithParamInterface<Pulsacion> {};

TEST_P(Handshake, PressActsByTheValueItFinds) {
  const Pulsacion& p = GetParam();
  settings().SetInt("SaveNivel", 3);
  Load();
  const std::string boton = p.boton;
  if (boton == "btnContinuaGameOver") {
    GameManager::instancia->GameOver();
    if (p.verde) Click("btnAjustesGameOver");  // Continue armed
  } else {
    const bool continuaVerde = boton == "btnContinuaStart" ? p.verde : !p.verde;
    if (continuaVerde) Click("btnAjustesStart");  // the selector to Continue
  }
  const std::string antes = Estado();
  SetPublicidad(p.antes);
  Click(boton);
  EXPECT_EQ(Publicidad(), p.despues);
  EXPECT_EQ(Estado(), p.empieza ? std::string(estados::PlayGame) : antes);
}

INSTANTIATE_TEST_SUITE_P(
    Botones, Handshake,
    ::testing::Values(
        Pulsacion{"btnPlayStart", true, 0, 1, false}, Pulsacion{"btnPlayStart", true, 1, 1, false},
        Pulsacion{"btnPlayStart", true, 2, 3, true}, Pulsacion{"btnPlayStart", true, 3, 3, false},
        Pulsacion{"btnPlayStart", false, 0, 1, false}, Pulsacion{"btnPlayStart", false, 2, 3, false},
        Pulsacion{"btnContinuaStart", true, 0, 1, false}, Pulsacion{"btnContinuaStart", true, 1, 1, false},
        Pulsacion{"btnContinuaStart", true, 2, 3, true}, Pulsacion{"btnContinuaStart", true, 3, 3, false},
        Pulsacion{"btnContinuaStart", false, 0, 1, false}, Pulsacion{"btnContinuaStart", false, 2, 3, false},
        Pulsacion{"btnContinuaGameOver", true, 0, 1, false}, Pulsacion{"btnContinuaGameOver", true, 1, 1, false},
        Pulsacion{"btnContinuaGameOver", true, 2, 3, true}, Pulsacion{"btnContinuaGameOver", true, 3, 3, false},
        Pulsacion{"btnContinuaGameOver", false, 0, 1, false}, Pulsacion{"btnContinuaGameOver", false, 2, 3, false}));

// ---- starting from the screen with real touches and the never-filling SDK ----

using StartScreen = Pantallas;

TEST_F(StartScreen, NewGameTakesTwoPressesAndStartsLevelZero) {
  Load();
  ASSERT_EQ(Publicidad(), 0);
  DisplayPuntos::instancia->puntuacion = 480;
  DisplayPuntos::instancia->prePuntuacion = 480;

  Tap("btnPlayStart");
  EXPECT_EQ(Publicidad(), 2);  // asked, and answered by the ad director in the same frame
  EXPECT_EQ(engine.log().Count("Interstitial is not ready yet"), 1);
  EXPECT_EQ(Estado(), estados::StartGame);

  Tap("btnPlayStart");
  EXPECT_EQ(Estado(), estados::PlayGame);
  const GameController& gc = *GameController::instancia;
  EXPECT_EQ(gc.nivel, 0);
  EXPECT_EQ(gc.varcos, 1);
  EXPECT_EQ(gc.aviones, 0);
  EXPECT_EQ(gc.tiempo, "0035");
  EXPECT_EQ(DisplayPuntos::instancia->puntuacion, 0);
  EXPECT_EQ(DisplayPuntos::instancia->prePuntuacion, 0);
  EXPECT_EQ(Text("InfoTiempoStart").text, "0035");
  EXPECT_EQ(Text("InfoBarcosStart").text, "1");
  EXPECT_EQ(Text("InfoAvionesStart").text, "0");
  EXPECT_EQ(Text("InfoLevelStart").text, "0");
  EXPECT_FALSE(Obj("CanvasStartGame").Get<eng::Canvas>()->enabled);
  EXPECT_TRUE(Obj("CanvasPlayGame").Get<eng::Canvas>()->enabled);
  EXPECT_FALSE(Obj("btnPlayStart").Get<eng::UiImage>()->raycastTarget);
  EXPECT_FALSE(Obj("btnContinuaStart").Get<eng::UiImage>()->raycastTarget);
  EXPECT_EQ(Publicidad(), 0);  // 3 written by the press, reset by the ad director
}

TEST_F(StartScreen, ContinuedGameStartsAtTheSavedLevelWithTheSavedScore) {
  settings().SetInt("SaveNivel", 4);
  settings().SetInt("SaveTimeCount", 120);
  settings().SetInt("SavePuntos", 900);
  Load();
  Tap("btnAjustesStart");
  EXPECT_EQ(Z("btnAjustesStart"), 42.0f);
  auto* start = CanvasStartGame::instancia;
  EXPECT_EQ(start->btnPlay->sprite, start->luzRoja);
  EXPECT_EQ(start->btnContinua->sprite, start->luzRVerde);
  const int barcos = std::stoi(Text("InfoBarcosStart").text);
  const int aviones = std::stoi(Text("InfoAvionesStart").text);
  EXPECT_EQ(barcos + aviones, 4);
  EXPECT_GE(barcos, 1);
  EXPECT_EQ(Text("InfoLevelStart").text, "4");
  EXPECT_EQ(Text("InfoTiempoStart").text, "120");

  Tap("btnContinuaStart");
  EXPECT_EQ(Estado(), estados::StartGame);
  Tap("btnContinuaStart");
  EXPECT_EQ(Estado(), estados::PlayGame);
  EXPECT_TRUE(Logged("Continua"));
  EXPECT_EQ(GameController::instancia->nivel, 4);
  EXPECT_EQ(GameController::instancia->tiempo, "0120");
  EXPECT_EQ(DisplayPuntos::instancia->puntuacion, 900);
  EXPECT_EQ(Reloj::instancia->barco, barcos);  // the numbers shown are the numbers played
  EXPECT_EQ(Reloj::instancia->avion, aviones);
}

// Progress another program or a hand put in the file: a score near the top of int and a negative
// allowance. The continued game starts, counts down and scores as with sane values.
TEST_F(StartScreen, ContinuingFromStoredProgressOutOfRangeStillPlays) {
  settings().SetInt("SaveNivel", 4);
  settings().SetInt("SaveTimeCount", -20);
  settings().SetInt("SavePuntos", INT_MAX - 10);
  Load();
  Tap("btnAjustesStart");
  Tap("btnContinuaStart");
  Tap("btnContinuaStart");
  ASSERT_EQ(Estado(), estados::PlayGame);
  EXPECT_EQ(GameController::instancia->tiempo, "0035");
  DisplayPuntos& puntos = *DisplayPuntos::instancia;
  EXPECT_EQ(puntos.puntuacion, 1'000'000'000);
  puntos.ActualizarPuntos("1525");
  EXPECT_EQ(puntos.prePuntuacion, 1'000'001'525);
  Advance(8);
  EXPECT_EQ(Estado(), estados::PlayGame);
  EXPECT_TRUE(Reloj::instancia->countIni);  // counting down from 35 s
}

TEST_F(StartScreen, LampsAndSelectorSoundThroughTheLevelController) {
  Load();
  engine.audio().ClearRecord();
  Tap("btnPlayStart");
  EXPECT_EQ(Plays("button_click"), 1);
  Tap("btnAjustesStart");
  EXPECT_EQ(Plays("switch_click"), 1);
  settings().SetInt("SaveFx", 1);
  Tap("btnContinuaStart");
  EXPECT_EQ(Plays("button_click"), 1);
}

// ---- the selector ----

TEST_F(StartScreen, SelectorDoesNothingBeforeALevelIsCompleted) {
  Load();
  Tap("btnAjustesStart");
  EXPECT_EQ(Z("btnAjustesStart"), 318.0f);
  EXPECT_EQ(CanvasStartGame::instancia->btnPlay->sprite, CanvasStartGame::instancia->luzRVerde);
}

TEST_F(StartScreen, SelectorTurnsOnlyFromItsExactAngles) {
  settings().SetInt("SaveNivel", 2);
  Load();
  Obj("btnAjustesStart").SetLocalEuler({0.0f, 0.0f, 317.99f});
  Click("btnAjustesStart");
  EXPECT_EQ(Z("btnAjustesStart"), 317.99f);
  EXPECT_EQ(CanvasStartGame::instancia->btnPlay->sprite, CanvasStartGame::instancia->luzRVerde);

  Obj("btnAjustesStart").SetLocalEuler({0.0f, 0.0f, 318.0f});
  Click("btnAjustesStart");
  EXPECT_EQ(Z("btnAjustesStart"), 42.0f);
  const std::string barcos = Text("InfoBarcosStart").text, aviones = Text("InfoAvionesStart").text;
  Click("btnAjustesStart");  // back to Play: the new game's numbers again
  EXPECT_EQ(Z("btnAjustesStart"), 318.0f);
  EXPECT_EQ(Text("InfoTiempoStart").text, "0035");
  EXPECT_EQ(Text("InfoBarcosStart").text, "1");
  EXPECT_EQ(Text("InfoAvionesStart").text, "0");
  EXPECT_EQ(Text("InfoLevelStart").text, "0");
  Click("btnAjustesStart");  // Continue again in the same visit: drawn once, shown the same
  EXPECT_EQ(Text("InfoBarcosStart").text, barcos);
  EXPECT_EQ(Text("InfoAvionesStart").text, aviones);
}

// A Continue after another game in the same scene plays the saved level with freshly drawn
// numbers, not with those the new game left in the clock (1 ship, 0 aircraft).
TEST_F(StartScreen, ContinueAfterAnotherGameDrawsTheNumbersAgain) {
  settings().SetInt("SaveNivel", 6);
  Load();
  Click("btnAjustesStart");  // Continue: drawn
  Click("btnAjustesStart");  // back to Play
  Tap("btnPlayStart");
  Tap("btnPlayStart");  // a new game: the clock now holds 1 ship, 0 aircraft
  ASSERT_EQ(Estado(), estados::PlayGame);
  GameManager::instancia->GameOver();
  runner.Frame();
  Click("btnPlayGameOver");  // back to the start screen
  ASSERT_EQ(Estado(), estados::StartGame);
  Click("btnAjustesStart");
  EXPECT_EQ(std::stoi(Text("InfoBarcosStart").text) + std::stoi(Text("InfoAvionesStart").text), 6);

  // With Continue still selected on the next visit, the screen shows what Continue will play.
  SetPublicidad(2);
  Click("btnContinuaStart");
  ASSERT_EQ(Estado(), estados::PlayGame);
  GameManager::instancia->GameOver();
  runner.Frame();
  CanvasGameOver::instancia->StarGame();
  ASSERT_EQ(Z("btnAjustesStart"), 42.0f);
  EXPECT_EQ(Text("InfoBarcosStart").text, std::to_string(Reloj::instancia->barco));
  EXPECT_EQ(Text("InfoAvionesStart").text, std::to_string(Reloj::instancia->avion));
  EXPECT_EQ(Reloj::instancia->barco + Reloj::instancia->avion, 6);
}

}  // namespace
