// Game state machine: holds the game state text and shows the screens and instruments of each state.
#pragma once

#include <string>

#include "engine/Animation.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Ui.h"
#include "engine/Visual.h"

class GameManager : public eng::Component {
 public:
  static GameManager* instancia;

  std::string gameState = "StartGame";
  eng::Ref<eng::Animator> camara;        // flags "startGame", "MenuOn"
  eng::Ref<eng::Animator> menuOpciones;  // flag "Menu"; its object carries the menu sound
  eng::Ref<eng::Animator> menuNexLevel;  // flag "NexLevel"
  eng::Ref<eng::Animator> menuGameOver;  // flag "marcoGameOver"
  eng::Ref<eng::Object> btnAjustes;      // settings selector: local Z 318 closed, 42 open
  eng::Ref<eng::Object> reloj;
  eng::Ref<eng::Object> balas;  // ammunition counter: "dijito0/dijitos", "dijito1/dijitosN", "ImgFondo"
  eng::Ref<eng::Object> DisplayBarco;
  eng::Ref<eng::Object> DisplayAvion;
  eng::Ref<eng::Object> DisplayPunt;
  eng::Ref<eng::Canvas> canvasStartGame;
  eng::Ref<eng::Canvas> canvasPlayGame;
  eng::Ref<eng::Canvas> canvasGameOver;
  eng::Ref<eng::Canvas> canvasNexLevel;
  eng::Ref<eng::Object> radar;  // the radar panel "Radar"
  eng::Ref<eng::Particles> burbujas;

 private:
  eng::Ref<eng::Particles> emissionburbujas;  // the bubbles' emission, taken at creation

 public:
  eng::Ref<eng::UiImage> joistickOn;

  void OnReady() override;
  void OnRemove() override;

  void StartGame();
  void PlayGame();
  void MenuGame();
  void GameOver();
  // does nothing in "GameOver"
  void NexGame();
  // settings button
  void SelecMenu();

 private:
  // entry actions of a state
  void CurrentState(const std::string& state);
  eng::Routine Retardo();
  eng::Routine RetardoMenu();
  // shows or hides the clock, the three counters and the ammunition drums
  void MostrarInstrumentos(bool mostrar);
  // volume of the audio source of every aircraft on the sea
  void VolumenAviones(float volumen);
  bool FxOn() const;
  void SonidoMenu(bool sonar);  // plays (true) or stops the menu sound
};
