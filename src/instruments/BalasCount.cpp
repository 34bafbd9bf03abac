#include "instruments/BalasCount.h"

BalasCount* BalasCount::instancia = nullptr;

void BalasCount::OnReady() {
  // TODO(impl)
}

void BalasCount::OnFrame() {
  // TODO(impl)
}

void BalasCount::OnVolumeEnter(eng::Object& /*other*/) {
  // TODO(impl)
}

void BalasCount::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void BalasCount::IniciarCargador(int /*valorBalas*/) {
  // TODO(impl)
}

void BalasCount::RestaBalas(int /*valor*/) {
  // TODO(impl)
}

void BalasCount::SumaBalas(int /*valor*/) {
  // TODO(impl)
}
