// Cockpit glass: adds cracks on a torpedo hit, cleared at each level.
#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/Template.h"

class Cristales : public eng::Component {
 public:
  static Cristales* instancia;

  std::vector<eng::TemplateRef> cristales;

  void OnReady() override;
  void OnRemove() override;

  void CargarCristal();
  void LimpiarCristal();
};
