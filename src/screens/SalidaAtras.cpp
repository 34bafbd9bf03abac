/*
 * Answers one back press with the first thing that applies: close the question, run a step from
 * antes, or ask.
 */
#include "screens/SalidaAtras.h"

#include "engine/Engine.h"

void SalidaAtras::OnFrame() {
  if (!engine().input().backPressed()) return;
  if (preguntando()) {
    Quedarse();
    return;
  }
  for (const auto& paso : antes) {
    // The first step to return true uses up the press, so order matters.
    if (paso && paso()) return;
  }
  Preguntar();
}

void SalidaAtras::Preguntar() {
  if (!pregunta) {
    Salir();
    return;
  }
  pregunta->SetActive(true);
}

void SalidaAtras::Quedarse() {
  if (pregunta) pregunta->SetActive(false);
}

void SalidaAtras::Salir() {
  engine().Quit();
}

bool SalidaAtras::preguntando() const {
  return pregunta && pregunta->activeSelf();
}
