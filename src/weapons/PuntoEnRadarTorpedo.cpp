#include "weapons/PuntoEnRadarTorpedo.h"

#include <string>

#include "engine/World.h"
#include "flow/Etiquetas.h"
#include "weapons/DisparoArma.h"
#include "weapons/PuntoTorpedo.h"

namespace {

// The radar panel is switched off between levels, and a find by name skips inactive objects; a
// torpedo launched before it comes back still needs its dot.
eng::Object* BuscaRadar(const eng::World& world) {
  if (eng::Object* r = world.Find(nombres::Radar)) return r;
  for (const auto& o : world.objects()) {
    if (!o->gone() && o->name() == nombres::Radar) return o.get();
  }
  return nullptr;
}

}  // namespace

void PuntoEnRadarTorpedo::OnAttach() {
  radar = BuscaRadar(world());
}

void PuntoEnRadarTorpedo::OnReady() {
  eng::Object& o = object();
  const int numero = DisparoArma::instancia ? DisparoArma::instancia->numeroTorpedo : 0;
  o.SetName(std::string(nombres::Torpedo) + std::to_string(numero));
  if (!radar) radar = BuscaRadar(world());
  if (!punto || !radar) return;  // no radar in the scene: the torpedo runs without a dot

  eng::Object& copia = world().Copy(*punto);
  copia.SetParent(radar.get(), true);
  copia.SetLocalScale({1.0f, 1.0f, 1.0f});
  copia.SetLocalPosition({0.0f, 0.0f, 0.0f});
  copia.SetLocalEuler({0.0f, 0.0f, 0.0f});
  elPunto = &copia;
  if (eng::Object* img = copia.FindChild(nombres::ImgPunto)) img->SetLocalEuler({0.0f, 0.0f, -o.localEuler().y});
  RetardoBusca();
}

void PuntoEnRadarTorpedo::DestruirPunto() {
  if (elPunto) elPunto->Destroy();
}

eng::Routine PuntoEnRadarTorpedo::RetardoBusca() {
  co_await eng::Wait(0.2);
  if (!elPunto) co_return;
  if (PuntoTorpedo* p = elPunto->Get<PuntoTorpedo>()) p->BuscaVarco(object().name());
}
