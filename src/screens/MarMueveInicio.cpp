/*
 * Hands the sea material, the elapsed time and the speed to DesplazarMar every frame.
 */
#include "screens/MarMueveInicio.h"

#include "effects/MarMueve.h"

void MarMueveInicio::OnFrame() {
  if (oceano) DesplazarMar(*oceano, timeSinceStart(), vSpeed);
}
