// On the player's torpedo: its body shows once it has run clear of the launcher, so a torpedo sent
// with the view turned aside does not cross the screen huge beside the controls. Its run and its
// contacts are not touched.
#pragma once

#include <glm/glm.hpp>

#include "engine/Object.h"
#include "engine/Visual.h"

class SalidaTorpedo : public eng::Component {
 public:
  eng::Ref<eng::MeshRenderer> cuerpo;  // the torpedo's visible body
  float distancia = 2.5f;              // units run before it shows

  void OnReady() override;
  void OnFrame() override;

 private:
  glm::vec3 salida_{0.0f};
};
