// What a level takes, said at its start in the game's own words while the countdown runs: the
// ships to sink, the aircraft to down and the seconds there are for them, and that submarines do
// not count but give points and time. Shown once the screen before has gone, until the clock
// starts.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"

class Objetivo : public eng::Component {
 public:
  eng::Ref<eng::Object> cartel;  // the plate, shown while it speaks
  eng::Ref<eng::UiText> texto;

  void OnReady() override;
  void OnFrame() override;

  // The words for a level of `barcos` ships and `aviones` aircraft with `segundos` on the clock.
  static std::string Texto(int nivel, int barcos, int aviones, int segundos);

 private:
  std::string estado_;
  bool cuenta_ = false;  // a level's countdown is under way: from entering play until the clock counts
};
