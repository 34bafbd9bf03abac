#include "radar/PuntoEnRadar.h"

void PuntoEnRadar::OnAttach() {
  // TODO(impl)
}

void PuntoEnRadar::OnReady() {
  // TODO(impl)
}

void PuntoEnRadar::DestruirPunto() {
  // TODO(impl)
}

eng::Routine PuntoEnRadar::RetardoBusca() {
  // TODO(impl)
  co_return;
}
