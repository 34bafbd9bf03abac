// What a start press did, said under the lamp or button: every start passes through the
// advertising handshake, so the first press only asks for an advertisement and the second one
// starts. After a press that only asked, the screen says to press again (or, on an unlit lamp, to
// turn the selector first); the line blinks a few seconds and goes when the screen does.
#pragma once

#include "engine/Object.h"
#include "engine/Ui.h"
#include "engine/Visual.h"

class AvisoInicio : public eng::Component {
 public:
  eng::Ref<eng::UiText> texto;
  eng::Ref<eng::UiImage> lampara;  // the pressed lamp, when a lit one arms it (empty: always armed)
  eng::SpriteRef encendida;        // the lamp's lit sprite
  float duracion = 4.0f;

  void OnReady() override;
  void OnFrame() override;

  // Around a press's own handler: Antes just before it, Despues just after.
  void Antes();
  void Despues();

 private:
  int publicidad_ = 0;
  bool armada_ = true;
  double hasta_ = -1.0;
};
