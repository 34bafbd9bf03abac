// Level clock: the remaining time on four digit drums, its countdown and the next allowance.
#pragma once

#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Routine.h"

class Reloj : public eng::Component {
 public:
  static Reloj* instancia;

  std::vector<eng::Ref<eng::Object>> dijitos;  // 0 thousands .. 3 units
  eng::Ref<eng::Object> dijitoR;               // indicator drum

 private:
  float tiempoDisplay0 = 1.0f;  // the thousands drum's roll, as the hundreds' and tens'
  float tiempoDisplay1 = 1.0f;
  float tiempoDisplay2 = 1.0f;

 public:
  bool countIni = false;

 private:
  std::string valorTiempo;
  bool display_0 = false;
  bool display_1 = false;
  bool display_2 = false;

 public:
  float cronometro = 0.0f;
  eng::Ref<eng::Animator> lusAlerta;  // flag "luzAlerta"
  int barco = 1;
  int avion = 1;
  std::string tiempoCon = "0035";

 private:
  int valor = 0;
  std::string tiempoMedio;

 public:
  bool continuaInicio = true;
  bool relojPara = true;

  void OnReady() override;
  void OnFrame() override;
  void OnVolumeEnter(eng::Object& other) override;
  void OnRemove() override;

  void ActualizarTiempo(const std::string& valor);
  void IniciarElContador();
  void PararElContador();
  void RelojParaEnemigoOn();
  eng::Routine RelojParaEnemigoOff();
  void ActualizaContinuaInicio();

 private:
  void ActualizarNivel();
  void CompruebaTiempo();
  void Display0();
  void Display1();
  void Display2();
  // One frame of drum i's roll; true when it ended this frame, on the digit of `tiempoMedio`.
  bool Rodar(size_t i, float& temporizador);
  // drum i set exactly to a digit
  void Tambor(size_t i, int digito);
  void Luz(bool on);
  // the remaining time rounded to whole seconds, kept within what four drums show, four digits
  std::string TiempoRedondo() const;
  eng::Ref<eng::Collider> volumen;  // the carry sensor on the clock's own object
};
