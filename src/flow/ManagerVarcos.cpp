#include "flow/ManagerVarcos.h"

ManagerVarcos* ManagerVarcos::instancia = nullptr;

void ManagerVarcos::OnReady() {
  // TODO(impl)
}

void ManagerVarcos::OnFrame() {
  // TODO(impl)
}

void ManagerVarcos::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void ManagerVarcos::CantidadObjetivos(int /*varcos*/, int /*aviones*/, int /*tiempo*/) {
  // TODO(impl)
}

void ManagerVarcos::DescontarNumeroEnemigos() {
  // TODO(impl)
}

void ManagerVarcos::SacarVarco() {
  // TODO(impl)
}
