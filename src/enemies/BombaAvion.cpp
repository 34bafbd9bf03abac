#include "enemies/BombaAvion.h"

void BombaAvion::OnReady() {
  // TODO(impl)
}

void BombaAvion::OnFrame() {
  // TODO(impl)
}

void BombaAvion::BombaControl(float /*v*/, int /*d*/) {
  // TODO(impl)
}

void BombaAvion::Destruir() {
  // TODO(impl)
}

void BombaAvion::PararGravedad() {
  // TODO(impl)
}

void BombaAvion::InstanciarTorpedo() {
  // TODO(impl)
}

eng::Routine BombaAvion::Retardo() {
  // TODO(impl)
  co_return;
}
