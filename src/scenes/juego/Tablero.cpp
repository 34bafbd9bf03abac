#include "scenes/juego/Tablero.h"

#include "content/ImageNames.h"
#include "content/MeshNames.h"
#include "engine/Ui.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "instruments/Tambor.h"
#include "scenes/Kit.h"
#include "words/Etiquetas.h"

namespace tablero {

namespace {

namespace img = content::image_names;
namespace mesh = content::mesh_names;

// The plate's tile, one drum wide: its window shows one face of the drum (a face is 0.31 tall).
constexpr float kAltoTeja = 0.56f;
constexpr float kZFrente = -0.55f;  // just in front of the drums' faces (-0.48)
constexpr float kZLetras = -0.57f;
constexpr float kUnidad = kPixeles * kEscala;  // reference pixels a counter unit spans
constexpr float kLetra = 0.12f;                // a name's line, counter units: kNombre
constexpr float kAltoMascara = 0.6f;           // beyond a drum's rim (0.5 from its axis)
const glm::vec4 kGrabado{0.8f, 0.82f, 0.86f, 1.0f};

constexpr float kDistanciaCamara = 10.0f;

// The plates' top and bottom edges, reference pixels from the screen's centre.
constexpr float kAltoPlacas = kFila + (img::kDrumWindowDrop + 0.5f) * kAltoTeja * kUnidad;
constexpr float kBajoPlacas = kFila + (img::kDrumWindowDrop - 0.5f) * kAltoTeja * kUnidad;
constexpr float kDerechaPlacas = kBalas.x + tambor::kPaso * kUnidad;  // the ammunition's two drums

eng::Object& Pieza(eng::World& world, eng::Object& padre, const char* nombre, glm::vec3 pos, glm::vec3 escala) {
  eng::Object& o = world.Create(nombre, &padre);
  o.SetLayer(capas::Cabina);
  o.SetLocalPosition(pos);
  o.SetLocalScale(escala);
  return o;
}

// The masks above and below a plate of `ancho` and `alto` whose middle is at `medio`, hiding the
// drums beyond its top and bottom edges.
void Mascaras(eng::World& world, eng::Object& padre, glm::vec3 medio, float ancho, float alto, float escala) {
  auto mascara = kit::Mascara();
  const float h = kAltoMascara * escala;
  for (const float y : {medio.y + 0.5f * (alto + h), medio.y - 0.5f * (alto + h)}) {
    eng::Object& m = Pieza(world, padre, "Mascara", {medio.x, y, kZFrente}, {ancho, h, 1.0f});
    m.Add<eng::MeshRenderer>(std::string(mesh::kQuad), mascara);
  }
}

// The tiles of a row of `tambores` windows at `centro`; with `mascaras`, masks of their own.
void Teja(eng::World& world, eng::Object& padre, glm::vec3 centro, float tambores, float escala, bool mascaras) {
  const float ancho = tambores * tambor::kPaso * escala;
  const float alto = kAltoTeja * escala;
  const float medio = centro.y + img::kDrumWindowDrop * alto;  // the window sits below the tile's middle
  eng::Object& frente = Pieza(world, padre, "Frente", {centro.x, medio, kZFrente}, {ancho, alto, 1.0f});
  auto placa = kit::Pintura(img::kDrumWindow);
  placa->tiling = {tambores, 1.0f};
  frente.Add<eng::MeshRenderer>(std::string(mesh::kQuad), placa);
  if (mascaras) Mascaras(world, padre, {centro.x, medio, 0.0f}, ancho, alto, escala);
}

}  // namespace

float Acerca(float minText) {
  return glm::clamp(minText / kNombreMax, 1.0f, kAcercaMax);
}

float BajoPlacas(float acerca) {
  return kAltoPlacas - (kAltoPlacas - kBajoPlacas) * acerca;
}

float DerechaPlacas(float acerca) {
  return kAcercaX + (kDerechaPlacas - kAcercaX) * acerca;
}

glm::vec3 En(glm::vec2 referencia) {
  return {referencia.x / kPixeles, referencia.y / kPixeles, 0.0f};
}

eng::Object& Crear(eng::World& world) {
  eng::Object& tablero = world.Create("Tablero");
  tablero.SetLayer(capas::Cabina);
  tablero.SetPosition(kLugar);
  eng::Object& ojo = world.Create("CamaraTablero", &tablero);
  ojo.SetLocalPosition({0.0f, 0.0f, -kDistanciaCamara});
  auto& camara = ojo.Add<eng::Camera>();
  camara.main = false;
  camara.overlay = true;
  camara.orthoHeight = eng::kReferenceSize.y / kPixeles;
  camara.nearPlane = 1.0f;
  camara.farPlane = 2.0f * kDistanciaCamara;
  camara.layers = 1u << capas::Cabina;
  // Closer on a small screen: the point of the plates' top edge at kAcercaX stays where it is.
  eng::Ref<eng::Camera> ref(&camara);
  tablero.Add<eng::Arrange>().arrange = [ref](float minText) {
    if (!ref) return;
    const float acerca = Acerca(minText);
    const glm::vec3 centro = En({kAcercaX, kAltoPlacas}) * (1.0f - 1.0f / acerca);
    ref->orthoHeight = eng::kReferenceSize.y / kPixeles / acerca;
    ref->object().SetLocalPosition(acerca > 1.0f ? glm::vec3(centro.x, centro.y, -kDistanciaCamara)
                                                 : glm::vec3(0.0f, 0.0f, -kDistanciaCamara));
  };
  // The counters' plates stand in one row: two masks across the screen hide what their drums would
  // show beyond it, in counter units scaled as the counters are.
  eng::Object& fila = Pieza(world, tablero, "Fila", En({0.0f, kFila}), glm::vec3(kEscala));
  const float ancho = eng::kReferenceSize.x / kPixeles / kEscala;
  Mascaras(world, fila, {0.0f, img::kDrumWindowDrop * kAltoTeja, 0.0f}, ancho, kAltoTeja, 1.0f);
  return tablero;
}

eng::Object& Frente(eng::World& world, eng::Object& padre, const std::string& nombre, int tambores, float corrido,
                    const std::string& corto) {
  eng::Object& caja = Pieza(world, padre, "Caja", glm::vec3(0.0f), glm::vec3(1.0f));
  Teja(world, caja, glm::vec3(0.0f), static_cast<float>(tambores), 1.0f, false);
  // The name, engraved on the plate above the windows.
  const float windowTop = 0.5f * img::kDrumWindowHeight * kAltoTeja;
  const float plateTop = (img::kDrumWindowDrop + 0.5f) * kAltoTeja;
  eng::Object& letras =
      Pieza(world, caja, "Rotulo", {corrido, 0.5f * (windowTop + plateTop), kZLetras}, glm::vec3(1.0f));
  auto& texto = letras.Add<eng::Text3D>();
  texto.text = nombre;
  texto.size = kLetra;
  texto.color = kGrabado;
  // As tall as a player reads: taller letters, as far as the strip holds, and the rest by the
  // dashboard drawn larger.
  eng::Ref<eng::Text3D> ref(&texto);
  letras.Add<eng::Arrange>().arrange = [ref, nombre, corto](float minText) {
    if (!ref) return;
    const float alto = glm::clamp(minText / Acerca(minText), kNombre, kNombreMax);
    ref->size = alto > kNombre ? alto / kUnidad : kLetra;
    ref->text = alto > kNombreLargo && !corto.empty() ? corto : nombre;
  };
  return caja;
}

void Ventana(eng::World& world, eng::Object& padre, glm::vec3 centro, float escala) {
  Teja(world, padre, centro, 1.0f, escala, true);
}

}  // namespace tablero
