/*
 * Redraws the console line each frame from the dial's angle and from a refusal still running.
 * Lanzado starts the refusal by setting negadoHasta_, and OnFrame shows it until the time is up or
 * the dial is armed.
 */
#include "screens/AvisoLanzar.h"

#include <cmath>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "screens/Selectores.h"
#include "words/Claves.h"

namespace {

constexpr const char* kTurnar = "TURN THE DIAL TO ARMED, THEN PRESS LAUNCH";
constexpr const char* kTurnarOJugar = "PRESS PLAY, OR TURN THE DIAL TO ARMED AND PRESS LAUNCH";
constexpr const char* kArmado = "ARMED: PRESS LAUNCH";
constexpr const char* kNegado = "THE DIAL READS SAFE: TURN IT TO ARMED FIRST";
const glm::vec4 kClaro{1.0f, 0.95f, 0.75f, 1.0f};
const glm::vec4 kRojo{1.0f, 0.45f, 0.35f, 1.0f};
constexpr float kParpadeo = 0.5f;  // seconds a blink of the refusal

}  // namespace

bool AvisoLanzar::negado() const {
  return engine().clock().sinceStart() < negadoHasta_;
}

void AvisoLanzar::Lanzado() {
  if (!dial || selector::AnguloZ(*dial) == selector::k128) return;
  negadoHasta_ = engine().clock().sinceStart() + duracion;
  if (engine().settings().GetInt(claves::SaveFx) == 0 && texto) {
    if (auto* golpe = texto->object().Get<eng::AudioSource>()) golpe->Play();
  }
  OnFrame();
}

void AvisoLanzar::OnFrame() {
  if (!texto || !dial) return;
  const bool armado = selector::AnguloZ(*dial) == selector::k128;
  if (!armado && negado()) {
    texto->text = kNegado;
    const float t = static_cast<float>(std::fmod(negadoHasta_ - engine().clock().sinceStart(), kParpadeo));
    texto->color = kRojo;
    // With 2.9 s left the remainder is 0.4 and the line is dimmed; with 2.7 s it is 0.2 and full.
    texto->color.w = t < 0.5f * kParpadeo ? 1.0f : 0.75f;
    return;
  }
  // Arming ends the refusal early, so turning back to SAFE within the three seconds brings the
  // plain request, not the red line.
  if (armado) negadoHasta_ = -1.0;
  texto->color = kClaro;
  if (armado) {
    texto->text = kArmado;
  } else {
    texto->text = btnExit && btnExit->activeSelf() ? kTurnarOJugar : kTurnar;
  }
}
