/*
 * Writes the points on the label, with a colour of their own for four values.
 */
#include "instruments/PuntosTex.h"

void PuntosTex::ActualizarPuntos(const std::string& valor) {
  if (!puntos) return;
  if (valor == "105") {
    puntos->color = {1.0f, 0.0f, 0.0f, 1.0f};
  } else if (valor == "315") {
    puntos->color = {1.0f, 0.922f, 0.016f, 1.0f};
  } else if (valor == "415") {
    puntos->color = {0.0f, 0.0f, 1.0f, 1.0f};
  } else if (valor == "525") {
    puntos->color = {0.0f, 1.0f, 0.0f, 1.0f};
  }
  // Other values keep the colour the label already has.
  puntos->text = valor;
}
