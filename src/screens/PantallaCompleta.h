// The settings' fullscreen switch, shown where the screen the game is on can fill the monitor (the
// desktop window, a browser page). It stands at 42 degrees while fullscreen and 318 in a window,
// like the other switches, following the display however fullscreen was reached (F11 too).
#pragma once

#include "engine/Object.h"

class PantallaCompleta : public eng::Component {
 public:
  eng::Ref<eng::Object> interruptor;  // the switch
  eng::Ref<eng::Object> grupo;        // the switch with its name and marks, hidden where it cannot act

  void OnReady() override { OnFrame(); }
  void OnFrame() override;
  void Cambiar();  // the switch's press
};
