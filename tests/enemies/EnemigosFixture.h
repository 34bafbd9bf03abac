// The real scene "juego" in play for the enemy tests: the state text is set directly, enemies are
// copied from the spawner's own lists, and hits are made by small tagged objects that touch them
// through the physics, as a bullet or torpedo would.
#pragma once

#include <glm/glm.hpp>

#include <string>

#include "enemies/Aviones.h"
#include "enemies/BombaAvion.h"
#include "enemies/TorpedoEnemigo.h"
#include "enemies/VarcoSubmarino.h"
#include "enemies/Varcos.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/ManagerVarcos.h"
#include "flow/Reloj.h"
#include "game/JuegoFixture.h"
#include "instruments/DisplayPuntos.h"
#include "weapons/DisparoArma.h"
#include "words/Claves.h"
#include "words/Estados.h"
#include "words/Etiquetas.h"

class EnemigosFixture : public JuegoFixture {
 protected:
  void SetUp() override {
    Load();
    ASSERT_NE(GameManager::instancia, nullptr);
    ASSERT_NE(GameController::instancia, nullptr);
    ASSERT_NE(ManagerVarcos::instancia, nullptr);
    ASSERT_NE(Reloj::instancia, nullptr);
    ASSERT_NE(DisplayPuntos::instancia, nullptr);
    // Plenty of targets left, so no kill here ends the level.
    GameController::instancia->varcos = 50;
    GameController::instancia->aviones = 50;
    Estado(estados::PlayGame);
  }

  // The state text only; the state's entry actions do not run.
  void Estado(const char* e) { GameManager::instancia->gameState = e; }
  ManagerVarcos& spawner() { return *ManagerVarcos::instancia; }

  // A copy of a spawner template, placed by its Direccion, after its creation step.
  template <class T>
  eng::Object& Sacar(const eng::TemplateRef& t, int direccion) {
    eng::Object& o = world().Copy(*t);
    o.Get<T>()->Direccion(direccion);
    runner.Frame();
    return o;
  }
  // First template of a list that carries T and the given tag.
  template <class T>
  eng::TemplateRef Plantilla(const std::vector<eng::TemplateRef>& lista, const char* tag) {
    for (const auto& t : lista) {
      eng::Object& prueba = world().Copy(*t);
      const bool vale = prueba.Get<T>() && prueba.tag() == tag;
      prueba.Destroy();
      if (vale) return t;
    }
    return nullptr;
  }
  eng::Object& Barco(const char* tag, int direccion = 1) {
    return Sacar<Varcos>(Plantilla<Varcos>(spawner().varcoIzq, tag), direccion);
  }
  eng::Object& Submarino(int direccion = 1) {
    eng::TemplateRef t = Plantilla<VarcoSubmarino>(spawner().varcoIzq, etiquetas::varcoClaseA);
    if (!t) t = Plantilla<VarcoSubmarino>(spawner().varcoIzq, etiquetas::varcoClaseB);
    return Sacar<VarcoSubmarino>(t, direccion);
  }
  eng::Object& Avion(int direccion = 1) { return Sacar<Aviones>(spawner().aviones.front(), direccion); }

  // One hit: an object with the tag touches the target in the next physics step, then goes.
  void Golpe(eng::Object& blanco, const char* tag) {
    eng::Object& p = world().Create(std::string("Proyectil") + tag);
    p.SetTag(tag);
    p.SetPosition(blanco.Get<eng::Collider>()->WorldCenter());
    eng::Collider::Sphere(p, 0.05f);
    p.Add<eng::Body>();  // kinematic: the hit object keeps its place
    runner.Frame();
    p.Destroy();
  }
  void Golpes(eng::Object& blanco, const char* tag, int n) {
    for (int i = 0; i < n; ++i) Golpe(blanco, tag);
  }

  size_t Vivos(const std::string& prefijo) {
    size_t n = 0;
    for (const auto& o : world().objects()) n += (!o->gone() && o->name().starts_with(prefijo)) ? 1 : 0;
    return n;
  }
  template <class T>
  size_t ConComponente() {
    size_t n = 0;
    for (const auto& o : world().objects()) n += (!o->gone() && o->Get<T>()) ? 1 : 0;
    return n;
  }
  template <class T>
  T* Primero() {
    for (const auto& o : world().objects()) {
      if (!o->gone()) {
        if (T* t = o->Get<T>()) return t;
      }
    }
    return nullptr;
  }
  int Sonidos(const std::string& clip) {
    int n = 0;
    for (const auto& e : engine.audio().recorded())
      n += (e.kind != eng::SoundEvent::Kind::Stop && e.clip == clip) ? 1 : 0;
    return n;
  }
  int Puntos() { return DisplayPuntos::instancia->prePuntuacion; }
  Reloj& reloj() { return *Reloj::instancia; }
};
