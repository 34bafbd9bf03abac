// Aircraft: crosses the view, drops a bomb from level 6, falls after its hits.
#pragma once

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"

class Aviones : public eng::Component {
 public:
  eng::TemplateRef explosion;
  eng::TemplateRef humo;
  eng::TemplateRef bomba;

 private:
  int bombaOn = 1;
  int bombaOnPase = 1;
  int direccion = 1;

 public:
  float speed = 0.5f;

 private:
  int vida = 1;
  int disparos = 10;
  float inclina = 1.0f;
  glm::vec3 posicion{0.0f};

 public:
  std::vector<eng::TemplateRef> agujeros;
  eng::ClipRef avionCae;

 private:
  std::string puntuacion;
  bool direccionOn = true;

 public:
  eng::Ref<eng::Object> texPuntos;  // inactive child with PuntosTex

  void OnReady() override;
  void OnFrame() override;
  void OnVolumeEnter(eng::Object& other) override;
  void OnContact(const eng::Contact& contact) override;

  // called by the spawner right after the copy, before the creation step
  void Direccion(int valor);
  void Destruir();

  // Read-only views of the private state.
  int vidaActual() const { return vida; }
  int disparosActual() const { return disparos; }
  int direccionActual() const { return direccion; }
  int bombaActual() const { return bombaOn; }
  int bombaPaseActual() const { return bombaOnPase; }
  const std::string& puntos() const { return puntuacion; }
  bool puedeGirar() const { return direccionOn; }
  // Shot down by bullets or brought down by the end of the game.
  bool derribado() const { return disparos <= 0 || vida <= 0; }

 private:
  void LanzarBomba();
  void UndirAvion();
  eng::Routine RetardoDireccion();
  eng::Routine RetardoDestruir();
};
