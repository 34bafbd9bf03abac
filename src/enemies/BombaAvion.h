// Aircraft bomb: falls, and becomes an enemy torpedo at the water.
#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"

class BombaAvion final : public eng::Component {
 public:
  eng::TemplateRef explosion;
  eng::TemplateRef torpedo;  // enemy torpedo
  eng::TemplateRef agua;     // splash
  eng::Ref<eng::Object> texPuntos;
  eng::Ref<eng::Object> imgTime;
  eng::Ref<eng::Object> imgBalas;
  int imgTipo = 0;  // reward kind 0..9: 0..5 time, 6..9 bullets

 private:
  bool moverOn = true;

 public:
  float speed = 0.0f;
  int direccion = 0;

 private:
  bool destruirOn = true;

 public:
  void OnReady() override;
  void OnFrame() override;

  void BombaControl(float v, int d);
  // Destroys the bomb while it is live; true when this call did (a reward is the caller's due).
  bool Destruir();
  void PararGravedad();
  void InstanciarTorpedo();

  // Read-only views of the private state.
  bool vivo() const { return destruirOn; }
  bool moviendo() const { return moverOn; }

 private:
  eng::Routine Retardo();
};
