#include "weapons/MisilMovimiento.h"

void MisilMovimiento::OnReady() {
  // TODO(impl)
}

void MisilMovimiento::OnFrame() {
  // TODO(impl)
}

void MisilMovimiento::OnContact(const eng::Contact& /*contact*/) {
  // TODO(impl)
}

eng::Routine MisilMovimiento::Destruir() {
  // TODO(impl)
  co_return;
}

eng::Routine MisilMovimiento::Destruir1() {
  // TODO(impl)
  co_return;
}
