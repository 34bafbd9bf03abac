// The real scene "juego", headless, with readers for the instruments' drums.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "game/JuegoFixture.h"
#include "instruments/BalasCount.h"
#include "instruments/DisplayEnemigos.h"
#include "instruments/DisplayPuntos.h"

class InstrumentsFixture : public JuegoFixture {
 protected:
  explicit InstrumentsFixture(double frameTime = 0.02) : JuegoFixture("juego", frameTime) {}
  void SetUp() override { Load(); }

  // The drum's turn about its x axis, in [0, 360), read from where its forward axis points (the
  // Euler angles derived after a turn may name the same rotation another way).
  static float Angulo(const eng::Object& drum) {
    const glm::vec3 f = drum.localRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const float a = std::atan2(-f.y, f.z) * 180.0f / 3.14159265f;
    return a < 0.0f ? a + 360.0f : a;
  }
  // The digit a drum rests on (within `tolerancia` degrees), or -1 between digits.
  static int Digito(const eng::Object& drum, float tolerancia = 0.5f) {
    const float pasos = Angulo(drum) / 36.0f;
    const float cerca = std::round(pasos);
    if (std::fabs(pasos - cerca) > tolerancia / 36.0f) return -1;
    return static_cast<int>(cerca) % 10;
  }
  static std::string Muestra(const std::vector<eng::Ref<eng::Object>>& drums, float tolerancia = 0.5f) {
    std::string s;
    for (const auto& d : drums) {
      const int digito = Digito(*d, tolerancia);
      s += digito < 0 ? "?" : std::to_string(digito);
    }
    return s;
  }
  int Ticks() {
    int n = 0;
    for (const auto& e : engine.audio().recorded())
      if (e.clip == "tick" && e.kind == eng::SoundEvent::Kind::Play) ++n;
    return n;
  }
  // The instruments shown, as in play.
  void Mostrar() {
    for (const char* n : {"DisplayBarco", "DisplayAvion", "DisplayPuntos"}) Obj(n).SetActive(true);
  }
};
