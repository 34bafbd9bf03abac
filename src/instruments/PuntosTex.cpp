#include "instruments/PuntosTex.h"

void PuntosTex::ActualizarPuntos(const std::string& /*valor*/) {
  // TODO(impl)
}
