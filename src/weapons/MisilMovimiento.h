// Player torpedo: runs forward, reports the range to its radar dot and explodes on contact.
#pragma once

#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Routine.h"
#include "engine/Template.h"

class PuntoTorpedo;

class MisilMovimiento : public eng::Component {
 public:
  eng::TemplateRef explosion;
  eng::TemplateRef explosionAgua;  // "ExploAguaB"
  eng::TemplateRef fuego;
  eng::Ref<eng::Object> torpedoRender;

 private:
  bool moverseOn = true;
  eng::RayHit hit;

 public:
  void OnReady() override;
  void OnFrame() override;
  void OnContact(const eng::Contact& contact) override;

 private:
  eng::Routine Destruir();
  eng::Routine Destruir1();
  PuntoTorpedo* Punto() const;  // this torpedo's radar dot, if it has one
  void VolverAlLanzador();
  void QuitarPunto();

  bool devuelto = false;  // already back in the launcher
};
