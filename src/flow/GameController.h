// Level controller: the numbers of the level being played, level set-up, countdown and level end.
#pragma once

#include <string>

#include "engine/Animation.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Ui.h"

class GameController : public eng::Component {
 public:
  static GameController* instancia;

  eng::Ref<eng::Animator> texInicio;  // flag "texIniOn"; its object carries the countdown sound
  eng::Ref<eng::UiText> inicioTex;
  std::string tiempo = "0035";
  int nivel = 0;
  int balas = 75;
  int varcos = 1;
  int aviones = 0;
  int tiempoEnemigos = 9;

  void OnReady() override;
  void OnRemove() override;

  // behind the advertising handshake
  void PlayGame();
  void PlayGameInterticial();
  void Niveles();
  void PlayInfo();
  void ContinuaInfo();
  void ContinuaJuegoGameOver();
  void SiguienteInfo();
  void RestaVarcos();
  void RestaAviones();
  void ContinuaGame();
  // button sound: plays the audio source of the object named nombre
  void AudioBotones(const std::string& nombre);
  eng::Routine RetardoSigienteNivel();
  eng::Routine RetardoTresSegundos();

 private:
  // delayed call, 2 s after PlayGame acted
  void RetardoPubli();
  eng::Routine NoSaleInterticial(float tiempo);
  void ComparaEnemigos();
  void SiguienteNivel();
  void AudioCuentaAtras();
};
