// The real scene "juego", loaded headless, with handles on the match-flow components and small
// readers for drums and canvases.
#pragma once

#include <cmath>
#include <string>

#include "engine/Audio.h"
#include "engine/Ui.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/ManagerVarcos.h"
#include "flow/Reloj.h"
#include "game/JuegoFixture.h"

class FlowFixture : public JuegoFixture {
 protected:
  GameManager& gm() { return *GameManager::instancia; }
  GameController& gc() { return *GameController::instancia; }
  Reloj& reloj() { return *Reloj::instancia; }
  ManagerVarcos& spawner() { return *ManagerVarcos::instancia; }

  // The angle about x of a drum, in [0, 360).
  // The drum's turn about its x axis, in [0, 360), read from where its forward axis points (the
  // Euler angles derived after a turn may name the same rotation another way).
  static float Angulo(const eng::Object& drum) {
    const glm::vec3 f = drum.localRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const float a = std::atan2(-f.y, f.z) * 180.0f / 3.14159265f;
    return a < 0.0f ? a + 360.0f : a;
  }
  // The digit a drum rests on, or -1 when it sits between digits.
  static int Digito(const eng::Object& drum) {
    const float pasos = Angulo(drum) / 36.0f;
    const float cerca = std::round(pasos);
    if (std::fabs(pasos - cerca) > 0.02f) return -1;
    return static_cast<int>(cerca) % 10;
  }
  std::string RelojMuestra() {
    std::string s;
    for (const auto& d : reloj().dijitos) s += Digito(*d) < 0 ? "?" : std::to_string(Digito(*d));
    return s;
  }
  bool Canvas(const char* nombre) { return Obj(nombre).Get<eng::Canvas>()->enabled; }
  int Sonidos(const std::string& clip, eng::SoundEvent::Kind kind = eng::SoundEvent::Kind::Play) {
    int n = 0;
    for (const auto& e : engine.audio().recorded())
      if (e.clip == clip && e.kind == kind) ++n;
    return n;
  }
  // A level started straight from the start screen's play control, advanced until the clock
  // counts.
  void Jugar() {
    gc().PlayInfo();
    gc().PlayGameInterticial();
    Advance(5.72);
    ASSERT_TRUE(reloj().countIni);
  }
};
