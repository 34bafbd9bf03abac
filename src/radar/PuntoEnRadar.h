// Gives a ship or submarine its dot on the radar.
#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"

class PuntoEnRadar : public eng::Component {
 public:
  eng::TemplateRef punto;

 private:
  eng::Ref<eng::Object> elPunto;
  eng::Ref<eng::Object> radar;

 public:
  void OnAttach() override;
  void OnReady() override;

  void DestruirPunto();

 private:
  eng::Routine RetardoBusca();
};
