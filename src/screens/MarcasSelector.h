// The marks round a rotary selector or switch (ON and OFF, ARMED and SAFE, the options it chooses):
// the mark of the angle it stands at is lit, the others dimmed, so its state reads at a glance.
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/Object.h"
#include "engine/Ui.h"

class MarcasSelector : public eng::Component {
 public:
  struct Marca {
    float angulo;  // the selector's local Z angle this mark stands for
    eng::Ref<eng::UiText> texto;
    glm::vec4 encendida{1.0f, 0.85f, 0.3f, 1.0f};  // lit
  };
  eng::Ref<eng::Object> selector;
  std::vector<Marca> marcas;
  glm::vec4 apagada{0.62f, 0.64f, 0.68f, 0.7f};

  void OnReady() override { OnFrame(); }
  void OnFrame() override;
};
