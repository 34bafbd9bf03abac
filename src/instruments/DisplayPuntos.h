// Score counter: six digit drums that roll to the banked score.
#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

class DisplayPuntos : public eng::Component {
 public:
  static DisplayPuntos* instancia;

  std::vector<eng::Ref<eng::Object>> dijitos;  // most significant first
  int puntuacion = 0;
  int prePuntuacion = 0;

 private:
  std::string puntos;
  int colaPuntos = 0;  // 0 idle, 1 rolling, 2 rolling with one waiting

 public:
  void OnReady() override;
  void OnRemove() override;

  void ActualizarPuntos(const std::string& valor);
  void InicioPuntos();
  void PuntosInicio();
  void PuntosContinuaInicio();
  void ContinuaGame();
  void continuaNexLevel();
  int ColaPuntos() const { return colaPuntos; }

 private:
  // takes its own copy of the text
  eng::Routine Retardo(std::string puntos);
  static std::string Seis(int valor);  // six-digit text of a score
};
