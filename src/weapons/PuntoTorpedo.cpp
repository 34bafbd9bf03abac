#include "weapons/PuntoTorpedo.h"

void PuntoTorpedo::OnReady() {
  // TODO(impl)
}

void PuntoTorpedo::OnFrame() {
  // TODO(impl)
}

void PuntoTorpedo::BuscaVarco(const std::string& /*nombre*/) {
  // TODO(impl)
}
