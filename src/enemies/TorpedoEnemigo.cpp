#include "enemies/TorpedoEnemigo.h"

void TorpedoEnemigo::OnReady() {
  // TODO(impl)
}

void TorpedoEnemigo::OnFrame() {
  // TODO(impl)
}

void TorpedoEnemigo::Impacto() {
  // TODO(impl)
}

void TorpedoEnemigo::Destruir() {
  // TODO(impl)
}

void TorpedoEnemigo::ImpactoConTorpedo() {
  // TODO(impl)
}

eng::Routine TorpedoEnemigo::Retardo() {
  // TODO(impl)
  co_return;
}
