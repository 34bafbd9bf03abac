#include "radar/RadarDeteccion.h"

void RadarDeteccion::OnPanelVolumeEnter(eng::Object& /*other*/) {
  // TODO(impl)
}

void RadarDeteccion::AudioRadar() {
  // TODO(impl)
}
