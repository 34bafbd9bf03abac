// What the game-over screen tells beyond its results: that the points of the level lost are not
// kept (how many, when it had any), and, when the game has entered the table of best games, its
// place, with the table opened by itself once the results have been shown.
#pragma once

#include "engine/Object.h"
#include "engine/Ui.h"

class TablaMejores;

class AvisosGameOver : public eng::Component {
 public:
  eng::Ref<eng::UiText> puntos;   // on the points not kept
  eng::Ref<eng::UiText> mejores;  // on the place taken
  eng::Ref<eng::Object> boton;    // BEST GAMES, shown with it
  eng::Ref<TablaMejores> tabla;
  float espera = 4.5f;  // seconds into the game over the table opens by itself

  void OnReady() override;
  void OnFrame() override;

  void AbrirTabla();  // the table with the game's place picked out, or closed if open

 private:
  int Lugar() const;
  bool dentro_ = false;
  bool abierta_ = false;
  double desde_ = 0.0;
};
