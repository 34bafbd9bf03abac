// Privacy consent panel of the title scene.
#pragma once

#include "engine/Object.h"

class Privacidad : public eng::Component {
 public:
  eng::Ref<eng::Object> panelPrivacidad;
  eng::Ref<eng::Object> privacidad;  // terms page

  void OnReady() override;

  void Aceptar();
  void VerPrivacidad();
  void Atras();
};
