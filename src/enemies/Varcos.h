// Surface ship: crosses the view, turns at the edges, sinks after its hits.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"

class Varcos final : public eng::Component {
 public:
  eng::TemplateRef explosion;

 private:
  int direccion = 1;

 public:
  float speed = 0.5f;

 private:
  float speedDivisor = 0.0f;
  int vida = 0;
  int disparos = 20;
  glm::vec3 posicion{0.0f};
  std::string puntuacion;
  bool undido = false;
  bool direccionOn = true;

 public:
  eng::Ref<eng::Object> texPuntos;  // inactive child with PuntosTex

  void OnReady() override;
  void OnFrame() override;
  void OnVolumeEnter(eng::Object& other) override;
  void OnContact(const eng::Contact& contact) override;

  // called by the spawner right after the copy, before the creation step
  void Direccion(int valor);
  void UndirVarco();
  void Destruir();

  // Read-only views of the private state.
  int vidaActual() const { return vida; }
  int disparosActual() const { return disparos; }
  int direccionActual() const { return direccion; }
  const std::string& puntos() const { return puntuacion; }
  bool hundido() const { return undido; }
  bool puedeGirar() const { return direccionOn; }

 private:
  eng::Routine RetardoDestruir();
  eng::Routine RetardoDireccion();
};
