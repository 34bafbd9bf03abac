#include "instruments/DisplayEnemigos.h"

DisplayEnemigos* DisplayEnemigos::instancia = nullptr;

void DisplayEnemigos::OnReady() {
  // TODO(impl)
}

void DisplayEnemigos::OnFrame() {
  // TODO(impl)
}

void DisplayEnemigos::OnVolumeEnter(eng::Object& /*other*/) {
  // TODO(impl)
}

void DisplayEnemigos::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void DisplayEnemigos::IniciarEnemigos(const std::string& /*barco*/, const std::string& /*avion*/) {
  // TODO(impl)
}

void DisplayEnemigos::RestaBarcos() {
  // TODO(impl)
}

void DisplayEnemigos::RestaAviones() {
  // TODO(impl)
}
