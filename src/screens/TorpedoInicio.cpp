#include "screens/TorpedoInicio.h"

void TorpedoInicio::OnReady() {
  // TODO(impl)
}

void TorpedoInicio::OnFrame() {
  // TODO(impl)
}

void TorpedoInicio::Impacto() {
  // TODO(impl)
}
