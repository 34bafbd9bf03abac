// Machine-gun sight: turns red on an aircraft in the line of fire.
#pragma once

#include "engine/Object.h"
#include "engine/Ui.h"

class MetralletaMira : public eng::Component {
 public:
  eng::Ref<eng::UiImage> mira;

  void OnFrame() override;
};
