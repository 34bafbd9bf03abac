/*
 * Carries a round from its target counts and time allowance to the start of play and on to the
 * next level. The info methods copy counts and time from Reloj or the settings into this object
 * and show them on the canvases, while Niveles hands the round to the clock, weapon, target
 * manager and displays. RetardoTresSegundos then counts down and starts the clock. Each loss
 * lowers a count here, and when both are used up SiguienteNivel stops the clock and moves on. The
 * other parts are reached through their `instancia` pointers, and one that is null is skipped.
 */
#include "flow/GameController.h"

#include <string>

#include "ads/AdsManager.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/ManagerVarcos.h"
#include "flow/Reloj.h"
#include "instruments/BalasCount.h"
#include "instruments/DisplayEnemigos.h"
#include "instruments/DisplayPuntos.h"
#include "screens/CanvasNexLevel.h"
#include "screens/CanvasStartGame.h"
#include "weapons/Cristales.h"
#include "weapons/DisparoArma.h"
#include "words/Claves.h"
#include "words/Estados.h"
#include "words/Relleno.h"

GameController* GameController::instancia = nullptr;

namespace {

void InfoNexLevel(const std::string& tiempo, int varcos, int aviones, int nivel) {
  if (CanvasNexLevel::instancia)
    CanvasNexLevel::instancia->InfoTargets(tiempo, std::to_string(varcos), std::to_string(aviones),
                                           std::to_string(nivel));
}

void InfoStartGame(const std::string& tiempo, int varcos, int aviones, int nivel) {
  if (CanvasStartGame::instancia)
    CanvasStartGame::instancia->InfoTargets(tiempo, std::to_string(varcos), std::to_string(aviones),
                                            std::to_string(nivel));
}

}  // namespace

void GameController::OnReady() {
  // The same red as the countdown's "3", so the first step brings no change of colour.
  if (inicioTex) inicioTex->color = {0.743f, 0.0f, 0.0f, 1.0f};
  instancia = this;
  tiempoEnemigos = 9;
  varcos = 1;
  aviones = 0;
  tiempo = "0035";
  Niveles();
}

void GameController::OnRemove() {
  // Clears the pointer only while it is still this object's, so a controller that became ready
  // later stays registered.
  if (instancia == this) instancia = nullptr;
}

// Acts on two values of Publicidad: 2 starts the round and becomes 3 two seconds later, 0 becomes
// 1. With 1 or 3 nothing happens.
void GameController::PlayGame() {
  auto& settings = engine().settings();
  const int publicidad = settings.GetInt(claves::Publicidad);
  if (publicidad == 2) {
    Print("Continua");
    NoSaleInterticial(2.0f);
    Later(2.0f, [this] { RetardoPubli(); });
  } else if (publicidad == 0) {
    settings.SetInt(claves::Publicidad, 1);
  }
}

void GameController::PlayGameInterticial() {
  Print("Continua2");
  // Comes before Niveles, which reads the manager's gameState: in any state but estados::PlayGame
  // it would reset the round to the first level's values instead of setting it up.
  if (GameManager::instancia) GameManager::instancia->PlayGame();
  Niveles();
  RetardoTresSegundos();
}

void GameController::Niveles() {
  Print("Continua6");
  balas = 75;
  if (!GameManager::instancia || GameManager::instancia->gameState != estados::PlayGame) {
    PlayInfo();
    return;
  }
  Reloj* reloj = Reloj::instancia;
  if (Cristales::instancia) Cristales::instancia->LimpiarCristal();
  if (reloj) reloj->ActualizarTiempo(tiempo);
  if (BalasCount::instancia) BalasCount::instancia->IniciarCargador(balas);
  if (DisparoArma::instancia) DisparoArma::instancia->IniciarBalas(balas);
  // Reloj's counts win over this object's, but go only into locals. RestaVarcos and RestaAviones
  // count down varcos and aviones, so an info method must have copied the same numbers there
  // beforehand, or the level would end at the wrong kill.
  const int barco = reloj ? reloj->barco : varcos;
  const int avion = reloj ? reloj->avion : aviones;
  if (ManagerVarcos::instancia) ManagerVarcos::instancia->CantidadObjetivos(barco, avion, tiempoEnemigos);
  if (DisplayEnemigos::instancia)
    DisplayEnemigos::instancia->IniciarEnemigos(std::to_string(barco), std::to_string(avion));
}

void GameController::PlayInfo() {
  nivel = 0;
  varcos = 1;
  aviones = 0;
  tiempo = "0035";
  // Reloj gets the starting values too, since the info methods and Niveles read the counts back
  // from it.
  if (Reloj* reloj = Reloj::instancia) {
    reloj->barco = 1;
    reloj->avion = 0;
    reloj->tiempoCon = "0035";
  }
  if (CanvasStartGame::instancia) CanvasStartGame::instancia->InfoTargets("0035", "1", "0", "0");
  if (CanvasNexLevel::instancia) CanvasNexLevel::instancia->InfoTargets(tiempo, "1", "0", "0");
}

void GameController::ContinuaInfo() {
  if (Reloj* reloj = Reloj::instancia) {
    varcos = reloj->barco;
    aviones = reloj->avion;
  }
  // The time comes from the settings here, not from Reloj as in the two methods below; with
  // nothing stored it is built from 0.
  tiempo = relleno::Cuatro(std::to_string(engine().settings().GetInt(claves::SaveTimeCount)));
  InfoNexLevel(tiempo, varcos, aviones, nivel);
  InfoStartGame(tiempo, varcos, aviones, nivel);
}

void GameController::ContinuaJuegoGameOver() {
  if (Reloj* reloj = Reloj::instancia) {
    varcos = reloj->barco;
    aviones = reloj->avion;
    tiempo = relleno::Cuatro(reloj->tiempoCon);
  }
  Print(tiempo);
  InfoNexLevel(tiempo, varcos, aviones, nivel);
  InfoStartGame(tiempo, varcos, aviones, nivel);
}

void GameController::SiguienteInfo() {
  if (Reloj* reloj = Reloj::instancia) {
    varcos = reloj->barco;
    aviones = reloj->avion;
    tiempo = reloj->tiempoCon;
  }
  InfoNexLevel(tiempo, varcos, aviones, nivel);
}

void GameController::RestaVarcos() {
  varcos -= 1;
  if (DisplayEnemigos::instancia) DisplayEnemigos::instancia->RestaBarcos();
  ComparaEnemigos();
}

void GameController::RestaAviones() {
  aviones -= 1;
  if (DisplayEnemigos::instancia) DisplayEnemigos::instancia->RestaAviones();
  ComparaEnemigos();
}

void GameController::ContinuaGame() {
  if (GameManager::instancia) GameManager::instancia->PlayGame();
  Niveles();
}

void GameController::AudioBotones(const std::string& nombre) {
  // SaveFx is 0 when effects are on, so a device with nothing stored plays them.
  if (engine().settings().GetInt(claves::SaveFx) != 0) return;
  if (eng::Object* o = world().Find(nombre)) {
    if (auto* s = o->Get<eng::AudioSource>()) s->Play();
  }
}

eng::Routine GameController::RetardoSigienteNivel() {
  co_await eng::Wait(4.0);
  if (GameManager::instancia) GameManager::instancia->NexGame();
  if (DisplayPuntos::instancia) DisplayPuntos::instancia->continuaNexLevel();
}

eng::Routine GameController::RetardoTresSegundos() {
  struct Paso {
    const char* texto;
    glm::vec4 color;
    double espera;
  };
  // With the two seconds before the first step, the waits add up to 2.0 + 1.0 + 1.0 + 1.0 + 0.7 =
  // 5.7 seconds before the clock starts.
  static constexpr Paso kPasos[] = {
      {"3", {0.743f, 0.0f, 0.0f, 1.0f}, 1.0},
      {"2", {0.941f, 0.623f, 0.0f, 1.0f}, 1.0},
      {"1", {0.941f, 0.896f, 0.0f, 1.0f}, 1.0},
      {"0", {0.0f, 0.866f, 0.162f, 1.0f}, 0.7},
  };
  Print("Continua7");
  co_await eng::Wait(2.0);
  bool primero = true;
  for (const Paso& paso : kPasos) {
    AudioCuentaAtras();
    if (inicioTex) {
      inicioTex->text = paso.texto;
      inicioTex->color = paso.color;
    }
    // Raised once, after the first text and colour are set, and lowered when the steps are over.
    if (primero && texInicio) texInicio->SetFlag("texIniOn", true);
    primero = false;
    co_await eng::Wait(paso.espera);
  }
  if (texInicio) texInicio->SetFlag("texIniOn", false);
  if (Reloj::instancia) Reloj::instancia->IniciarElContador();
}

void GameController::RetardoPubli() {
  engine().settings().SetInt(claves::Publicidad, 3);
}

eng::Routine GameController::NoSaleInterticial(float espera) {
  Print("Continua1");
  // Runs ahead of the wait, so `espera` does not delay the round.
  PlayGameInterticial();
  co_await eng::Wait(espera);
}

void GameController::ComparaEnemigos() {
  if (ManagerVarcos::instancia) ManagerVarcos::instancia->DescontarNumeroEnemigos();
  // With varcos 1 and aviones 0, one RestaVarcos gives 0 + 0 and ends the level; with 1 and 1 it
  // leaves 1 and play goes on.
  if (varcos + aviones == 0) SiguienteNivel();
}

void GameController::SiguienteNivel() {
  if (AdsManager::instancia) AdsManager::instancia->RequestInterstitial();
  nivel += 1;
  if (Reloj::instancia) Reloj::instancia->PararElContador();
  auto& settings = engine().settings();
  // The stored level never goes down: reaching 3 with 5 stored leaves 5.
  if (nivel >= settings.GetInt(claves::SaveNivel)) settings.SetInt(claves::SaveNivel, nivel);
  RetardoSigienteNivel();
}

void GameController::AudioCuentaAtras() {
  // The sound sits on texInicio's object, so without that the countdown is silent.
  if (engine().settings().GetInt(claves::SaveFx) != 0 || !texInicio) return;
  if (auto* s = texInicio->object().Get<eng::AudioSource>()) s->Play();
}
