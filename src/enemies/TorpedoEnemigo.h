// Enemy torpedo: runs at the player and cracks the glass on arrival.
#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"

class TorpedoEnemigo final : public eng::Component {
 public:
  eng::TemplateRef explosion;
  eng::Ref<eng::Object> texPuntos;
  eng::Ref<eng::Object> imgTime;
  eng::Ref<eng::Object> imgBalas;
  int imgTipo = 0;                // reward kind 0..9: 0..5 time, 6..9 bullets
  eng::Ref<eng::Object> torpedo;  // visible body

 private:
  bool destruirOn = true;

 public:
  void OnReady() override;
  void OnFrame() override;

  void Impacto();
  // Each ends the torpedo while it is live; true when this call did (a reward is the caller's due).
  bool Destruir();
  bool ImpactoConTorpedo();

  bool vivo() const { return destruirOn; }  // read-only view

 private:
  // shows the label at its place, grown with the depth
  void MostrarPuntos();
  eng::Routine Retardo();
};
