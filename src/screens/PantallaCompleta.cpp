/*
 * Copies the display's fullscreen state onto the switch every frame, so Cambiar just asks the
 * display for the change and leaves the turning to OnFrame.
 */
#include "screens/PantallaCompleta.h"

#include "engine/Engine.h"
#include "screens/Selectores.h"

void PantallaCompleta::OnFrame() {
  const eng::Display& display = engine().display();
  if (grupo && grupo->activeSelf() != display.CanFullscreen()) grupo->SetActive(display.CanFullscreen());
  if (interruptor) selector::GirarZ(*interruptor, display.fullscreen() ? selector::k42 : selector::k318);
}

void PantallaCompleta::Cambiar() {
  eng::Display& display = engine().display();
  if (display.CanFullscreen()) display.SetFullscreen(!display.fullscreen());
}
