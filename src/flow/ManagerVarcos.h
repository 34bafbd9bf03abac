// Enemy spawner: releases ships, submarines and aircraft at the level's interval.
#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/Template.h"

class ManagerVarcos : public eng::Component {
 public:
  static ManagerVarcos* instancia;

  std::vector<eng::TemplateRef> varcoIzq;  // direction 1
  std::vector<eng::TemplateRef> varcoDer;  // direction -1
  std::vector<eng::TemplateRef> aviones;
  int timeCount = 0;

 private:
  int timeReferencia = 0;
  float tiempo = 1.0f;

 public:
  bool tiempoOn = false;

 private:
  bool enemigos = true;  // true ship, false aircraft
  int numeroVarcos = 0;
  int numeroAviones = 0;
  int numeroEnemigos = 0;

 public:
  void OnReady() override;
  void OnFrame() override;
  void OnRemove() override;

  void CantidadObjetivos(int varcos, int aviones, int tiempo);
  void DescontarNumeroEnemigos();
  void SacarVarco();

  // read-outs of the counts, for the instruments' tests and the bench
  int NumeroVarcos() const { return numeroVarcos; }
  int NumeroAviones() const { return numeroAviones; }
  int NumeroEnemigos() const { return numeroEnemigos; }
  int TimeReferencia() const { return timeReferencia; }
};
