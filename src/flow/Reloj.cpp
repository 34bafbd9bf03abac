#include "flow/Reloj.h"

Reloj* Reloj::instancia = nullptr;

void Reloj::OnReady() {
  // TODO(impl)
}

void Reloj::OnFrame() {
  // TODO(impl)
}

void Reloj::OnVolumeEnter(eng::Object& /*other*/) {
  // TODO(impl)
}

void Reloj::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void Reloj::ActualizarTiempo(const std::string& /*valor*/) {
  // TODO(impl)
}

void Reloj::IniciarElContador() {
  // TODO(impl)
}

void Reloj::PararElContador() {
  // TODO(impl)
}

void Reloj::RelojParaEnemigoOn() {
  // TODO(impl)
}

eng::Routine Reloj::RelojParaEnemigoOff() {
  // TODO(impl)
  co_return;
}

void Reloj::ActualizaContinuaInicio() {
  // TODO(impl)
}

void Reloj::ActualizarNivel() {
  // TODO(impl)
}

void Reloj::CompruebaTiempo() {
  // TODO(impl)
}

void Reloj::Display1() {
  // TODO(impl)
}

void Reloj::Display2() {
  // TODO(impl)
}
