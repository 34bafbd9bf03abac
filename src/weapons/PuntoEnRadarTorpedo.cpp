/*
 * Names the torpedo after the launcher's current number, puts a dot for it on the radar and,
 * shortly after, has the dot look the torpedo up by that name.
 */
#include "weapons/PuntoEnRadarTorpedo.h"

#include <string>

#include "engine/World.h"
#include "radar/Comun.h"
#include "weapons/DisparoArma.h"
#include "weapons/PuntoTorpedo.h"
#include "words/Etiquetas.h"

void PuntoEnRadarTorpedo::OnAttach() {
  radar = radares::BuscaRadar(world());
}

void PuntoEnRadarTorpedo::OnReady() {
  eng::Object& o = object();
  const int numero = DisparoArma::instancia ? DisparoArma::instancia->numeroTorpedo : 0;
  o.SetName(std::string(nombres::Torpedo) + std::to_string(numero));
  if (!radar) radar = radares::BuscaRadar(world());
  if (!punto || !radar) return;  // no radar in the scene: the torpedo runs without a dot

  eng::Object& copia = radares::PonerPunto(world(), *punto, radar.get());
  elPunto = &copia;
  // The heading turns the flat image the opposite way about z: a yaw of 30 becomes -30.
  if (eng::Object* img = copia.FindChild(nombres::ImgPunto)) img->SetLocalEuler({0.0f, 0.0f, -o.localEuler().y});
  RetardoBusca();
}

void PuntoEnRadarTorpedo::DestruirPunto() {
  if (elPunto) elPunto->Destroy();
}

eng::Routine PuntoEnRadarTorpedo::RetardoBusca() {
  co_await eng::Wait(0.2);
  // The dot may have been removed during the wait, as when the torpedo struck something at once.
  if (!elPunto) co_return;
  if (PuntoTorpedo* p = elPunto->Get<PuntoTorpedo>()) p->BuscaVarco(object().name());
}
