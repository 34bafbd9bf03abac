/*
 * Passes a bullet's contact point to PuntoMira during play, but only for ships, aircraft and
 * objects tagged enemigo; other contacts leave no mark.
 */
#include "weapons/AvisoImpacto.h"

#include "weapons/Comun.h"
#include "weapons/PuntoMira.h"

void AvisoImpacto::OnContact(const eng::Contact& contact) {
  if (!contact.other || !PuntoMira::instancia || !armas::EnJuego()) return;
  const std::string& tag = contact.other->tag();
  if (armas::EsBarco(tag) || tag == etiquetas::Aviones || tag == etiquetas::enemigo)
    PuntoMira::instancia->Impacto(contact.point);
}
