#include "flow/GameManager.h"

GameManager* GameManager::instancia = nullptr;

void GameManager::OnReady() {
  // TODO(impl)
}

void GameManager::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void GameManager::StartGame() {
  // TODO(impl)
}

void GameManager::PlayGame() {
  // TODO(impl)
}

void GameManager::MenuGame() {
  // TODO(impl)
}

void GameManager::GameOver() {
  // TODO(impl)
}

void GameManager::NexGame() {
  // TODO(impl)
}

void GameManager::SelecMenu() {
  // TODO(impl)
}

void GameManager::CurrentState(const std::string& /*state*/) {
  // TODO(impl)
}

eng::Routine GameManager::Retardo() {
  // TODO(impl)
  co_return;
}

eng::Routine GameManager::RetardoMenu() {
  // TODO(impl)
  co_return;
}
