#include "screens/MarMueveInicio.h"

#include <cmath>

#include "flow/Etiquetas.h"

void MarMueveInicio::OnFrame() {
  if (!oceano) return;
  const double t = timeSinceStart();
  const float f = static_cast<float>(std::fmod(t * static_cast<double>(vSpeed), 1.0));
  oceano->SetOffset(texturas::MainTex, {0.0f, f});
  oceano->SetOffset(texturas::BumpMap, {0.0f, f});
}
