#include "radar/PuntoEnRadar.h"

#include <string>

#include "engine/World.h"
#include "radar/Comun.h"
#include "radar/PuntoRadar.h"

namespace {
constexpr double kEsperaBusca = 0.2;  // the dot waits at the centre before it looks for its vessel
constexpr std::string_view kCopia = "(Clone)";
}  // namespace

void PuntoEnRadar::OnAttach() {
  // Copies of one template share its name and the dot finds its vessel by name: each copy keeps
  // "<template>(Clone)" and gets its own number after it.
  const std::string& nombre = object().name();
  if (nombre.size() >= kCopia.size() && nombre.ends_with(kCopia)) {
    object().SetName(nombre + "#" + std::to_string(object().id()));
  }
  radar = radares::BuscaRadar(world());
}

void PuntoEnRadar::OnReady() {
  if (!punto) return;
  elPunto = &radares::PonerPunto(world(), *punto, radar.get());
  RetardoBusca();
}

void PuntoEnRadar::DestruirPunto() {
  if (!elPunto) return;
  if (auto* p = elPunto->Get<PuntoRadar>()) p->seguirOn = false;
  elPunto->Destroy();
}

eng::Routine PuntoEnRadar::RetardoBusca() {
  co_await eng::Wait(kEsperaBusca);
  if (!elPunto) co_return;
  if (auto* p = elPunto->Get<PuntoRadar>()) p->BuscaVarco(object().name());
}
