// Counters of ships and aircraft still to destroy, two drums each.
#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"

class DisplayEnemigos : public eng::Component {
 public:
  static DisplayEnemigos* instancia;

  std::vector<eng::Ref<eng::Object>> barcos;   // 0 tens, 1 units
  std::vector<eng::Ref<eng::Object>> aviones;  // 0 tens, 1 units

 private:
  // True while the ships' units drum rolls.
  bool dijito_0b = false;
  bool dijito_1b = false;
  // One more units step is waiting behind the current one.
  bool banderaB = false;
  // Seconds left of the units step, set back to 1 when it ends.
  float tiempo0B = 1.0f;
  float tiempo1B = 1.0f;
  // The aircraft drums keep the same state, separate from the ships'.
  bool dijito_0a = false;
  bool dijito_1a = false;
  bool banderaA = false;
  float tiempo0A = 1.0f;
  float tiempo1A = 1.0f;

 public:
  void OnReady() override;
  void OnFrame() override;
  void OnVolumeEnter(eng::Object& other) override;
  void OnRemove() override;

  void IniciarEnemigos(const std::string& barco, const std::string& avion);
  // Steps the units drum once, or queues the step.
  void RestaBarcos();
  void RestaAviones();
};
