// Aiming body: joystick or tilt aiming, the aiming ray and touches on bombs and enemy torpedoes.
#pragma once

#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Routine.h"
#include "engine/Ui.h"

class MovimientoCamara : public eng::Component {
 public:
  static MovimientoCamara* instancia;

 private:
  float smooth = 2.0f;
  float tiltAngle = 60.0f;
  float armaAngle = 30.0f;

 public:
  eng::Ref<eng::Object> arma;         // the gun, a child of the aiming body
  eng::Ref<eng::RectBox> linea;       // elevation line
  eng::Ref<eng::RectBox> lineaRadar;  // radar heading line
  eng::Ref<eng::RectBox> joistick;    // joystick knob

 private:
  glm::vec3 dir{0.0f};
  glm::vec3 initAxis{0.0f};
  int valor = 0;
  int control = 0;
  eng::RayHit hit;
  eng::RayHit hit1;

 public:
  void OnReady() override;
  void OnFrame() override;
  void OnRemove() override;

  void SelecControl(int valor);
  void ImpactoTorpedoOn();

 private:
  // the view shake
  eng::Routine Retardo();
  void Rallo();
  void RalloToque();
  void Joistick();
  void Giroscopio();
  void ResetGiro();
  // gun elevation, elevation line, view yaw toward `yaw` degrees and the radar heading line
  void Apuntar(float yaw);
};
