/*
 * Builds the hidden quit question as a chain of objects: a canvas, a veil as large as the
 * reference screen, a panel on the veil, and two buttons on the panel. The SalidaAtras component
 * sits on the canvas object, and the buttons call its Salir and Quedarse. The builder switches the
 * veil's object off and hands it to the component, so showing or hiding that one object brings the
 * whole question with it.
 */
#include "scenes/Salida.h"

#include <glm/glm.hpp>

#include "content/ImageNames.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "scenes/Kit.h"
#include "scenes/titulo/Controles.h"
#include "screens/SalidaAtras.h"

namespace salida {

namespace {

namespace img = content::image_names;
using controles::Caja;
using controles::Etiqueta;

// Over everything the scene shows, the controls card included.
constexpr int kOrdenPregunta = 40;
constexpr glm::vec2 kPanel{820.0f, 340.0f};
constexpr float kLetraPregunta = 40.0f;
constexpr float kLetraNota = 28.0f;
constexpr float kLetraBoton = 34.0f;
constexpr glm::vec2 kBoton{260.0f, 90.0f};
// Half the distance between the two buttons' centres: with 260 wide buttons it leaves 80 between
// them, and their outer edges at 300 stay inside the panel's half width of 410.
constexpr float kBotonX = 170.0f;
constexpr float kBotonY = -95.0f;
const glm::vec4 kVelo{0.0f, 0.0f, 0.0f, 0.45f};
const glm::vec4 kFondo{0.5f, 0.5f, 0.54f, 1.0f};

}  // namespace

SalidaAtras& Pregunta(eng::World& w) {
  eng::Object& lienzo = w.Create("CanvasSalida");
  lienzo.Add<eng::Canvas>().order = kOrdenPregunta;
  lienzo.Add<eng::RectBox>(eng::kReferenceSize);
  auto& salida = lienzo.Add<SalidaAtras>();

  // A veil over the whole screen takes every touch but the two answers'.
  eng::Object& pregunta = Caja(w, lienzo, "PreguntaSalida", {0.0f, 0.0f}, eng::kReferenceSize);
  controles::Imagen(pregunta, kit::Sprite(img::kWhite), kVelo, true);
  eng::Object& panel = Caja(w, pregunta, "PanelSalida", {0.0f, 0.0f}, kPanel);
  controles::Imagen(panel, kit::Sprite(img::kPanel), kFondo, true);
  Etiqueta(w, panel, "TextoSalida", {0.0f, 95.0f}, {760.0f, 60.0f}, "QUIT ARTILLERO?", kLetraPregunta,
           controles::kAmbar);
  Etiqueta(w, panel, "NotaSalida", {0.0f, 35.0f}, {760.0f, 44.0f}, "Your settings, progress and best games are kept.",
           kLetraNota);
  eng::Object& salir = Caja(w, panel, "btnSalirDelJuego", {-kBotonX, kBotonY}, kBoton);
  controles::Boton(salir, kit::Sprite(img::kButtonRound), controles::Llama(salida, &SalidaAtras::Salir));
  Etiqueta(w, salir, "RotuloSalirDelJuego", {0.0f, 0.0f}, kBoton, "QUIT", kLetraBoton);
  eng::Object& seguir = Caja(w, panel, "btnSeguirJugando", {kBotonX, kBotonY}, kBoton);
  controles::Boton(seguir, kit::Sprite(img::kButtonRound), controles::Llama(salida, &SalidaAtras::Quedarse));
  Etiqueta(w, seguir, "RotuloSeguirJugando", {0.0f, 0.0f}, kBoton, "STAY", kLetraBoton);
  // Only the veil's object goes inactive; the canvas object stays active, and with it the
  // component that has to answer the back button while nothing is shown.
  pregunta.SetActive(false);

  salida.pregunta = &pregunta;
  return salida;
}

}  // namespace salida
