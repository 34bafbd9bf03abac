// The card of the ten best games (flow/MejoresPartidas.h): place, score, level reached and day,
// read from the settings store each time it opens, one game picked out (the one just over). Its
// buttons open it; the game-over screen opens it when the game has entered it. It takes no touch
// but its close button's, and it closes once play starts.
#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/Ui.h"

class TablaMejores : public eng::Component {
 public:
  struct Fila {
    eng::Ref<eng::UiText> lugar, puntos, nivel, fecha;
  };
  eng::Ref<eng::Object> tarjeta;  // the card, hidden while closed
  std::vector<Fila> filas;        // the ten places
  eng::Ref<eng::UiText> vacia;    // what the card says while no game is in the table

  void OnReady() override { Cerrar(); }
  void OnFrame() override;

  void Abrir(int resaltar = 0);  // `resaltar`: the place to pick out, 0 none
  void Cerrar();
  void Alternar();
  bool abierta() const;
};
