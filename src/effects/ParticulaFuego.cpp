#include "effects/ParticulaFuego.h"

#include "engine/Engine.h"

void ParticulaFuego::OnReady() {
  eng::Random& azar = engine().random();
  // Both lifetimes are drawn, in this order, even when one system is missing.
  const float vidaHumo = azar.Range(3.5f, 4.39f);
  const float vidaFuego = azar.Range(0.39f, 0.76f);
  if (humo) humo->startLifetime = vidaHumo;
  if (fuego) fuego->startLifetime = vidaFuego;
}
