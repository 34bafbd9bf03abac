#include "screens/CanvasStartGame.h"

CanvasStartGame* CanvasStartGame::instancia = nullptr;

void CanvasStartGame::OnReady() {
  // TODO(impl)
}

void CanvasStartGame::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void CanvasStartGame::SelecMenu() {
  // TODO(impl)
}

void CanvasStartGame::PlayGame() {
  // TODO(impl)
}

void CanvasStartGame::ContinueGame() {
  // TODO(impl)
}

void CanvasStartGame::ContinuaInterticial() {
  // TODO(impl)
}

void CanvasStartGame::ActivaBotones() {
  // TODO(impl)
}

void CanvasStartGame::InfoTargets(const std::string& /*tiempo*/, const std::string& /*barcos*/,
                                  const std::string& /*aviones*/, const std::string& /*level*/) {
  // TODO(impl)
}

void CanvasStartGame::DesactivaBotones() {
  // TODO(impl)
}
