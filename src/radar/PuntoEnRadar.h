// Gives a ship or submarine its dot on the radar.
//
// When it attaches it names its vessel "<template>(Clone)#<object id>", so two copies of one template
// stay apart and each dot follows its own vessel; the name still begins with the template's name and
// "(Clone)".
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
