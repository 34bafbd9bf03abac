/*
 * Copies the drum's local rotation onto this object each frame.
 */
#include "instruments/EjeMarca.h"

void EjeMarca::OnFrame() {
  if (tambor) object().SetLocalRotation(tambor->localRotation());
}
