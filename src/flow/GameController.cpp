#include "flow/GameController.h"

GameController* GameController::instancia = nullptr;

void GameController::OnReady() {
  // TODO(impl)
}

void GameController::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void GameController::PlayGame() {
  // TODO(impl)
}

void GameController::PlayGameInterticial() {
  // TODO(impl)
}

void GameController::Niveles() {
  // TODO(impl)
}

void GameController::PlayInfo() {
  // TODO(impl)
}

void GameController::ContinuaInfo() {
  // TODO(impl)
}

void GameController::ContinuaJuegoGameOver() {
  // TODO(impl)
}

void GameController::SiguienteInfo() {
  // TODO(impl)
}

void GameController::RestaVarcos() {
  // TODO(impl)
}

void GameController::RestaAviones() {
  // TODO(impl)
}

void GameController::ContinuaGame() {
  // TODO(impl)
}

void GameController::AudioBotones(const std::string& /*nombre*/) {
  // TODO(impl)
}

eng::Routine GameController::RetardoSigienteNivel() {
  // TODO(impl)
  co_return;
}

eng::Routine GameController::RetardoTresSegundos() {
  // TODO(impl)
  co_return;
}

void GameController::RetardoPubli() {
  // TODO(impl)
}

eng::Routine GameController::NoSaleInterticial(float /*tiempo*/) {
  // TODO(impl)
  co_return;
}

void GameController::ComparaEnemigos() {
  // TODO(impl)
}

void GameController::SiguienteNivel() {
  // TODO(impl)
}

void GameController::AudioCuentaAtras() {
  // TODO(impl)
}
