// Machine-gun bullet.
#pragma once

#include <vector>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Balas : public eng::Component {
 public:
  std::vector<eng::ClipRef> impactos;

  void OnFrame() override;
  void OnContact(const eng::Contact& contact) override;

  void Destruir();

 private:
  // Waits 0.2 seconds after a contact; meanwhile the bullet still flies in play, but its collider
  // is off.
  eng::Routine DestruirRetardo();
};
