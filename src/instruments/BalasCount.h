// Ammunition counter: tens and units drums of the magazine.
#pragma once

#include <vector>

#include "engine/Object.h"

class BalasCount : public eng::Component {
 public:
  static BalasCount* instancia;

  std::vector<eng::Ref<eng::Object>> dijito;  // 0 tens, 1 units

 private:
  // 1 rolls toward lower digits, -1 toward higher ones.
  int direccion = 1;
  // Starts at 1; the units roll ends once it falls to 0.85.
  float tiempoDisplay1 = 1.0f;
  bool display_1 = false;
  // Seconds left of the tens roll.
  float tiempoDisplay = 1.0f;
  bool display_2 = false;
  // The count on which a roll ends.
  int balas = 0;

 public:
  void OnReady() override;
  void OnFrame() override;
  void OnVolumeEnter(eng::Object& other) override;
  void OnRemove() override;

  void IniciarCargador(int valorBalas);
  void RestaBalas(int valor);
  void SumaBalas(int valor);
};
