#include "weapons/MovimientoCamara.h"

MovimientoCamara* MovimientoCamara::instancia = nullptr;

void MovimientoCamara::OnReady() {
  // TODO(impl)
}

void MovimientoCamara::OnFrame() {
  // TODO(impl)
}

void MovimientoCamara::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void MovimientoCamara::SelecControl(int /*valor*/) {
  // TODO(impl)
}

void MovimientoCamara::ImpactoTorpedoOn() {
  // TODO(impl)
}

eng::Routine MovimientoCamara::Retardo() {
  // TODO(impl)
  co_return;
}

void MovimientoCamara::Rallo() {
  // TODO(impl)
}

void MovimientoCamara::RalloToque() {
  // TODO(impl)
}

void MovimientoCamara::Joistick() {
  // TODO(impl)
}

void MovimientoCamara::Giroscopio() {
  // TODO(impl)
}

void MovimientoCamara::ResetGiro() {
  // TODO(impl)
}
