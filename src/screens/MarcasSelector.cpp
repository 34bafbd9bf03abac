/*
 * Recolours the marks every frame by polling the selector's angle; a difference under 0.01 degrees
 * counts as a match.
 */
#include "screens/MarcasSelector.h"

#include <cmath>

#include "screens/Selectores.h"

void MarcasSelector::OnFrame() {
  if (!selector) return;
  const float z = selector::AnguloZ(*selector);
  for (const Marca& m : marcas) {
    if (m.texto) m.texto->color = std::fabs(z - m.angulo) < 0.01f ? m.encendida : apagada;
  }
}
