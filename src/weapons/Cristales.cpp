#include "weapons/Cristales.h"

Cristales* Cristales::instancia = nullptr;

void Cristales::OnReady() {
  // TODO(impl)
}

void Cristales::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void Cristales::CargarCristal() {
  // TODO(impl)
}

void Cristales::LimpiarCristal() {
  // TODO(impl)
}
