// Detecting line of the radar: lights the dots it sweeps.
#pragma once

#include "engine/Object.h"

class RadarDeteccion : public eng::Component {
 public:
  void OnPanelVolumeEnter(eng::Object& other) override;

  void AudioRadar();
};
