// Radar dot of a vessel: follows it and lights when the sweep passes.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"

class PuntoRadar : public eng::Component {
 private:
  eng::Ref<eng::Object> varco;
  eng::Ref<eng::RectBox> miPosicion;

 public:
  bool seguirOn = false;

  void OnReady() override;
  void OnFrame() override;

  void BuscaVarco(const std::string& nombre);
  const eng::Object* marcado() const { return varco.get(); }  // the vessel it follows, if any
  void AudioOn();
  void AnimacionOff();
};
