// The device's back button leaves the application. The title scene switches it on and the game
// scene keeps it, so it is in force wherever the player is.
#pragma once

#include "engine/Object.h"

class SalidaAtras : public eng::Component {
 public:
  void OnFrame() override;
};
