#include "screens/CanvasGameOver.h"

CanvasGameOver* CanvasGameOver::instancia = nullptr;

void CanvasGameOver::OnReady() {
  // TODO(impl)
}

void CanvasGameOver::OnFrame() {
  // TODO(impl)
}

void CanvasGameOver::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void CanvasGameOver::SelecMenu() {
  // TODO(impl)
}

void CanvasGameOver::StarGame() {
  // TODO(impl)
}

void CanvasGameOver::ContinueGame() {
  // TODO(impl)
}

eng::Routine CanvasGameOver::NoSaleInterticial(float /*tiempo*/) {
  // TODO(impl)
  co_return;
}

void CanvasGameOver::ContinuaInterticial() {
  // TODO(impl)
}

void CanvasGameOver::ActivaBotones() {
  // TODO(impl)
}

void CanvasGameOver::CompruebaRecords() {
  // TODO(impl)
}

eng::Routine CanvasGameOver::RetardoAnimacion() {
  // TODO(impl)
  co_return;
}

eng::Routine CanvasGameOver::SonidoDisparos() {
  // TODO(impl)
  co_return;
}

void CanvasGameOver::ResetAgujeros() {
  // TODO(impl)
}

void CanvasGameOver::DesactivaBotones() {
  // TODO(impl)
}
