#include "weapons/DisparoArma.h"

DisparoArma* DisparoArma::instancia = nullptr;

void DisparoArma::OnReady() {
  // TODO(impl)
}

void DisparoArma::OnFrame() {
  // TODO(impl)
}

void DisparoArma::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void DisparoArma::IniciarBalas(int /*valorBalas*/) {
  // TODO(impl)
}

void DisparoArma::Disparar(bool /*valor*/) {
  // TODO(impl)
}

void DisparoArma::RecargaMunicion() {
  // TODO(impl)
}

void DisparoArma::RecargaPorEnemigo() {
  // TODO(impl)
}

void DisparoArma::RecargaPorBomba() {
  // TODO(impl)
}

void DisparoArma::DisparaTorpedoOn() {
  // TODO(impl)
}

void DisparoArma::DisparaTorpedoOff() {
  // TODO(impl)
}

void DisparoArma::LimiteDisparoTorpedo() {
  // TODO(impl)
}

void DisparoArma::PanelTorpedos(int /*valor*/) {
  // TODO(impl)
}

eng::Routine DisparoArma::RetardoBtnTorpedo() {
  // TODO(impl)
  co_return;
}
