/*
 * Takes a submarine from its random start across the view until it is sunk, escapes or meets game
 * over. vida is the latch: OnReady sets it to 1, and each ending sets it to 0 before starting the
 * removal, so later frames and contacts cannot start another. Points and clock time come only
 * through UndirVarco, and only while the game is not over.
 */
#include "enemies/VarcoSubmarino.h"

#include <glm/glm.hpp>

#include "enemies/Comun.h"
#include "flow/Reloj.h"
#include "words/Estados.h"
#include "words/Etiquetas.h"

using enemigos::EstadoEs;

namespace {
constexpr float kDistanciaEscape = 25.0f;  // beyond this from the centre line the submarine is gone
constexpr float kTiempoPremio = 10.0f;     // seconds added to the clock
}  // namespace

void VarcoSubmarino::OnReady() {
  if (texPuntos) texPuntos->SetActive(false);
  if (imgTime) imgTime->SetActive(false);
  speed = 1.0f;
  vida = 1;
}

void VarcoSubmarino::Direccion(int valor) {
  direccion = valor;
  eng::Random& azar = engine().random();
  // A valor of 1 starts it at x 15 to 20 and -1 at the mirrored side; OnFrame moves against that
  // sign, back toward the centre.
  const float x = azar.Range(static_cast<float>(valor) * 15.0f, static_cast<float>(valor) * 20.0f);
  const float y = object().position().y;
  const float z = azar.Range(5.0f, 24.0f);
  puntuacion = enemigos::PuntosPorProfundidad(z, true);
  posicion = {x, y, z};
  object().SetPosition(posicion);
}

void VarcoSubmarino::OnFrame() {
  if (EstadoEs(estados::PlayGame)) {
    object().Translate(glm::vec3(-1.0f, 0.0f, 0.0f) * (static_cast<float>(direccion) * speed * deltaTime()),
                       eng::Space::Self);
    const glm::vec3 p = object().position();
    // The two points differ only in x, so this length is |x|: at x = -26 it is 26 and the
    // submarine is out.
    if (glm::length(p - glm::vec3(0.0f, p.y, p.z)) > kDistanciaEscape && vida >= 1) {
      undido = true;
      vida = 0;
      RetardoDestruir();
    }
  }
  // Game over also goes through UndirVarco, whose own state check leaves out the reward.
  if (EstadoEs(estados::GameOver) && vida >= 1) {
    undido = true;
    vida = 0;
    UndirVarco();
  }
}

void VarcoSubmarino::OnContact(const eng::Contact& contact) {
  if (vida < 1) return;
  eng::Object& otro = *contact.other;
  if (otro.tag() == etiquetas::Bala) {
    --disparos;
    // The count starts at 10, so the tenth bullet sinks it; contact with the player does so at
    // once.
    if (disparos == 0) {
      enemigos::GolpeDeBala(object(), explosion, otro.position());
      undido = true;
      vida = 0;
      UndirVarco();
    }
  } else if (otro.tag() == etiquetas::Player) {
    undido = true;
    vida = 0;
    UndirVarco();
  }
}

void VarcoSubmarino::UndirVarco() {
  enemigos::Hundir(object());
  if (!EstadoEs(estados::GameOver)) {
    enemigos::SumarPuntos(puntuacion);
    if (texPuntos) texPuntos->SetActive(true);
    enemigos::SumarAlReloj(kTiempoPremio);
    enemigos::EscribirEtiqueta(texPuntos, object(), puntuacion);
    if (Reloj::instancia) Reloj::instancia->RelojParaEnemigoOn();
  }
  RetardoDestruir();
}

void VarcoSubmarino::Destruir() {
  object().Destroy();
}

eng::Routine VarcoSubmarino::RetardoDestruir() {
  // The waits add up to 2.0 + 2.8 + 0.2 = 5 seconds, and the radar lets go of the object before it
  // is destroyed.
  co_await eng::Wait(2.0);
  if (texPuntos) texPuntos->SetActive(false);
  if (imgTime) {
    imgTime->SetActive(true);
    const float z = object().position().z;
    imgTime->SetLocalScale({z, z, z});
  }
  co_await eng::Wait(2.8);
  enemigos::QuitarDelRadar(object());
  co_await eng::Wait(0.2);
  Destruir();
}
