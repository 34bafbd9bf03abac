/*
 * Offers a new game or the saved one, chosen with the selector, and starts it once the Publicidad
 * setting reads 2. ActivaBotones opens the screen for a visit and has Reloj ready a fresh draw;
 * SelecMenu turns the selector, moves the green lamp and changes the numbers; PlayGame and
 * ContinueGame then start the game, and DesactivaBotones closes the screen behind them. A lamp
 * that is not green starts nothing.
 */
#include "screens/CanvasStartGame.h"

#include "engine/Engine.h"
#include "flow/GameController.h"
#include "flow/Reloj.h"
#include "instruments/DisplayPuntos.h"
#include "screens/Selectores.h"
#include "words/Claves.h"

CanvasStartGame* CanvasStartGame::instancia = nullptr;

void CanvasStartGame::OnReady() {
  instancia = this;
}

void CanvasStartGame::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void CanvasStartGame::SelecMenu() {
  const int saveNivel = engine().settings().GetInt(claves::SaveNivel);
  if (saveNivel <= 0) return;  // nothing completed yet: Continue cannot be chosen
  eng::Object* sel = btnAjustes.get();
  if (!sel) return;
  const float z = selector::AnguloZ(*sel);
  if (z == selector::k318) {
    selector::GirarConLuces(*sel, selector::k42, *btnPlay, *btnContinua, luzRVerde, luzRoja);
    MuestraContinua(saveNivel);
  } else if (z == selector::k42) {
    selector::GirarConLuces(*sel, selector::k318, *btnPlay, *btnContinua, luzRVerde, luzRoja);
    infoTiempo->text = "0035";
    infoBarcos->text = "1";
    infoAviones->text = "0";
    infoLevel->text = "0";
  }
}

// At 0 the press only records 1; at 2 it starts a new game if the Play lamp is green and then
// records 3; at 1 or 3 it changes nothing.
void CanvasStartGame::PlayGame() {
  eng::SettingsStore& s = engine().settings();
  const int publicidad = s.GetInt(claves::Publicidad);
  if (publicidad == 2) {
    if (btnPlay->sprite == luzRVerde) {
      DesactivaBotones();
      if (GameController* gc = GameController::instancia) {
        gc->PlayInfo();
        gc->PlayGameInterticial();
      }
      if (DisplayPuntos* dp = DisplayPuntos::instancia) {
        // Both counts go to zero before InicioPuntos, so the points of an earlier game are not
        // carried into the new one.
        dp->puntuacion = 0;
        dp->prePuntuacion = 0;
        dp->InicioPuntos();
      }
    }
    s.SetInt(claves::Publicidad, 3);
  } else if (publicidad == 0) {
    s.SetInt(claves::Publicidad, 1);
  }
}

void CanvasStartGame::ContinueGame() {
  eng::SettingsStore& s = engine().settings();
  const int publicidad = s.GetInt(claves::Publicidad);
  if (publicidad == 2) {
    ContinuaInterticial();
    // Written last: PlayGame, reached through the call above, must still find 2 to start the level
    // at once.
    s.SetInt(claves::Publicidad, 3);
  } else if (publicidad == 0) {
    s.SetInt(claves::Publicidad, 1);
  }
}

void CanvasStartGame::ContinuaInterticial() {
  Print("Continua");
  if (btnContinua->sprite != luzRVerde) return;
  DesactivaBotones();
  GameController* gc = GameController::instancia;
  // Level, points and numbers of the saved game are put in place before PlayGame, which starts the
  // level.
  if (gc) gc->nivel = engine().settings().GetInt(claves::SaveNivel);
  if (DisplayPuntos* dp = DisplayPuntos::instancia) dp->PuntosContinuaInicio();
  if (Reloj* reloj = Reloj::instancia) reloj->ActualizaContinuaInicio();  // nothing if SelecMenu drew them
  if (gc) {
    gc->ContinuaInfo();
    gc->PlayGame();  // "Publicidad" still reads 2 here, so the level starts at once
  }
}

void CanvasStartGame::ActivaBotones() {
  if (auto* own = object().Get<eng::Canvas>()) own->enabled = true;
  btnPlay->raycastTarget = true;
  btnContinua->raycastTarget = true;
  // Each visit of the screen draws the continued game's numbers anew (once): without this a second
  // Continue in the same scene would play the saved level with the numbers of an earlier game. With
  // Continue still selected from the last visit, the screen shows the numbers it will play.
  Reloj* reloj = Reloj::instancia;
  if (!reloj) return;
  reloj->continuaInicio = true;
  const int saveNivel = engine().settings().GetInt(claves::SaveNivel);
  if (saveNivel > 0 && btnAjustes && selector::AnguloZ(*btnAjustes) == selector::k42) MuestraContinua(saveNivel);
}

void CanvasStartGame::MuestraContinua(int saveNivel) {
  Reloj* reloj = Reloj::instancia;
  if (!reloj) return;
  // Must come before the labels are filled, which copy what Reloj holds after it. A second turn to
  // Continue in one visit shows the same numbers, as they are drawn once a visit.
  reloj->ActualizaContinuaInicio();
  infoTiempo->text = reloj->tiempoCon;
  infoBarcos->text = std::to_string(reloj->barco);
  infoAviones->text = std::to_string(reloj->avion);
  infoLevel->text = std::to_string(saveNivel);
}

void CanvasStartGame::InfoTargets(const std::string& tiempo, const std::string& barcos, const std::string& aviones,
                                  const std::string& level) {
  infoTiempo->text = tiempo;
  infoBarcos->text = barcos;
  infoAviones->text = aviones;
  infoLevel->text = level;
}

void CanvasStartGame::DesactivaBotones() {
  // This screen's canvas gives way to canvasPlay, and neither lamp takes presses until
  // ActivaBotones.
  if (auto* own = object().Get<eng::Canvas>()) own->enabled = false;
  if (canvasPlay) canvasPlay->enabled = true;
  btnPlay->raycastTarget = false;
  btnContinua->raycastTarget = false;
}
