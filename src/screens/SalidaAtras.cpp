/*
 * Polls the input every frame and quits on a back press.
 */
#include "screens/SalidaAtras.h"

#include "engine/Engine.h"

void SalidaAtras::OnFrame() {
  if (engine().input().backPressed()) engine().Quit();
}
