// A name that goes with a text: shown only while that text is (the next-level screen's TIME LEFT
// over the time left, which flies onto the allowance and goes).
#pragma once

#include "engine/Object.h"
#include "engine/Ui.h"

class RotuloDe : public eng::Component {
 public:
  eng::Ref<eng::UiText> de;

  void OnReady() override { OnFrame(); }
  void OnFrame() override;
};
