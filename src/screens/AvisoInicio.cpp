/*
 * Works out what a start press led to by comparing the advertising setting before and after it.
 * Antes must run before the press's own handler, since Despues judges by what it saved; OnFrame
 * then blinks the line until hasta_ passes.
 */
#include "screens/AvisoInicio.h"

#include <cmath>

#include "engine/Engine.h"
#include "words/Claves.h"

namespace {

constexpr const char* kOtraVez = "PRESS AGAIN TO START";
constexpr const char* kGirar = "TURN THE SELECTOR TO THIS ONE FIRST";
constexpr float kParpadeo = 0.8f;  // seconds a blink

}  // namespace

void AvisoInicio::OnReady() {
  if (texto) texto->enabled = false;
}

void AvisoInicio::Antes() {
  publicidad_ = engine().settings().GetInt(claves::Publicidad);
  armada_ = !lampara || lampara->sprite == encendida;
}

void AvisoInicio::Despues() {
  if (!texto) return;
  // The press only asked for an advertisement (0 to 1), or found the lamp unlit and started nothing.
  const bool pidio = publicidad_ == 0 && engine().settings().GetInt(claves::Publicidad) == 1;
  if (!pidio && armada_) {
    texto->enabled = false;
    return;
  }
  texto->text = armada_ ? kOtraVez : kGirar;
  texto->enabled = true;
  hasta_ = engine().clock().sinceStart() + duracion;
}

void AvisoInicio::OnFrame() {
  if (!texto || !texto->enabled) return;
  const double ahora = engine().clock().sinceStart();
  if (ahora >= hasta_) {
    texto->enabled = false;
    return;
  }
  // The time left sets the phase: with 2.0 s to go the remainder is 0.4, half a blink, and alpha
  // is at its lowest, 0.6.
  const float t = static_cast<float>(std::fmod(hasta_ - ahora, kParpadeo)) / kParpadeo;
  texto->color.w = 0.8f + 0.2f * std::cos(t * 6.2831853f);
}
