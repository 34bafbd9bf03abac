#include "weapons/PuntoEnRadarTorpedo.h"

void PuntoEnRadarTorpedo::OnAttach() {
  // TODO(impl)
}

void PuntoEnRadarTorpedo::OnReady() {
  // TODO(impl)
}

void PuntoEnRadarTorpedo::DestruirPunto() {
  // TODO(impl)
}

eng::Routine PuntoEnRadarTorpedo::RetardoBusca() {
  // TODO(impl)
  co_return;
}
