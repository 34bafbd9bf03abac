#include "instruments/DisplayPuntos.h"

DisplayPuntos* DisplayPuntos::instancia = nullptr;

void DisplayPuntos::OnReady() {
  // TODO(impl)
}

void DisplayPuntos::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void DisplayPuntos::ActualizarPuntos(const std::string& /*valor*/) {
  // TODO(impl)
}

void DisplayPuntos::InicioPuntos() {
  // TODO(impl)
}

void DisplayPuntos::PuntosInicio() {
  // TODO(impl)
}

void DisplayPuntos::PuntosContinuaInicio() {
  // TODO(impl)
}

void DisplayPuntos::ContinuaGame() {
  // TODO(impl)
}

void DisplayPuntos::continuaNexLevel() {
  // TODO(impl)
}

eng::Routine DisplayPuntos::Retardo(std::string /*puntos*/) {
  // TODO(impl)
  co_return;
}
