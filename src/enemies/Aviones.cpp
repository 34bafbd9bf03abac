#include "enemies/Aviones.h"

void Aviones::OnReady() {
  // TODO(impl)
}

void Aviones::OnFrame() {
  // TODO(impl)
}

void Aviones::OnVolumeEnter(eng::Object& /*other*/) {
  // TODO(impl)
}

void Aviones::OnContact(const eng::Contact& /*contact*/) {
  // TODO(impl)
}

void Aviones::Direccion(int /*valor*/) {
  // TODO(impl)
}

void Aviones::Destruir() {
  // TODO(impl)
}

void Aviones::LanzarBomba() {
  // TODO(impl)
}

void Aviones::UndirAvion() {
  // TODO(impl)
}

eng::Routine Aviones::RetardoDireccion() {
  // TODO(impl)
  co_return;
}

eng::Routine Aviones::RetardoDestruir() {
  // TODO(impl)
  co_return;
}
