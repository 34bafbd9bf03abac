// The game scene with the handles the screen tests use: the handshake key, the state, taps by name.
#pragma once

#include <string>

#include "engine/Ui.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "game/JuegoFixture.h"
#include "words/Estados.h"

class Pantallas : public JuegoFixture {
 protected:
  using JuegoFixture::JuegoFixture;

  int Publicidad() { return settings().GetInt("Publicidad"); }
  void SetPublicidad(int v) { settings().SetInt("Publicidad", v); }
  std::string Estado() { return GameManager::instancia ? GameManager::instancia->gameState : std::string("-"); }
  void Tap(const std::string& name) { ASSERT_TRUE(runner.TapObject(Obj(name))) << name; }
  // What an editor binding does: the control's click handlers, without routing a touch.
  void Click(const std::string& name) {
    auto* b = Obj(name).Get<eng::UiButton>();
    ASSERT_NE(b, nullptr) << name;
    for (auto& f : b->clicked) f();
  }
  eng::UiText& Text(const std::string& name) { return *Obj(name).Get<eng::UiText>(); }
  float Z(const std::string& name) { return Obj(name).localEuler().z; }
  int Plays(const std::string& clip) {
    int n = 0;
    for (const auto& e : engine.audio().recorded())
      if (e.clip == clip && e.kind != eng::SoundEvent::Kind::Stop) ++n;
    return n;
  }
};
