// The controls card: how to aim, fire, send a torpedo, tap bombs away and open the settings, with
// the touch screen, the mouse, the keyboard and a gamepad. Its buttons open it; on the very first
// start of the game screen it opens by itself. It covers the upper part of the screen only, and
// takes no touch but its close button, so the controls below it stay in reach; once play starts
// it closes.
#pragma once

#include "engine/Object.h"

class TarjetaControles : public eng::Component {
 public:
  eng::Ref<eng::Object> tarjeta;  // the card, hidden while closed
  bool porPrimeraVez = false;     // opens by itself the first time this screen is shown

  void OnReady() override;
  void OnFrame() override;

  void Abrir();
  void Cerrar();
  void Alternar();
};
