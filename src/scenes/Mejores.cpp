#include "scenes/Mejores.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/ImageNames.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "flow/MejoresPartidas.h"
#include "scenes/Kit.h"
#include "scenes/titulo/Controles.h"
#include "screens/TablaMejores.h"

namespace mejores {

namespace {

namespace img = content::image_names;
using controles::Caja;
using controles::Etiqueta;

// Over the screens and the controls card, in the upper part of the screen: the lamps and the
// console's controls below it stay in reach (the card takes no touch but its close button's).
constexpr int kOrdenTarjeta = 31;
constexpr glm::vec2 kTarjetaPos{0.0f, 150.0f};
constexpr glm::vec2 kTarjetaTam{940.0f, 440.0f};
constexpr float kLetraTitulo = 38.0f;
constexpr float kLetraFila = 25.0f;
constexpr float kCabeceraY = 140.0f;  // from the card's centre
constexpr float kPrimeraFila = 108.0f;
constexpr float kAltoFila = 30.0f;
// Columns: place and score right-aligned to these edges, level and day centred on them.
constexpr float kColLugar = -300.0f;
constexpr float kColPuntos = -60.0f;
constexpr float kColNivel = 80.0f;
constexpr float kColFecha = 270.0f;
const glm::vec4 kFondo{0.4f, 0.42f, 0.46f, 1.0f};
constexpr float kLineaFila = 1.15f;  // a row's height, in lines of its words
constexpr float kTecho = 378.0f;     // the banner's strip, pixels from the screen's centre

// Where the rows' words grow (a small screen), the rows and the card grow with them, all of it by
// one measure; the card keeps its top under the banner's strip, with its X's touch area.
void Disponer(eng::Object& card, float minText) {
  const float s = std::max(1.0f, kLineaFila * minText / kAltoFila);
  const float alto = kTarjetaTam.y * s;
  const float toque = 0.5f * minText * eng::kMinTouchPoints / eng::kMinTextPoints;
  const float techo = std::min(kTarjetaPos.y + 0.5f * kTarjetaTam.y, kTecho - std::max(0.0f, toque - 46.0f));
  card.SetLocalPosition({kTarjetaPos.x, s > 1.0f ? techo - 0.5f * alto : kTarjetaPos.y, 0.0f});
  card.Get<eng::RectBox>()->size = {kTarjetaTam.x, alto};
  const float arriba = 0.5f * alto;
  for (eng::Object* o : card.children()) {
    const std::string& n = o->name();
    const glm::vec3 p = o->localPosition();
    float y = p.y;
    if (n == "TituloMejores") {
      y = arriba - 38.0f * s;
    } else if (n.rfind("Cabecera", 0) == 0) {
      y = arriba - (0.5f * kTarjetaTam.y - kCabeceraY) * s;
    } else if (n.rfind("MejorLugar", 0) == 0 || n.rfind("MejorPuntos", 0) == 0 || n.rfind("MejorNivel", 0) == 0 ||
               n.rfind("MejorFecha", 0) == 0) {
      const int lugar = std::stoi(n.substr(n.find_first_of("0123456789")));
      y = arriba - (0.5f * kTarjetaTam.y - kPrimeraFila + kAltoFila * static_cast<float>(lugar - 1)) * s;
      o->Get<eng::RectBox>()->size.y = kAltoFila * s;
    } else if (n == "MejoresVacia") {
      y = -10.0f * s;
    } else if (n == "btnCerrarMejores") {
      y = arriba - 46.0f;
    }
    o->SetLocalPosition({p.x, y, p.z});
  }
}

}  // namespace

TablaMejores& Tarjeta(eng::World& w) {
  eng::Object& lienzo = w.Create("CanvasMejores");
  lienzo.Add<eng::Canvas>().order = kOrdenTarjeta;
  lienzo.Add<eng::RectBox>(eng::kReferenceSize);
  auto& tabla = lienzo.Add<TablaMejores>();

  eng::Object& panel = Caja(w, lienzo, "TarjetaMejores", kTarjetaPos, kTarjetaTam);
  controles::Imagen(panel, kit::Sprite(img::kPanel), kFondo);
  Etiqueta(w, panel, "TituloMejores", {0.0f, 0.5f * kTarjetaTam.y - 38.0f}, {700.0f, 50.0f}, "BEST GAMES", kLetraTitulo,
           controles::kAmbar);
  const auto celda = [&](const std::string& nombre, float x, float y, float ancho, const char* texto,
                         eng::TextAlign align, glm::vec4 color) -> eng::UiText& {
    // A right-aligned cell ends at x; a centred one is centred on it.
    const float centro = align == eng::TextAlign::Right ? x - 0.5f * ancho : x;
    return Etiqueta(w, panel, nombre, {centro, y}, {ancho, kAltoFila}, texto, kLetraFila, color, align);
  };
  celda("CabeceraLugar", kColLugar, kCabeceraY, 90.0f, "", eng::TextAlign::Right, controles::kGris);
  celda("CabeceraPuntos", kColPuntos, kCabeceraY, 220.0f, "SCORE", eng::TextAlign::Right, controles::kGris);
  celda("CabeceraNivel", kColNivel, kCabeceraY, 140.0f, "LEVEL", eng::TextAlign::Center, controles::kGris);
  celda("CabeceraFecha", kColFecha, kCabeceraY, 220.0f, "DAY", eng::TextAlign::Center, controles::kGris);
  for (int i = 0; i < kLugares; ++i) {
    const float y = kPrimeraFila - kAltoFila * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    TablaMejores::Fila fila;
    fila.lugar = &celda("MejorLugar" + n, kColLugar, y, 90.0f, "", eng::TextAlign::Right, controles::kBlanco);
    fila.puntos = &celda("MejorPuntos" + n, kColPuntos, y, 220.0f, "", eng::TextAlign::Right, controles::kBlanco);
    fila.nivel = &celda("MejorNivel" + n, kColNivel, y, 140.0f, "", eng::TextAlign::Center, controles::kBlanco);
    fila.fecha = &celda("MejorFecha" + n, kColFecha, y, 220.0f, "", eng::TextAlign::Center, controles::kBlanco);
    tabla.filas.push_back(fila);
  }
  tabla.vacia =
      &Etiqueta(w, panel, "MejoresVacia", {0.0f, -10.0f}, {820.0f, 90.0f},
                "No game here yet: a game enters at its game over, with the points it kept.", 28.0f, controles::kGris);

  eng::Object& cerrar =
      Caja(w, panel, "btnCerrarMejores", {0.5f * kTarjetaTam.x - 56.0f, 0.5f * kTarjetaTam.y - 46.0f}, {76.0f, 76.0f});
  controles::Boton(cerrar, kit::Sprite(img::kButtonRound), controles::Llama(tabla, &TablaMejores::Cerrar));
  Etiqueta(w, cerrar, "TextoCerrarMejores", {0.0f, 0.0f}, {76.0f, 60.0f}, "X", 38.0f);

  eng::Ref<eng::Object> ref(&panel);
  lienzo.Add<eng::Arrange>().arrange = [ref](float minText) {
    if (eng::Object* card = ref.get()) Disponer(*card, minText);
  };

  tabla.tarjeta = &panel;
  return tabla;
}

eng::Object& Boton(eng::World& w, eng::Object& parent, const char* name, glm::vec2 at, TablaMejores& tabla) {
  eng::Object& boton = Caja(w, parent, name, at, {240.0f, 76.0f});
  controles::Boton(boton, kit::Sprite(img::kButtonRound), controles::Llama(tabla, &TablaMejores::Alternar));
  Etiqueta(w, boton, std::string(name) + "Texto", {0.0f, 0.0f}, {220.0f, 60.0f}, "BEST GAMES", 26.0f);
  return boton;
}

std::function<bool()> CerrarConAtras(TablaMejores& tabla) {
  eng::Ref<TablaMejores> ref(&tabla);
  return [ref] {
    if (!ref || !ref->abierta()) return false;
    ref->Cerrar();
    return true;
  };
}

}  // namespace mejores
