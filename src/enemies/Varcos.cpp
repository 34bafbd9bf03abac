/*
 * Sails a ship along the world's x axis, turns it at the limit volumes and takes lives from it for
 * bullets and for touching the player. Each lost life also slows it, and the last one sinks it
 * through UndirVarco, as game over does. undido and vida together keep a ship from sinking twice;
 * the object goes five seconds after sinking.
 */
#include "enemies/Varcos.h"

#include "enemies/Comun.h"
#include "flow/GameController.h"
#include "words/Estados.h"
#include "words/Etiquetas.h"

using enemigos::EstadoEs;

namespace {
constexpr int kDisparosPorVida = 20;
constexpr float kVelocidadMinima = 0.05f;  // a ship slowed below 0 drifts on at this speed
}  // namespace

void Varcos::OnReady() {
  if (texPuntos) texPuntos->SetActive(false);
  const std::string& tag = object().tag();
  if (tag == etiquetas::varcoClaseA) {
    speed = 0.5f;
    // A third of the starting speed: losing lives takes this class from 0.5 to about 0.33 and then
    // 0.17.
    speedDivisor = 0.16666667f;
    vida = 3;
  } else if (tag == etiquetas::varcoClaseB) {
    speed = 0.7f;
    speedDivisor = 0.23333333f;
    vida = 2;
  }
}

void Varcos::Direccion(int valor) {
  direccion = valor;
  eng::Random& azar = engine().random();
  const float x = azar.Range(static_cast<float>(valor) * 15.0f, static_cast<float>(valor) * 20.0f);
  const float y = object().position().y;
  const std::string& tag = object().tag();
  float z = posicion.z;
  // Other tags keep the depth held in posicion, which is 0 on the first call.
  if (tag == etiquetas::varcoClaseA || tag == etiquetas::varcoClaseB) z = azar.Range(5.0f, 24.0f);
  puntuacion = enemigos::PuntosPorProfundidad(z, false);
  posicion = {x, y, z};
  object().SetPosition(posicion);
}

void Varcos::OnFrame() {
  if (EstadoEs(estados::PlayGame)) {
    // World space ties the course to direccion alone, however the object itself is turned.
    object().Translate({-static_cast<float>(direccion) * speed * deltaTime(), 0.0f, 0.0f}, eng::Space::World);
  }
  if (EstadoEs(estados::GameOver) && vida >= 1) {
    undido = true;
    vida = 0;
    UndirVarco();
  }
}

void Varcos::OnVolumeEnter(eng::Object& other) {
  if (other.name() != nombres::Tope) return;
  Print(other.name());
  // After a turn, further entries are ignored for one second, so one limit cannot turn the ship
  // back and forth.
  if (!direccionOn) return;
  direccionOn = false;
  enemigos::DarLaVuelta(direccion, object());
  RetardoDireccion();
}

void Varcos::OnContact(const eng::Contact& contact) {
  eng::Object& otro = *contact.other;
  if (otro.tag() == etiquetas::Bala && vida >= 1) {
    --disparos;
    if (disparos == 0) {
      --vida;
      // Each life takes its own 20 bullets, so three lives last 60 if the player is never touched.
      disparos = kDisparosPorVida;
      speed -= speedDivisor;
      enemigos::GolpeDeBala(object(), explosion, otro.position());
      // A negative speed would reverse the movement against direccion.
      if (speed < 0.0f) speed = kVelocidadMinima;
      if (vida == 0 && !undido) {
        undido = true;
        UndirVarco();
      }
    }
  }
  if (otro.tag() == etiquetas::Player && vida >= 1) {
    // A touch costs a whole life but leaves disparos alone: with 5 left, the next life lasts only
    // 5 more bullets.
    --vida;
    speed -= speedDivisor;
    if (speed < 0.0f) speed = kVelocidadMinima;
    if (vida == 0 && !undido) {
      undido = true;
      UndirVarco();
    }
  }
}

void Varcos::UndirVarco() {
  enemigos::Hundir(object());
  if (!EstadoEs(estados::GameOver)) {
    if (GameController::instancia) GameController::instancia->RestaVarcos();
    enemigos::PremioDerribo(texPuntos, object(), puntuacion);
  }
  RetardoDestruir();
}

void Varcos::Destruir() {
  object().Destroy();
}

eng::Routine Varcos::RetardoDestruir() {
  co_await eng::Wait(4.8);
  enemigos::QuitarDelRadar(object());
  co_await eng::Wait(0.2);
  Destruir();
}

eng::Routine Varcos::RetardoDireccion() {
  co_await eng::Wait(1.0);
  direccionOn = true;
}
