// Hints in play, each given once, the first time it matters: when the magazine first runs dry
// (the gun reloads while the fire button rests), and when the first bomb or enemy torpedo comes
// into the game (a tap destroys it for a reward). A short line over the view for a few seconds.
#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/Ui.h"

class Pistas : public eng::Component {
 public:
  eng::Ref<eng::Object> cartel;  // the hint's plate, shown while a hint is given
  eng::Ref<eng::UiText> texto;   // on it
  float duracion = 6.0f;         // seconds a hint stays

  void OnReady() override;
  void OnFrame() override;

 private:
  void Dar(const char* clave, const char* pista);
  bool Dando() const { return cartel && cartel->activeSelf(); }

  bool recargaDada_ = false;
  bool bombasDada_ = false;
  double hasta_ = -1.0;
  double proximaMirada_ = 0.0;
  std::vector<eng::Object*> enemigos_;
};
