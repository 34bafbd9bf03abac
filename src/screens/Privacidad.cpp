#include "screens/Privacidad.h"

void Privacidad::OnReady() {
  // TODO(impl)
}

void Privacidad::Aceptar() {
  // TODO(impl)
}

void Privacidad::VerPrivacidad() {
  // TODO(impl)
}

void Privacidad::Atras() {
  // TODO(impl)
}
