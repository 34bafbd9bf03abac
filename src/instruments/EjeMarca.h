// The axle of a carry marker that does not hang from its drum: it turns as the drum turns, so the
// drum (and the counter it shows on) can be hidden while its marker goes on passing the sensor,
// and no carry is lost while the counter is out of sight.
#pragma once

#include "engine/Object.h"

class EjeMarca : public eng::Component {
 public:
  eng::Ref<eng::Object> tambor;  // under a parent as this axle's, unturned

  void OnFrame() override;
};
