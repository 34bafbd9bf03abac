#include "flow/TimeAlarma.h"

void TimeAlarma::AudioAlarma() {
  // TODO(impl)
}
