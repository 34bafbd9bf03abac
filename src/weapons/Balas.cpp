#include "weapons/Balas.h"

void Balas::OnFrame() {
  // TODO(impl)
}

void Balas::OnContact(const eng::Contact& /*contact*/) {
  // TODO(impl)
}

void Balas::Destruir() {
  // TODO(impl)
}

eng::Routine Balas::DestruirRetardo() {
  // TODO(impl)
  co_return;
}
