#include "radar/PuntoEnRadar.h"

#include <string>

#include "engine/World.h"
#include "flow/Etiquetas.h"
#include "radar/PuntoRadar.h"

namespace {
constexpr double kEsperaBusca = 0.2;  // the dot waits at the centre before it looks for its vessel
constexpr std::string_view kCopia = "(Clone)";

// The radar panel by name; an inactive panel is taken too, so a vessel made while the radar is
// hidden still gets its dot.
eng::Object* BuscaRadar(const eng::World& world) {
  if (eng::Object* r = world.Find(nombres::Radar)) return r;
  for (const auto& o : world.objects()) {
    if (!o->gone() && o->name() == nombres::Radar) return o.get();
  }
  return nullptr;
}
}  // namespace

void PuntoEnRadar::OnAttach() {
  // Copies of one template share its name and the dot finds its vessel by name: each copy keeps
  // "<template>(Clone)" and gets its own number after it.
  const std::string& nombre = object().name();
  if (nombre.size() >= kCopia.size() && nombre.ends_with(kCopia)) {
    object().SetName(nombre + "#" + std::to_string(object().id()));
  }
  radar = BuscaRadar(world());
}

void PuntoEnRadar::OnReady() {
  if (!punto) return;
  eng::Object& copia = world().Copy(*punto);
  elPunto = &copia;
  if (radar) copia.SetParent(radar.get());
  copia.SetLocalScale(glm::vec3(1.0f));
  copia.SetLocalPosition(glm::vec3(0.0f));
  copia.SetLocalEuler(glm::vec3(0.0f));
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
