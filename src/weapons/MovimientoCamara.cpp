#include "weapons/MovimientoCamara.h"

#include <algorithm>
#include <string>

#include "enemies/BombaAvion.h"
#include "enemies/Comun.h"
#include "enemies/TorpedoEnemigo.h"
#include "enemies/VarcoSubmarino.h"
#include "enemies/Varcos.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "screens/CanvasGame.h"
#include "weapons/Comun.h"

MovimientoCamara* MovimientoCamara::instancia = nullptr;

namespace {

constexpr float kAlcanceMira = 50.0f;     // target ray
constexpr float kAlcanceToque = 1000.0f;  // touch ray
constexpr float kBajadaMira = 0.05f;      // the target ray starts this far below the view
// Height of the line for dir.y = 1, which is 364.5; the top of 260 is reached at a dir.y of about
// 0.71.
constexpr float kLineaPorUnidad = 243.0f * 1.5f;
constexpr float kLineaTope = 260.0f;
constexpr float kZonaMuerta = 0.03f;
constexpr float kGiroInclinacion = 90.0f;  // tilt yaw per unit of sideways acceleration

// The rotation as a unit quaternion with w >= 0, so the sign of its parts means what it says.
glm::quat Unitario(glm::quat q) {
  q = glm::normalize(q);
  // q and -q are the same rotation, so the flip changes the signs and not the direction.
  return q.w < 0.0f ? -q : q;
}

glm::quat Guinada(float grados) {
  return eng::EulerToQuat({0.0f, grados, 0.0f});
}

}  // namespace

void MovimientoCamara::OnReady() {
  instancia = this;
  control = engine().settings().GetInt(claves::SaveControl);
  dir = glm::vec3(0.0f);
  initAxis = engine().input().accelerometer();
  ResetGiro();
}

void MovimientoCamara::OnRemove() {
  // Another instance may have taken the pointer since, and it must not lose it here.
  if (instancia == this) instancia = nullptr;
}

void MovimientoCamara::OnFrame() {
  if (!armas::EnJuego()) return;
  Rallo();
  RalloToque();
  if (control == 0) {
    Joistick();
  } else {
    Giroscopio();
  }

  if (linea) {
    const float y = linea->anchoredPosition().y;
    // Tilt can take dir.y below zero, and either control can pass the top: a dir.y of 1 asks for
    // 364.5 and is held at 260.
    if (y < 0.0f) {
      linea->SetAnchoredPosition({0.0f, 0.0f});
    } else if (y > kLineaTope) {
      linea->SetAnchoredPosition({0.0f, kLineaTope});
    }
  }

  if (arma) {
    const glm::quat gun = Unitario(arma->rotation());
    if (gun.x > 0.0f) {  // below the horizontal
      const glm::quat q = Unitario(object().rotation());
      arma->SetLocalEuler({0.0f, q.x, q.z});
    }
  }
}

void MovimientoCamara::SelecControl(int valor) {
  control = valor;
  // Drops the steering left by the other control and takes the present tilt as neutral.
  dir = glm::vec3(0.0f);
  initAxis = engine().input().accelerometer();
}

void MovimientoCamara::ImpactoTorpedoOn() {
  Retardo();
}

// The animator runs for 0.24 s, with the impact flag set for the first half. It is fetched again
// after each wait because it may be gone by then.
eng::Routine MovimientoCamara::Retardo() {
  eng::Animator* anim = object().Get<eng::Animator>();
  if (anim) {
    anim->enabled = true;
    anim->SetFlag("startGame", false);
    anim->SetFlag("impacto", true);
  }
  co_await eng::Wait(0.12);
  if ((anim = object().Get<eng::Animator>())) anim->SetFlag("impacto", false);
  co_await eng::Wait(0.12);
  if ((anim = object().Get<eng::Animator>())) {
    anim->SetFlag("startGame", false);
    anim->enabled = false;
  }
}

void MovimientoCamara::Rallo() {
  const eng::Object& o = object();
  const glm::vec3 origen = o.position() - glm::vec3(0.0f, kBajadaMira, 0.0f);
  const auto h = world().physics().Raycast(origen, o.forward(), kAlcanceMira, armas::kMascaraJuego);
  hit = h.value_or(eng::RayHit{});
  if (!h || !armas::EsBarco(hit.object->tag())) return;
  eng::Object& blanco = *hit.object;
  if (!CanvasGame::instancia) return;
  if (Varcos* v = blanco.Get<Varcos>())
    CanvasGame::instancia->TargetDistancia(blanco.position(), v->speed, blanco.name());
  if (VarcoSubmarino* s = blanco.Get<VarcoSubmarino>()) {
    CanvasGame::instancia->TargetDistancia(blanco.position(), s->speed, blanco.name());
  }
}

void MovimientoCamara::RalloToque() {
  const eng::Input& input = engine().input();
  const eng::Camera* camara = world().mainCamera();
  if (!camara) return;
  // A reward may destroy objects; the touches themselves stay put for the frame.
  const std::vector<eng::Touch> toques = input.touches();
  for (const eng::Touch& t : toques) {
    glm::vec3 origen, direccion;
    camara->ScreenRay(t.position, input.screenSize(), origen, direccion);
    if (t.phase != eng::TouchPhase::Began && t.phase != eng::TouchPhase::Moved) continue;
    const auto h = world().physics().Raycast(origen, direccion, kAlcanceToque, armas::kMascaraJuego);
    hit1 = h.value_or(eng::RayHit{});
    if (!h || hit1.object->tag() != etiquetas::enemigo) continue;
    eng::Object& tocado = *hit1.object;
    // A reward follows a bomb or torpedo this touch destroyed. One destroyed before (it slides on
    // for its last 3 s, still in reach) and anything else of the tag pay nothing and write nothing:
    // a finger moving over a wreck, or a second finger on it in the same frame, earns no more.
    bool destruido = false;
    if (BombaAvion* b = tocado.Get<BombaAvion>()) {
      const int tipo = b->imgTipo;
      if (b->Destruir()) {
        valor = tipo;
        destruido = true;
      }
    }
    if (TorpedoEnemigo* te = tocado.Get<TorpedoEnemigo>()) {
      const int tipo = te->imgTipo;
      if (te->Destruir()) {
        valor = tipo;
        destruido = true;
      }
    }
    if (!destruido) continue;
    Print(std::to_string(valor));
    enemigos::DarRecompensa(valor);
  }
}

void MovimientoCamara::Apuntar(float yaw) {
  const float dt = deltaTime();
  // The share of the remaining turn made this frame: with smooth at 2, a 0.02 s frame covers 0.04
  // of it. The cap keeps a frame longer than 0.5 s from overshooting.
  const float paso = std::min(1.0f, dt * smooth);
  const glm::quat q = Unitario(object().rotation());
  if (arma) arma->SetLocalEuler({-armaAngle * dir.y, q.y, q.z});
  if (linea) linea->SetAnchoredPosition({0.0f, dir.y * kLineaPorUnidad});
  object().SetRotation(glm::slerp(object().rotation(), Guinada(yaw), paso));
  // Comes after SetRotation so that the line shows this frame's yaw.
  if (lineaRadar) lineaRadar->object().SetLocalEuler({0.0f, 0.0f, -object().localEuler().y});
}

void MovimientoCamara::Joistick() {
  if (!joistick) return;
  eng::Object& pomo = joistick->object();
  const glm::vec3 p = pomo.localPosition();
  float x = p.x, y = p.y;
  if (x >= 1.0f) x = 1.0f;
  if (x <= -1.0f) x = -1.0f;
  if (y >= 1.0f) y = 1.0f;
  if (y < 0.0f) y = 0.0f;  // the knob never steers the gun below the horizontal
  // Both axes must lie inside the dead zone: a knob at (0.02, 0.01) reads as centred, while (0.02,
  // 0.5) keeps its small x.
  if (x > -kZonaMuerta && x < kZonaMuerta && y > -kZonaMuerta && y < kZonaMuerta) x = y = 0.0f;
  pomo.SetLocalPosition({x, y, 0.0f});
  dir = glm::mix(dir, glm::vec3(x, y, 0.0f), std::min(1.0f, deltaTime() * smooth));
  // Half the knob's travel, x = 0.5, asks for a yaw of 30 degrees.
  Apuntar(x * tiltAngle);
}

void MovimientoCamara::Giroscopio() {
  const glm::vec3 a = engine().input().accelerometer();
  // The tilt held when initAxis was last read counts as zero here.
  dir = glm::mix(dir, a - initAxis, std::min(1.0f, deltaTime() * smooth));
  // The yaw follows the raw sideways reading: no calibration, no smoothing of the reading.
  Apuntar(a.x * kGiroInclinacion);
}

void MovimientoCamara::ResetGiro() {
  if (control != 1) return;
  dir = glm::vec3(0.0f);
  initAxis = engine().input().accelerometer();
}
