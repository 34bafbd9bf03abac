// Title scene controller: alert light, intro torpedo, launch dial and the buttons that leave.
#pragma once

#include "engine/Animation.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"

class OndaInicio : public eng::Component {
 public:
  static OndaInicio* instancia;

  eng::Ref<eng::Animator> alerta;  // flag "luzAlerta"
  eng::TemplateRef torpedo;
  eng::Ref<eng::Object> btnAjustes;  // launch dial: local Z 128 armed, 48; carries the click sound
  eng::Ref<eng::Animator> consola;   // flag "tableroOn"
  eng::Ref<eng::Object> texto;
  eng::Ref<eng::Object> btnExit;

  void OnReady() override;
  void OnRemove() override;

  eng::Routine Torpedo();
  // dial
  void SelecMenu();
  // launch
  void CargarEscena();
  void ExitEscena();
  void CerrarAplicacion();
  void AudioRadar();
  void CambioEscena();
};
