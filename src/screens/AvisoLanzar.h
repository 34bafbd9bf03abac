// What the title console asks of the player, on a line above it: turn the launch dial to ARMED,
// then press LAUNCH (or PLAY, once the game has been entered). A press of LAUNCH while the dial
// reads SAFE does nothing in the game; the line then says why, in red for a few seconds, with a
// dull knock of the locked button.
#pragma once

#include "engine/Object.h"
#include "engine/Ui.h"

class AvisoLanzar : public eng::Component {
 public:
  eng::Ref<eng::Object> dial;     // the launch dial: 128 degrees armed, 48 safe
  eng::Ref<eng::Object> btnExit;  // PLAY, shown once the game has been entered
  eng::Ref<eng::UiText> texto;    // the line; its object carries the knock's sound
  float duracion = 3.0f;          // seconds the refusal is shown

  void OnReady() override { OnFrame(); }
  void OnFrame() override;

  // LAUNCH pressed, before its own handler: with the dial at SAFE, says why nothing happens.
  void Lanzado();
  bool negado() const;  // the refusal is being shown

 private:
  double negadoHasta_ = -1.0;
};
