// The read-outs of the in-game panel (the aimed ship, the torpedo): shown only while the level is
// played, so none is drawn over the settings, next-level or game-over panel, and dimmed while
// not current: the aimed ship's once the line of sight has left it or it has sunk, the
// torpedo's a while after its torpedo touched something. Their texts stay as the panel wrote them.
#pragma once

#include <glm/glm.hpp>

#include "engine/Object.h"
#include "engine/Ui.h"

class Lecturas : public eng::Component {
 public:
  eng::Ref<eng::Object> grupo;    // the read-outs and their names
  eng::Ref<eng::UiText> blanco;   // the aimed ship
  eng::Ref<eng::UiText> torpedo;  // the torpedo
  float vigencia = 0.3f;          // seconds the aimed ship's read-out stays current
  float vigenciaTorpedo = 4.0f;   // seconds the torpedo's does
  glm::vec4 viva{0.55f, 1.0f, 0.55f, 1.0f};
  glm::vec4 apagada{0.55f, 0.68f, 0.55f, 0.6f};

  void OnReady() override { OnFrame(); }
  void OnFrame() override;
};
