// Game-over screen: results, records, the badge sign and the gunfire burst.
#pragma once

#include <vector>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Ui.h"
#include "engine/Visual.h"

class CanvasGameOver : public eng::Component {
 public:
  static CanvasGameOver* instancia;

  eng::Ref<eng::Object> btnAjustes;  // local Z 318 Play, 42 Continue
  eng::Ref<eng::UiImage> btnPlay;
  eng::Ref<eng::UiImage> btnContinua;
  eng::SpriteRef luzRoja;
  eng::SpriteRef luzRVerde;
  std::vector<eng::ClipRef> audDisparos;         // [0..3] hit, [7] miss, [8] metal
  std::vector<eng::Ref<eng::UiImage>> agujeros;  // each hole's object carries its own audio source
  eng::Ref<eng::AudioSource> metal;
  eng::Ref<eng::UiImage> newLevel;
  eng::Ref<eng::UiImage> newPoins;
  eng::Ref<eng::UiText> texNewLevel;
  eng::Ref<eng::UiText> texNewPoins;
  eng::Ref<eng::Object> target;
  eng::Ref<eng::Object> cartelNew;  // badge sign; its object carries the sliding sound
  bool moverTextoOn = false;
  eng::Ref<eng::UiText> recorLevel;
  eng::Ref<eng::UiText> recorPoints;
  eng::Ref<eng::UiText> playerLevel;
  eng::Ref<eng::UiText> playerPoints;

 private:
  int puntos = 0;   // best score known to the screen
  int niveles = 0;  // best level known to the screen

 public:
  void OnReady() override;
  void OnFrame() override;
  void OnRemove() override;

  // selector button
  void SelecMenu();
  // Play lamp
  void StarGame();
  // Continue lamp
  void ContinueGame();
  eng::Routine NoSaleInterticial(float tiempo);
  void ContinuaInterticial();
  void ActivaBotones();
  void CompruebaRecords();
  eng::Routine RetardoAnimacion();
  eng::Routine SonidoDisparos();
  void ResetAgujeros();

 private:
  void DesactivaBotones();
};
