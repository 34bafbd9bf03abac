// Submarine: crosses the view, escapes at the edges, gives time when sunk.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"

class VarcoSubmarino final : public eng::Component {
 public:
  eng::TemplateRef explosion;

 private:
  int direccion = 1;

 public:
  float speed = 0.5f;

 private:
  int vida = 0;
  int disparos = 10;
  glm::vec3 posicion{0.0f};
  std::string puntuacion;
  bool undido = false;

 public:
  eng::Ref<eng::Object> texPuntos;  // inactive child with PuntosTex
  eng::Ref<eng::Object> imgTime;

  void OnReady() override;
  void OnFrame() override;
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

 private:
  eng::Routine RetardoDestruir();
};
