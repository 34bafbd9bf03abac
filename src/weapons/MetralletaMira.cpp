#include "weapons/MetralletaMira.h"

void MetralletaMira::OnFrame() {
  // TODO(impl)
}
