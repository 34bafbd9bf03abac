#include "screens/CanvasGame.h"

CanvasGame* CanvasGame::instancia = nullptr;

void CanvasGame::OnReady() {
  // TODO(impl)
}

void CanvasGame::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void CanvasGame::SelecControl() {
  // TODO(impl)
}

void CanvasGame::BotonGiro() {
  // TODO(impl)
}

void CanvasGame::BotonJoystick() {
  // TODO(impl)
}

void CanvasGame::MenuAudio(int /*valor*/) {
  // TODO(impl)
}

void CanvasGame::TargetDistancia(glm::vec3 /*valor*/, float /*speed*/, const std::string& /*nombre*/) {
  // TODO(impl)
}

void CanvasGame::DistanciaTorpedo(float /*distancia*/) {
  // TODO(impl)
}

void CanvasGame::ParticulaRayoOn() {
  // TODO(impl)
}

void CanvasGame::ParticulaRayoOff() {
  // TODO(impl)
}

void CanvasGame::SalirDelJuego() {
  // TODO(impl)
}

void CanvasGame::ControlerAndMenuInicio() {
  // TODO(impl)
}
