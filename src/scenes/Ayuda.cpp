#include "scenes/Ayuda.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/ImageNames.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "scenes/Kit.h"
#include "scenes/titulo/Controles.h"
#include "screens/TarjetaControles.h"

namespace ayuda {

namespace {

namespace img = content::image_names;
using controles::Caja;
using controles::Etiqueta;

// Over every screen and menu of either scene, under the banner's strip at the top; the lower part
// of the screen (where the start lamps and the console's controls are) stays clear.
constexpr int kOrdenTarjeta = 30;
constexpr glm::vec2 kTarjetaPos{0.0f, 102.0f};
constexpr glm::vec2 kTarjetaTam{1720.0f, 540.0f};
constexpr float kLetraCelda = 23.0f;
constexpr float kLetraCabecera = 24.0f;
constexpr float kPrimeraFila = 170.0f;  // from the card's centre
constexpr float kAltoFila = 62.0f;
constexpr std::array<float, 5> kColumnas{-700.0f, -380.0f, -60.0f, 260.0f, 580.0f};  // left edges
constexpr std::array<float, 5> kAnchos{300.0f, 300.0f, 300.0f, 300.0f, 300.0f};
const glm::vec4 kFondo{0.42f, 0.44f, 0.48f, 1.0f};

constexpr std::array<const char*, 5> kCabecera{"", "TOUCH", "MOUSE", "KEYBOARD", "GAMEPAD"};
constexpr std::array<std::array<const char*, 5>, 5> kFilas{{
    {"AIM", "drag the joystick knob", "drag the joystick knob",
     "arrows or WASD: a tap nudges, a hold sweeps; it stays; C centres", "left stick"},
    {"FIRE (hold); it reloads while let go", "hold the red button", "hold the red button", "hold Space",
     "A, RB or right trigger"},
    {"TORPEDO", "the blue button", "the blue button", "T or Enter", "X, LB or left trigger"},
    {"BOMBS, ENEMY TORPEDOES: each one hit gives 10 s or 75 bullets", "tap them", "click them",
     "click them with the mouse", "D-pad moves a pointer, Y taps"},
    {"SETTINGS, PAUSE", "the dial at the top right", "click the dial", "Esc", "Start"},
}};
constexpr std::array<const char*, 2> kPie{
    "Tilt mode (in the settings): tilt the phone, or move the mouse or the right stick.    F11: fullscreen.    "
    "F9: keep this game as a recording.",
    "The AIMED SHIP read-out: its distance in miles (Mi) and its speed in knots (Nu)."};
constexpr float kPrimerPie = -186.0f;  // from the card's centre
constexpr float kAltoPie = 36.0f;

// Where the cells' words grow past kLetraCelda (a small screen) the card takes the screen under
// the banner's strip, and each row as many lines as its longest cell needs there; it reaches the
// bottom, so that nothing shows half under it.
constexpr float kAnchoCompacto = 1880.0f;
constexpr float kTechoCompacto = 360.0f;  // its top edge, pixels from the screen's centre: its X clear of the strip
constexpr std::array<float, 5> kColumnasCompactas{-920.0f, -590.0f, -260.0f, 70.0f, 530.0f};  // left edges
constexpr std::array<float, 5> kAnchosCompactos{330.0f, 330.0f, 330.0f, 460.0f, 380.0f};
constexpr std::array<float, 6> kLineasCompactas{1.0f, 3.0f, 3.0f, 2.0f, 4.0f, 2.0f};  // header, then each row
constexpr std::array<float, 2> kLineasPie{2.0f, 1.0f};
constexpr float kEntreFilas = 0.35f;       // lines between two rows
constexpr float kBordeCompacto = 0.8f;     // lines above the title and under the last footer
constexpr float kSueloCompacto = -535.0f;  // its bottom edge

// The cells of the table (a header, then a row a control) and the footer's lines.
void Celdas(eng::World& w, eng::Object& panel) {
  const auto celda = [&](size_t fila, size_t col, const char* texto, float letra, glm::vec4 color) {
    const float y = kPrimeraFila - kAltoFila * static_cast<float>(fila);
    const glm::vec2 at{kColumnas[col] + 0.5f * kAnchos[col], y};
    Etiqueta(w, panel, "Celda" + std::to_string(fila) + std::to_string(col), at, {kAnchos[col] - 16.0f, kAltoFila},
             texto, letra, color, eng::TextAlign::Left);
  };
  for (size_t c = 0; c < kCabecera.size(); ++c) celda(0, c, kCabecera[c], kLetraCabecera, controles::kAmbar);
  for (size_t f = 0; f < kFilas.size(); ++f) {
    for (size_t c = 0; c < kFilas[f].size(); ++c)
      celda(f + 1, c, kFilas[f][c], kLetraCelda, c == 0 ? controles::kAmbar : controles::kBlanco);
  }
  for (size_t i = 0; i < kPie.size(); ++i) {
    Etiqueta(w, panel, "PieControles" + std::to_string(i), {0.0f, kPrimerPie - kAltoPie * static_cast<float>(i)},
             {kTarjetaTam.x - 80.0f, kAltoPie}, kPie[i], kLetraCelda, controles::kGris);
  }
}

// The arrangement for the size a player reads the cells at: as built, or the compact one.
void Disponer(eng::Object& card, float minText) {
  const auto place = [&card](const std::string& name, glm::vec2 at, glm::vec2 size) {
    if (eng::Object* o = card.FindChild(name)) {
      o->SetLocalPosition({at.x, at.y, 0.0f});
      o->Get<eng::RectBox>()->size = size;
    }
  };
  const bool compacto = minText > kLetraCelda;
  const float linea = std::max(kLetraCelda, minText);
  glm::vec2 tam = kTarjetaTam;
  glm::vec2 centro = kTarjetaPos;
  std::array<float, 6> filas{};  // each row's middle, from the card's centre
  std::array<float, 2> pie{};
  if (!compacto) {
    for (size_t f = 0; f < filas.size(); ++f) filas[f] = kPrimeraFila - kAltoFila * static_cast<float>(f);
    for (size_t i = 0; i < pie.size(); ++i) pie[i] = kPrimerPie - kAltoPie * static_cast<float>(i);
  } else {
    // Top down from the card's top edge, in lines.
    float y = -kBordeCompacto * linea - 56.0f - kEntreFilas * linea;  // under the title
    for (size_t f = 0; f < filas.size(); ++f) {
      const float alto = kLineasCompactas[f] * linea;
      filas[f] = y - 0.5f * alto;
      y -= alto + kEntreFilas * linea;
    }
    for (size_t i = 0; i < pie.size(); ++i) {
      const float alto = kLineasPie[i] * linea;
      pie[i] = y - 0.5f * alto;
      y -= alto;
    }
    tam = {kAnchoCompacto, std::max(-y + kBordeCompacto * linea, kTechoCompacto - kSueloCompacto)};
    centro = {0.0f, kTechoCompacto - 0.5f * tam.y};
    for (float& f : filas) f += 0.5f * tam.y;
    for (float& p : pie) p += 0.5f * tam.y;
  }
  card.SetLocalPosition({centro.x, centro.y, 0.0f});
  card.Get<eng::RectBox>()->size = tam;
  const auto& columnas = compacto ? kColumnasCompactas : kColumnas;
  const auto& anchos = compacto ? kAnchosCompactos : kAnchos;
  for (size_t f = 0; f < filas.size(); ++f) {
    const float alto = compacto ? kLineasCompactas[f] * linea : kAltoFila;
    for (size_t c = 0; c < columnas.size(); ++c) {
      place("Celda" + std::to_string(f) + std::to_string(c), {columnas[c] + 0.5f * anchos[c], filas[f]},
            {anchos[c] - 16.0f, alto});
    }
  }
  for (size_t i = 0; i < pie.size(); ++i) {
    const float alto = compacto ? kLineasPie[i] * linea : kAltoPie;
    place("PieControles" + std::to_string(i), {0.0f, pie[i]}, {tam.x - 80.0f, alto});
  }
  place("TituloControles", {0.0f, 0.5f * tam.y - 42.0f}, {900.0f, 56.0f});
  place("btnCerrarControles", {0.5f * tam.x - 60.0f, 0.5f * tam.y - 50.0f}, {80.0f, 80.0f});
}

}  // namespace

TarjetaControles& Tarjeta(eng::World& w, bool porPrimeraVez) {
  eng::Object& lienzo = w.Create("CanvasControles");
  lienzo.Add<eng::Canvas>().order = kOrdenTarjeta;
  lienzo.Add<eng::RectBox>(eng::kReferenceSize);
  auto& tarjeta = lienzo.Add<TarjetaControles>();
  tarjeta.porPrimeraVez = porPrimeraVez;

  // The card takes no touch but its close button's: what lies under it can still be pressed.
  eng::Object& panel = Caja(w, lienzo, "TarjetaControles", kTarjetaPos, kTarjetaTam);
  controles::Imagen(panel, kit::Sprite(img::kPanel), kFondo);
  Etiqueta(w, panel, "TituloControles", {0.0f, 0.5f * kTarjetaTam.y - 42.0f}, {900.0f, 56.0f}, "CONTROLS", 40.0f,
           controles::kAmbar);
  Celdas(w, panel);

  eng::Object& cerrar = Caja(w, panel, "btnCerrarControles",
                             {0.5f * kTarjetaTam.x - 60.0f, 0.5f * kTarjetaTam.y - 50.0f}, {80.0f, 80.0f});
  controles::Boton(cerrar, kit::Sprite(img::kButtonRound), controles::Llama(tarjeta, &TarjetaControles::Cerrar));
  Etiqueta(w, cerrar, "TextoCerrarControles", {0.0f, 0.0f}, {80.0f, 60.0f}, "X", 40.0f);

  eng::Ref<eng::Object> ref(&panel);
  lienzo.Add<eng::Arrange>().arrange = [ref](float minText) {
    if (eng::Object* card = ref.get()) Disponer(*card, minText);
  };

  tarjeta.tarjeta = &panel;
  return tarjeta;
}

std::function<bool()> CerrarConAtras(TarjetaControles& tarjeta) {
  eng::Ref<TarjetaControles> ref(&tarjeta);
  return [ref] {
    if (!ref || !ref->tarjeta || !ref->tarjeta->activeSelf()) return false;
    ref->Cerrar();
    return true;
  };
}

eng::Object& Boton(eng::World& w, eng::Object& parent, const char* name, glm::vec2 at, TarjetaControles& tarjeta) {
  eng::Object& boton = Caja(w, parent, name, at, {240.0f, 76.0f});
  controles::Boton(boton, kit::Sprite(img::kButtonRound), controles::Llama(tarjeta, &TarjetaControles::Alternar));
  Etiqueta(w, boton, std::string(name) + "Texto", {0.0f, 0.0f}, {220.0f, 60.0f}, "CONTROLS", 28.0f);
  return boton;
}

}  // namespace ayuda
