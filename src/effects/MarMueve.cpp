#include "effects/MarMueve.h"

void MarMueve::OnFrame() {
  // TODO(impl)
}
