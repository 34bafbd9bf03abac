#include "screens/CanvasNexLevel.h"

CanvasNexLevel* CanvasNexLevel::instancia = nullptr;

void CanvasNexLevel::OnReady() {
  // TODO(impl)
}

void CanvasNexLevel::OnFrame() {
  // TODO(impl)
}

void CanvasNexLevel::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void CanvasNexLevel::InfoTargets(const std::string& /*tiempo*/, const std::string& /*barcos*/,
                                 const std::string& /*aviones*/, const std::string& /*nivel*/) {
  // TODO(impl)
}

void CanvasNexLevel::TiempoAnterior(const std::string& /*valor*/) {
  // TODO(impl)
}

void CanvasNexLevel::SumaPuntos(const std::string& /*valor*/) {
  // TODO(impl)
}

eng::Routine CanvasNexLevel::RetardoSuma() {
  // TODO(impl)
  co_return;
}

void CanvasNexLevel::ActivaBotones() {
  // TODO(impl)
}
