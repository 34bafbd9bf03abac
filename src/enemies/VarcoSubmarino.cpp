#include "enemies/VarcoSubmarino.h"

void VarcoSubmarino::OnReady() {
  // TODO(impl)
}

void VarcoSubmarino::OnFrame() {
  // TODO(impl)
}

void VarcoSubmarino::OnContact(const eng::Contact& /*contact*/) {
  // TODO(impl)
}

void VarcoSubmarino::Direccion(int /*valor*/) {
  // TODO(impl)
}

void VarcoSubmarino::UndirVarco() {
  // TODO(impl)
}

void VarcoSubmarino::Destruir() {
  // TODO(impl)
}

eng::Routine VarcoSubmarino::RetardoDestruir() {
  // TODO(impl)
  co_return;
}
