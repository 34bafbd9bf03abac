// Gives a player torpedo its unique name and its dot on the radar.
#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"

class PuntoEnRadarTorpedo final : public eng::Component {
 public:
  eng::TemplateRef punto;
  eng::Ref<eng::Object> elPunto;

 private:
  eng::Ref<eng::Object> radar;

 public:
  void OnAttach() override;
  void OnReady() override;

  void DestruirPunto();

 private:
  eng::Routine RetardoBusca();
};
