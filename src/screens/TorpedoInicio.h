// Intro torpedo of the title scene: runs at the viewer and blows up.
#pragma once

#include "engine/Object.h"
#include "engine/Template.h"

class TorpedoInicio : public eng::Component {
 public:
  eng::TemplateRef explosion;

  void OnReady() override;
  void OnFrame() override;

  void Impacto();
};
