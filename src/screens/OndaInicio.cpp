#include "screens/OndaInicio.h"

OndaInicio* OndaInicio::instancia = nullptr;

void OndaInicio::OnReady() {
  // TODO(impl)
}

void OndaInicio::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

eng::Routine OndaInicio::Torpedo() {
  // TODO(impl)
  co_return;
}

void OndaInicio::SelecMenu() {
  // TODO(impl)
}

void OndaInicio::CargarEscena() {
  // TODO(impl)
}

void OndaInicio::ExitEscena() {
  // TODO(impl)
}

void OndaInicio::CerrarAplicacion() {
  // TODO(impl)
}

void OndaInicio::AudioRadar() {
  // TODO(impl)
}

void OndaInicio::CambioEscena() {
  // TODO(impl)
}
