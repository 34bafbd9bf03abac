// Start screen: Play or Continue selector, lamps and the numbers of the game to start.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"
#include "engine/Visual.h"

class CanvasStartGame : public eng::Component {
 public:
  static CanvasStartGame* instancia;

  eng::Ref<eng::Object> btnAjustes;  // local Z 318 Play, 42 Continue
  eng::Ref<eng::UiImage> btnPlay;
  eng::Ref<eng::UiImage> btnContinua;
  eng::SpriteRef luzRoja;
  eng::SpriteRef luzRVerde;
  eng::Ref<eng::Canvas> canvasPlay;
  eng::Ref<eng::UiText> infoTiempo;
  eng::Ref<eng::UiText> infoBarcos;
  eng::Ref<eng::UiText> infoAviones;
  eng::Ref<eng::UiText> infoLevel;

  void OnReady() override;
  void OnRemove() override;

  // selector button
  void SelecMenu();
  // Play lamp
  void PlayGame();
  // Continue lamp
  void ContinueGame();
  void ContinuaInterticial();
  void ActivaBotones();
  void InfoTargets(const std::string& tiempo, const std::string& barcos, const std::string& aviones,
                   const std::string& level);

 private:
  void DesactivaBotones();
  // draws the continued game's numbers (once a visit) and shows them
  void MuestraContinua(int saveNivel);
};
