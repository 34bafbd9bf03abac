// Where the gun fires: a reticle on the screen at the point the barrels aim at (what the line of
// fire meets, or a point far out over the sea), and a brief mark where a bullet strikes an enemy.
// The machine-gun sight (MetralletaMira) rides on the same point. Shows nothing outside play.
#pragma once

#include <glm/glm.hpp>

#include "engine/Object.h"
#include "engine/Ui.h"

class PuntoMira : public eng::Component {
 public:
  eng::Ref<eng::Object> arma;       // looks along the barrels
  eng::Ref<eng::RectBox> reticula;  // the reticle
  eng::Ref<eng::RectBox> mira;      // the machine-gun sight, kept on the same point
  eng::Ref<eng::UiImage> marca;     // the hit mark
  float distancia = 40.0f;          // aim point when the line of fire meets nothing
  float duracionMarca = 0.25f;      // seconds the hit mark shows
  static PuntoMira* instancia;

  void OnReady() override;
  void OnFrame() override;
  void OnRemove() override;

  // A bullet struck an enemy at this world point.
  void Impacto(glm::vec3 punto);

 private:
  // Places a rectangle of the canvas over a world point; false when the point is behind the view.
  bool Colocar(eng::RectBox& rect, glm::vec3 punto) const;

  glm::vec3 puntoMarca_{0.0f};
  double marcaHasta_ = -1.0;
};
