/*
 * Mirrors another text's visibility each frame, hiding when that text is unset, disabled or empty.
 */
#include "screens/RotuloDe.h"

void RotuloDe::OnFrame() {
  if (auto* texto = object().Get<eng::UiText>()) texto->enabled = de && de->enabled && !de->text.empty();
}
