/*
 * Shows the consent panel until it is accepted, then stores the answer; VerPrivacidad and Atras
 * swap the panel with the terms page.
 */
#include "screens/Privacidad.h"

#include "engine/Engine.h"
#include "words/Claves.h"

void Privacidad::OnReady() {
  // Consent already stored: the object goes and the panel is never switched on.
  if (engine().settings().GetInt(claves::privacidad) != 0) {
    object().Destroy();
    return;
  }
  if (panelPrivacidad) panelPrivacidad->SetActive(true);
}

void Privacidad::Aceptar() {
  engine().settings().SetInt(claves::privacidad, 1);
  if (panelPrivacidad) panelPrivacidad->SetActive(false);
  object().Destroy();
}

void Privacidad::VerPrivacidad() {
  if (panelPrivacidad) panelPrivacidad->SetActive(false);
  if (privacidad) privacidad->SetActive(true);
}

void Privacidad::Atras() {
  if (panelPrivacidad) panelPrivacidad->SetActive(true);
  if (privacidad) privacidad->SetActive(false);
}
