/*
 * Runs the game as a state machine over the text in gameState, which other components read through
 * instancia. The public state methods store the new state and hand it to CurrentState, which
 * applies the immediate part of the change. The later part sits in two routines: Retardo brings up
 * the play view, RetardoMenu the panels of the other states. Both look at gameState again after
 * their wait, because the state can change meanwhile. Scene references may be empty, so they are
 * tested before use.
 */
#include "flow/GameManager.h"

#include <string>

#include "ads/AdsManager.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "flow/GameController.h"
#include "flow/Reloj.h"
#include "screens/CanvasGame.h"
#include "screens/CanvasGameOver.h"
#include "screens/CanvasStartGame.h"
#include "words/Claves.h"
#include "words/Estados.h"
#include "words/Etiquetas.h"

GameManager* GameManager::instancia = nullptr;

namespace {

void Activar(const eng::Ref<eng::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

void Habilitar(const eng::Ref<eng::Canvas>& c, bool on) {
  if (c) c->enabled = on;
}

// The path is looked up below raiz; a missing child, or one without a mesh renderer, is skipped.
void Renderer(const eng::Ref<eng::Object>& raiz, const char* ruta, bool on) {
  if (!raiz) return;
  if (eng::Object* o = raiz->FindChild(ruta)) {
    if (auto* r = o->Get<eng::MeshRenderer>()) r->enabled = on;
  }
}

}  // namespace

bool GameManager::FxOn() const {
  // The setting is inverted: 0 means effects on, any other value off.
  return engine().settings().GetInt(claves::SaveFx) == 0;
}

void GameManager::SonidoMenu(bool sonar) {
  if (!menuOpciones) return;
  if (auto* s = menuOpciones->object().Get<eng::AudioSource>()) {
    if (sonar) {
      s->Play();
    } else {
      s->Stop();
    }
  }
}

// Of the ammunition counter only the two drum renderers and the background are switched; the balas
// object itself is left as it is.
void GameManager::MostrarInstrumentos(bool mostrar) {
  Activar(reloj, mostrar);
  Activar(DisplayBarco, mostrar);
  Activar(DisplayAvion, mostrar);
  Activar(DisplayPunt, mostrar);
  Renderer(balas, nombres::dijito0Dijitos, mostrar);
  Renderer(balas, nombres::dijito1DijitosN, mostrar);
  if (balas) {
    if (eng::Object* fondo = balas->FindChild(nombres::ImgFondo)) fondo->SetActive(mostrar);
  }
}

// Reaches just the aircraft that carry the tag at the moment of the call; one released later is
// not touched.
void GameManager::VolumenAviones(float volumen) {
  for (eng::Object* avion : world().FindAllWithTag(etiquetas::Aviones)) {
    if (auto* s = avion->Get<eng::AudioSource>()) s->SetVolume(volumen);
  }
}

void GameManager::OnReady() {
  MostrarInstrumentos(false);
  // Must come before StartGame, whose entry actions set the emission rate through this second
  // reference.
  emissionburbujas = burbujas;
  instancia = this;
  gameState = estados::StartGame;
  StartGame();
}

void GameManager::OnRemove() {
  // If another instance has taken the pointer since, it must keep it.
  if (instancia == this) instancia = nullptr;
}

void GameManager::StartGame() {
  gameState = estados::StartGame;
  CurrentState(gameState);
}

void GameManager::PlayGame() {
  Print("Continua3");
  gameState = estados::PlayGame;
  CurrentState(gameState);
}

void GameManager::MenuGame() {
  gameState = estados::MenuGame;
  CurrentState(gameState);
}

void GameManager::GameOver() {
  gameState = estados::GameOver;
  CurrentState(gameState);
}

void GameManager::NexGame() {
  // A level end reported after the game is over must not replace the game-over state.
  if (gameState == estados::GameOver) return;
  gameState = estados::NexGame;
  CurrentState(gameState);
}

void GameManager::SelecMenu() {
  // countIni is false before the clock starts, between levels and after a game over, so the button
  // does nothing then.
  if (!Reloj::instancia || !Reloj::instancia->countIni) return;
  if (!btnAjustes) return;
  // The button's angle is itself the record of open or closed: 318 opens the menu and turns to 42,
  // 42 does the reverse, and any other angle does nothing.
  const float z = btnAjustes->localEuler().z;
  if (z == 318.0f) {
    btnAjustes->SetLocalEuler({0.0f, 0.0f, 42.0f});
    if (joistickOn) joistickOn->raycastTarget = false;
    MenuGame();
    Activar(radar, false);
  } else if (z == 42.0f) {
    btnAjustes->SetLocalEuler({0.0f, 0.0f, 318.0f});
    if (joistickOn) joistickOn->raycastTarget = true;
    PlayGame();
    Activar(radar, true);
  }
}

void GameManager::CurrentState(const std::string& state) {
  auto burbujasMenu = [this] {
    if (burbujas) burbujas->startLifetime = 3.8f;
    if (emissionburbujas) emissionburbujas->emissionRate = 10.0f;
  };
  auto camaraMenu = [this] {
    if (!camara) return;
    camara->SetFlag("MenuOn", true);
    camara->enabled = true;
  };
  auto transicion = [this] {
    if (!FxOn()) return;
    if (auto* s = object().Get<eng::AudioSource>()) s->Play();
  };

  if (state == estados::StartGame) {
    // A continue chosen on this screen draws its numbers afresh, also after an earlier game.
    if (Reloj::instancia) Reloj::instancia->continuaInicio = true;
    if (FxOn()) SonidoMenu(true);
    if (emissionburbujas) emissionburbujas->emissionRate = 10.0f;
    if (burbujas) burbujas->startLifetime = 2.38f;
    Habilitar(canvasStartGame, true);
    if (canvasStartGame) {
      if (auto* pantalla = canvasStartGame->object().Get<CanvasStartGame>()) pantalla->ActivaBotones();
    }
    Habilitar(canvasPlayGame, false);
    Habilitar(canvasGameOver, false);
    Habilitar(canvasNexLevel, false);
  } else if (state == estados::PlayGame) {
    Print("Continua4");
    // The flags raised by the other states drop at once; the canvases are swapped in Retardo, 1.5
    // s later.
    if (menuOpciones) menuOpciones->SetFlag("Menu", false);
    if (menuNexLevel) menuNexLevel->SetFlag("NexLevel", false);
    if (camara) camara->SetFlag("startGame", false);
    if (menuGameOver) menuGameOver->SetFlag("marcoGameOver", false);
    if (emissionburbujas) emissionburbujas->emissionRate = 0.0f;
    Retardo();
  } else if (state == estados::MenuGame) {
    camaraMenu();
    burbujasMenu();
    if (Reloj::instancia) Reloj::instancia->continuaInicio = true;
    if (CanvasGame* panel = CanvasGame::instancia) {
      const int nivel = GameController::instancia ? GameController::instancia->nivel : 0;
      if (panel->nivelInfo) panel->nivelInfo->text = "LEVEL  : " + std::to_string(nivel);
      if (panel->recordInfo)
        panel->recordInfo->text = "RECORD : " + std::to_string(engine().settings().GetInt(claves::SaveRecord));
    }
    transicion();
    RetardoMenu();
    // The aircraft present stay silent until Retardo sets their volume again.
    VolumenAviones(0.0f);
  } else if (state == estados::GameOver) {
    // Stops the frame work of Reloj and, through the test in SelecMenu, the settings button too.
    if (Reloj::instancia) Reloj::instancia->countIni = false;
    Habilitar(canvasStartGame, false);
    Habilitar(canvasPlayGame, false);
    MostrarInstrumentos(false);
    Habilitar(canvasGameOver, true);
    if (canvasGameOver) {
      if (auto* pantalla = canvasGameOver->object().Get<CanvasGameOver>()) pantalla->ActivaBotones();
    }
    camaraMenu();
    burbujasMenu();
    if (AdsManager::instancia) AdsManager::instancia->RequestInterstitial();
    RetardoMenu();
    VolumenAviones(0.0f);
  } else if (state == estados::NexGame) {
    // The play canvas stays enabled under this one; Retardo hides this one when play resumes.
    Habilitar(canvasNexLevel, true);
    camaraMenu();
    burbujasMenu();
    transicion();
    RetardoMenu();
  }
}

eng::Routine GameManager::Retardo() {
  Print("Continua5");
  co_await eng::Wait(0.5);
  if (camara) {
    camara->SetFlag("MenuOn", false);
    camara->SetFlag("startGame", false);
  }
  co_await eng::Wait(1.0);
  // A time-out (or a level end) during the wait has already put up its own screen; bringing the
  // play view back over it would leave the player without a control to press.
  if (gameState != estados::PlayGame && gameState != estados::MenuGame) co_return;
  SonidoMenu(false);
  Habilitar(canvasStartGame, false);
  Habilitar(canvasGameOver, false);
  Habilitar(canvasPlayGame, true);
  Habilitar(canvasNexLevel, false);
  // Here true lets the clock run: Reloj::OnFrame returns before counting while it is false.
  if (Reloj::instancia) Reloj::instancia->relojPara = true;
  if (joistickOn) joistickOn->raycastTarget = true;
  if (camara) camara->enabled = false;
  MostrarInstrumentos(true);
  Activar(radar, true);
  if (CanvasGameOver::instancia) CanvasGameOver::instancia->ResetAgujeros();
  VolumenAviones(FxOn() ? 1.0f : 0.0f);
}

// Serves MenuGame, GameOver and NexGame, and picks the panel by the state found after the half
// second, not by the one that started it. With the menu opened at 0 s and closed at 0.2 s, the
// state at 0.5 s is PlayGame: no panel is raised, and the sound started at the end is stopped by
// Retardo at 1.7 s.
eng::Routine GameManager::RetardoMenu() {
  co_await eng::Wait(0.5);
  if (gameState == estados::GameOver) {
    if (menuGameOver) menuGameOver->SetFlag("marcoGameOver", true);
    if (CanvasGameOver::instancia) CanvasGameOver::instancia->CompruebaRecords();
  }
  if (gameState == estados::MenuGame) {
    if (menuOpciones) menuOpciones->SetFlag("Menu", true);
    MostrarInstrumentos(false);
  } else if (gameState == estados::NexGame) {
    Activar(radar, false);
    if (menuNexLevel) menuNexLevel->SetFlag("NexLevel", true);
  }
  if (FxOn()) SonidoMenu(true);
}
