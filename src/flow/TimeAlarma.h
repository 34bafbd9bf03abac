// Clock alarm: plays its own sound when its event calls it.
#pragma once

#include "engine/Object.h"

class TimeAlarma : public eng::Component {
 public:
  void AudioAlarma();
};
