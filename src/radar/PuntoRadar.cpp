#include "radar/PuntoRadar.h"

void PuntoRadar::OnReady() {
  // TODO(impl)
}

void PuntoRadar::OnFrame() {
  // TODO(impl)
}

void PuntoRadar::BuscaVarco(const std::string& /*nombre*/) {
  // TODO(impl)
}

void PuntoRadar::AudioOn() {
  // TODO(impl)
}

void PuntoRadar::AnimacionOff() {
  // TODO(impl)
}
