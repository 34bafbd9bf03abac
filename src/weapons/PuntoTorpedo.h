// Radar dot of a player torpedo.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"

// Follows its torpedo only once BuscaVarco has found it by name; until then seguirOn is false and
// OnFrame leaves the dot alone.
class PuntoTorpedo final : public eng::Component {
 private:
  eng::Ref<eng::Object> torpedo;
  eng::Ref<eng::RectBox> miPosicion;
  bool seguirOn = false;

 public:
  eng::Ref<eng::UiText> texDistancia;
  eng::Ref<eng::UiImage> puntoRojo;
  eng::Ref<eng::UiImage> puntoAzul;

  void OnReady() override;
  void OnFrame() override;

  void BuscaVarco(const std::string& nombre);
};
