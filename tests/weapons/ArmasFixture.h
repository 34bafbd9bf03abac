// The game scene in play for the weapon tests: the state text is set to "PlayGame" directly and
// the magazine filled, without the countdown of a level.
#pragma once

#include <string>

#include "engine/Audio.h"
#include "engine/Ui.h"
#include "flow/GameManager.h"
#include "game/JuegoFixture.h"
#include "weapons/DisparoArma.h"
#include "weapons/MovimientoCamara.h"
#include "words/Estados.h"

// Holds the state text when the scene has no state machine of its own yet.
class EstadoDePrueba : public GameManager {
 public:
  void OnReady() override { instancia = this; }
};

class ArmasFixture : public JuegoFixture {
 protected:
  void SetUp() override {
    Load();
    if (!GameManager::instancia) {
      world().Create("EstadoDePrueba").Add<EstadoDePrueba>();
      runner.Frame();
    }
    ASSERT_NE(GameManager::instancia, nullptr);
    ASSERT_NE(DisparoArma::instancia, nullptr);
    ASSERT_NE(MovimientoCamara::instancia, nullptr);
    Estado(estados::PlayGame);
    Arma().IniciarBalas(75);
    engine.audio().ClearRecord();
  }

  void Estado(const char* estado) { GameManager::instancia->gameState = estado; }
  DisparoArma& Arma() { return *DisparoArma::instancia; }

  size_t Vivos(const std::string& name) {
    size_t n = 0;
    for (const auto& o : world().objects()) n += (!o->gone() && o->name() == name) ? 1 : 0;
    return n;
  }
  eng::Object* Vivo(const std::string& name) {
    for (const auto& o : world().objects()) {
      if (!o->gone() && o->name() == name) return o.get();
    }
    return nullptr;
  }
  std::string Sprite(const std::string& imageObject) {
    const eng::UiImage* i = Obj(imageObject).Get<eng::UiImage>();
    return i && i->sprite ? i->sprite->name : std::string();
  }
  size_t Sonidos(const std::string& clip) {
    size_t n = 0;
    for (const auto& e : engine.audio().recorded())
      n += (e.kind != eng::SoundEvent::Kind::Stop && e.clip == clip) ? 1 : 0;
    return n;
  }
  size_t LineasIguales(const std::string& line) {
    size_t n = 0;
    for (const auto& l : engine.log().Lines()) n += l == line ? 1 : 0;
    return n;
  }
};
