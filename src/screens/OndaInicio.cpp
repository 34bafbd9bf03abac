/*
 * Runs the title scene. OnReady starts the alert and a routine that copies the intro torpedo in
 * after a wait; when that torpedo blows up it calls CambioEscena through instancia, which swaps
 * the alert for the console. From then on the handlers turn the dial, load the game scene or quit.
 */
#include "screens/OndaInicio.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "screens/SalidaAtras.h"
#include "screens/Selectores.h"
#include "words/Claves.h"

OndaInicio* OndaInicio::instancia = nullptr;

namespace {
constexpr float kEsperaTorpedo = 3.0f;
constexpr const char* kEscenaJuego = "juego";
}  // namespace

void OndaInicio::OnReady() {
  // BtnExit is stored as 1 by CargarEscena, so the button appears once a game has been launched
  // from the dial.
  if (engine().settings().GetInt(claves::BtnExit) == 1 && btnExit) btnExit->SetActive(true);
  instancia = this;
  if (alerta) alerta->SetFlag("luzAlerta", true);
  // The back button leaves the application from here on (the scene asks first where it built a
  // question for it).
  if (!world().FindComponent<SalidaAtras>()) object().Add<SalidaAtras>();
  Torpedo();
}

void OndaInicio::OnRemove() {
  // Clears the pointer only if it is still this one, so a newer controller that has already
  // registered keeps its place.
  if (instancia == this) instancia = nullptr;
}

eng::Routine OndaInicio::Torpedo() {
  co_await eng::Wait(kEsperaTorpedo);
  if (torpedo) world().Copy(*torpedo, object().position(), object().rotation());
}

void OndaInicio::SelecMenu() {
  eng::Object* dial = btnAjustes.get();
  if (!dial) return;
  const float z = selector::AnguloZ(*dial);
  // Exact comparison works because GirarZ sets these same constants; at any other angle the dial
  // stays put, though the click still sounds.
  if (z == selector::k128) {
    selector::GirarZ(*dial, selector::k48);
  } else if (z == selector::k48) {
    selector::GirarZ(*dial, selector::k128);
  }
  if (engine().settings().GetInt(claves::SaveFx) == 0) {
    if (auto* click = dial->Get<eng::AudioSource>()) click->Play();
  }
}

void OndaInicio::CargarEscena() {
  // Launches only with the dial at 128; at 48 the press does nothing.
  if (!btnAjustes || selector::AnguloZ(*btnAjustes) != selector::k128) return;
  engine().settings().SetInt(claves::BtnExit, 1);
  engine().LoadScene(kEscenaJuego);
}

void OndaInicio::ExitEscena() {
  engine().LoadScene(kEscenaJuego);
}

void OndaInicio::CerrarAplicacion() {
  engine().Quit();
}

void OndaInicio::AudioRadar() {
  if (engine().settings().GetInt(claves::SaveFx) != 0) return;
  if (auto* radar = object().Get<eng::AudioSource>()) radar->Play();
}

void OndaInicio::CambioEscena() {
  if (alerta) alerta->SetFlag("luzAlerta", false);
  if (consola) consola->SetFlag("tableroOn", true);
  if (texto) texto->SetActive(false);
}
