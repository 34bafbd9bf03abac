#include "screens/MarMueveInicio.h"

void MarMueveInicio::OnFrame() {
  // TODO(impl)
}
