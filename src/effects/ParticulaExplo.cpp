#include "effects/ParticulaExplo.h"

void ParticulaExplo::OnReady() {
  // TODO(impl)
}
