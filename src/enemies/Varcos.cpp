#include "enemies/Varcos.h"

void Varcos::OnReady() {
  // TODO(impl)
}

void Varcos::OnFrame() {
  // TODO(impl)
}

void Varcos::OnVolumeEnter(eng::Object& /*other*/) {
  // TODO(impl)
}

void Varcos::OnContact(const eng::Contact& /*contact*/) {
  // TODO(impl)
}

void Varcos::Direccion(int /*valor*/) {
  // TODO(impl)
}

void Varcos::UndirVarco() {
  // TODO(impl)
}

void Varcos::Destruir() {
  // TODO(impl)
}

eng::Routine Varcos::RetardoDestruir() {
  // TODO(impl)
  co_return;
}

eng::Routine Varcos::RetardoDireccion() {
  // TODO(impl)
  co_return;
}
