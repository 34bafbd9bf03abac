// Enemy templates and the edge markers: surface ships of both classes, submarines, aircraft with
// their bullet holes, bombs and the enemy torpedoes the bombs become. The spawner copies the
// templates of the three lists.
#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "content/ImageNames.h"
#include "content/MeshNames.h"
#include "content/SoundNames.h"
#include "enemies/Aviones.h"
#include "enemies/BombaAvion.h"
#include "enemies/TorpedoEnemigo.h"
#include "enemies/VarcoSubmarino.h"
#include "enemies/Varcos.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "flow/ManagerVarcos.h"
#include "instruments/PuntosTex.h"
#include "radar/PuntoEnRadar.h"
#include "scenes/Kit.h"
#include "scenes/juego/Juego.h"
#include "words/Etiquetas.h"

namespace {

namespace img = content::image_names;
namespace mesh = content::mesh_names;
namespace snd = content::sound_names;

// ---- tuning ----
// Edge markers: ships start 15 to 20 units out (3.5 units long at most) and aircraft 10 to 14, so
// markers whose inner faces stand 24 units out let every enemy cross the view before it turns.
constexpr float kTopeX = 25.0f;
constexpr glm::vec3 kTopeTam{2.0f, 40.0f, 60.0f};
constexpr float kTopeZ = 15.0f;

// Ships: models are 10 (class A) and 14 (class B) units long; scaled to 3 and 3.5.
constexpr float kEscalaBarcoA = 0.3f;
constexpr float kEscalaBarcoB = 0.25f;
constexpr glm::vec3 kCajaBarcoA{3.0f, 0.9f, 0.45f};
constexpr glm::vec3 kCajaBarcoB{3.5f, 1.0f, 0.6f};
constexpr float kAlturaBarco = 0.0f;       // waterline on the sea
constexpr float kArrastreHundido = 15.0f;  // a sinking ship goes down at about 0.65 units a second
constexpr float kEtiquetaAltura = 1.4f;    // points label above the hull
constexpr float kEtiquetaLetra = 0.5f;

// Submarines: 9 units long, scaled to 2.7, riding low.
constexpr float kEscalaSubmarino = 0.3f;
constexpr glm::vec3 kCajaSubmarino{2.7f, 0.6f, 0.4f};
constexpr float kAlturaSubmarino = -0.1f;
constexpr float kTamImgTime = 0.05f;  // grown by the depth when shown (20 units: 1 unit)

// Aircraft: 5.4-unit wingspan scaled to about 1.1.
constexpr float kEscalaAvion = 0.2f;
constexpr glm::vec3 kCajaAvion{0.95f, 0.3f, 1.1f};
constexpr float kArrastreAvion = 1.5f;  // a downed aircraft drops to the sea in under a second
constexpr float kVolumenVuelo = 1.0f;
constexpr float kTamAgujero = 0.12f;

// Bombs: fall under gravity with drag (about 1.5 s from the aircraft to the water).
constexpr glm::vec3 kGiroBomba{90.0f, 180.0f, 0.0f};  // nose down; drifts the way the aircraft flies
constexpr float kEscalaBomba = 0.4f;
constexpr float kRadioBomba = 0.3f;  // generous, for touches
constexpr float kArrastreBomba = 6.0f;
constexpr float kTamPremio = 0.25f;
// Reward labels are grown by the depth when shown: about 0.3 units high at 7 units out.
constexpr float kLetraPremioBomba = 0.1f;  // inside the bomb's 0.4 scale
constexpr float kLetraPremioTorpedo = 0.045f;

// Enemy torpedoes.
constexpr glm::vec3 kCajaTorpedo{0.3f, 0.3f, 1.4f};

eng::Object& Hijo(eng::Object& padre, const char* nombre) {
  return padre.world().Create(nombre, &padre);
}

void Modelo(eng::Object& root, std::string_view malla, float escala, float rumbo, glm::vec4 color = glm::vec4(1.0f)) {
  eng::Object& m = Hijo(root, "Modelo");
  m.Add<eng::MeshRenderer>(std::string(malla), kit::Pintura(color));
  m.SetLocalScale(glm::vec3(escala));
  m.SetLocalEuler({0.0f, rumbo, 0.0f});
}

// The floating points label: inactive, 3D text with PuntosTex.
eng::Object& Etiqueta(eng::Object& root, float altura, float letra, const std::string& texto = "") {
  eng::Object& e = Hijo(root, "TexPuntos");
  e.SetLocalPosition({0.0f, altura, 0.0f});
  auto& t = e.Add<eng::Text3D>();
  t.size = letra;
  t.text = texto;
  e.Add<PuntosTex>().puntos = &t;
  e.SetActive(false);
  return e;
}

eng::Object& Imagen(eng::Object& root, const char* nombre, std::string_view sprite, float tam, glm::vec3 donde) {
  eng::Object& o = Hijo(root, nombre);
  auto& s = o.Add<eng::SpriteRenderer>();
  s.sprite = kit::Sprite(sprite);
  s.size = glm::vec2(tam);
  s.billboard = true;
  o.SetLocalPosition(donde);
  o.SetActive(false);
  return o;
}

struct Efectos {
  eng::TemplateRef explosion, humo, agua, punto;
};

enum class Clase { A, B };

// Ship templates face their way of travel: the +1 list sails toward -x, the -1 list toward +x.
eng::TemplateRef BarcoTemplate(const std::string& nombre, Clase clase, int direccion, glm::vec4 color,
                               const Efectos& fx) {
  return eng::MakeTemplate(nombre,
                           [clase, direccion, color, fx](eng::Object& root) {
                             const bool a = clase == Clase::A;
                             root.SetTag(a ? etiquetas::varcoClaseA : etiquetas::varcoClaseB);
                             auto& golpe = root.Add<eng::AudioSource>();
                             golpe.clip = kit::Clip(snd::kMetalHit);
                             auto& cuerpo = root.Add<eng::Body>();
                             cuerpo.kinematic = true;
                             cuerpo.drag = kArrastreHundido;
                             const glm::vec3 caja = a ? kCajaBarcoA : kCajaBarcoB;
                             eng::Collider::Box(root, caja, {0.0f, caja.y * 0.5f, 0.0f});
                             Modelo(root, a ? mesh::kShipA : mesh::kShipB, a ? kEscalaBarcoA : kEscalaBarcoB,
                                    direccion > 0 ? -90.0f : 90.0f, color);
                             auto& v = root.Add<Varcos>();
                             v.explosion = fx.explosion;
                             v.texPuntos = &Etiqueta(root, kEtiquetaAltura, kEtiquetaLetra);
                             root.Add<PuntoEnRadar>().punto = fx.punto;
                           },
                           {0.0f, kAlturaBarco, 0.0f});
}

// Submarines: unrotated, so they move like a ship of their list and cross the view before escaping.
eng::TemplateRef SubmarinoTemplate(const std::string& nombre, Clase clase, int direccion, const Efectos& fx) {
  return eng::MakeTemplate(
      nombre,
      [clase, direccion, fx](eng::Object& root) {
        root.SetTag(clase == Clase::A ? etiquetas::varcoClaseA : etiquetas::varcoClaseB);
        auto& golpe = root.Add<eng::AudioSource>();
        golpe.clip = kit::Clip(snd::kMetalHit);
        auto& cuerpo = root.Add<eng::Body>();
        cuerpo.kinematic = true;
        cuerpo.drag = kArrastreHundido;
        eng::Collider::Box(root, kCajaSubmarino, {0.0f, kCajaSubmarino.y * 0.5f, 0.0f});
        Modelo(root, mesh::kSubmarine, kEscalaSubmarino, direccion > 0 ? -90.0f : 90.0f);
        auto& s = root.Add<VarcoSubmarino>();
        s.explosion = fx.explosion;
        s.texPuntos = &Etiqueta(root, kEtiquetaAltura, kEtiquetaLetra);
        s.imgTime = &Imagen(root, "ImgTime", img::kIconClock, kTamImgTime, {0.0f, kEtiquetaAltura, 0.0f});
        root.Add<PuntoEnRadar>().punto = fx.punto;
      },
      {0.0f, kAlturaSubmarino, 0.0f});
}

eng::TemplateRef AgujeroTemplate(const std::string& nombre, float tam, float giro) {
  return eng::MakeTemplate(nombre,
                           [tam](eng::Object& root) {
                             auto& s = root.Add<eng::SpriteRenderer>();
                             s.sprite = kit::Sprite(img::kBulletHole);
                             s.size = glm::vec2(tam);
                           },
                           glm::vec3(0.0f), {0.0f, 0.0f, giro});
}

eng::TemplateRef TorpedoEnemigoTemplate(const Efectos& fx) {
  return eng::MakeTemplate("TorpedoEnemigo", [fx](eng::Object& root) {
    root.SetTag(etiquetas::enemigo);
    auto& carrera = root.Add<eng::AudioSource>();
    carrera.clip = kit::Clip(snd::kTorpedoRun);
    carrera.loop = true;
    eng::Collider::Box(root, kCajaTorpedo);
    eng::Object& cuerpo = Hijo(root, "Cuerpo");
    cuerpo.Add<eng::MeshRenderer>(std::string(mesh::kEnemyTorpedo), kit::Pintura(glm::vec4(1.0f)));
    cuerpo.SetLocalPosition({0.0f, 0.03f, 0.0f});
    auto& t = root.Add<TorpedoEnemigo>();
    t.explosion = fx.explosion;
    t.torpedo = &cuerpo;
    t.imgTime = &Imagen(root, "ImgTime", img::kIconClock, kTamPremio, {0.0f, 0.35f, 0.0f});
    t.imgBalas = &Imagen(root, "ImgBalas", img::kIconBullets, kTamPremio, {0.0f, 0.35f, 0.0f});
    // It runs at the player: the label is turned back toward the view.
    eng::Object& e = Etiqueta(root, 0.5f, kLetraPremioTorpedo, "BONUS");
    e.SetLocalEuler({0.0f, 180.0f, 0.0f});
    t.texPuntos = &e;
  });
}

eng::TemplateRef BombaTemplate(const Efectos& fx, eng::TemplateRef torpedo) {
  return eng::MakeTemplate(
      "Bomba",
      [fx, torpedo](eng::Object& root) {
        root.SetTag(etiquetas::enemigo);
        auto& silbido = root.Add<eng::AudioSource>();
        silbido.clip = kit::Clip(snd::kBombWhistle);
        auto& cuerpo = root.Add<eng::Body>();
        cuerpo.kinematic = true;  // released to gravity by the bomb while the game runs
        cuerpo.drag = kArrastreBomba;
        eng::Collider::Sphere(root, kRadioBomba);
        root.Add<eng::MeshRenderer>(std::string(mesh::kBomb), kit::Pintura(glm::vec4(1.0f)));
        root.SetLocalScale(glm::vec3(kEscalaBomba));
        // Children are laid out in the bomb's turned axes: local -z is world up.
        const glm::quat vuelta = glm::inverse(eng::EulerToQuat(kGiroBomba));
        const glm::vec3 arriba = glm::vec3(0.0f, 0.0f, -0.9f);
        auto& b = root.Add<BombaAvion>();
        b.explosion = fx.explosion;
        b.torpedo = torpedo;
        b.agua = fx.agua;
        b.imgTime = &Imagen(root, "ImgTime", img::kIconClock, kTamPremio / kEscalaBomba, arriba);
        b.imgBalas = &Imagen(root, "ImgBalas", img::kIconBullets, kTamPremio / kEscalaBomba, arriba);
        eng::Object& e = Etiqueta(root, 0.0f, kLetraPremioBomba, "BONUS");
        e.SetLocalPosition(arriba);
        e.SetLocalRotation(vuelta);
        b.texPuntos = &e;
      },
      glm::vec3(0.0f), kGiroBomba);
}

eng::TemplateRef AvionTemplate(const std::string& nombre, glm::vec4 color, const Efectos& fx, eng::TemplateRef bomba,
                               const std::vector<eng::TemplateRef>& agujeros) {
  return eng::MakeTemplate(nombre, [color, fx, bomba, agujeros](eng::Object& root) {
    root.SetTag(etiquetas::Aviones);
    auto& vuelo = root.Add<eng::AudioSource>();  // before Aviones, which stops it with effects off
    vuelo.clip = kit::Clip(snd::kEngineLoop);    // a wreck downed by the end of the game goes after it
    vuelo.loop = true;
    vuelo.volume = kVolumenVuelo;
    vuelo.playOnReady = true;
    auto& cuerpo = root.Add<eng::Body>();
    cuerpo.kinematic = true;
    cuerpo.drag = kArrastreAvion;
    eng::Collider::Box(root, kCajaAvion);
    Modelo(root, mesh::kAircraft, kEscalaAvion, -90.0f, color);
    // Engine exhaust: put out when the aircraft is shot down.
    eng::Object& t = Hijo(root, nombres::trigerPadre);
    t.SetLocalPosition({-0.45f, 0.0f, 0.0f});
    kit::Particulas(t, kit::kHumo,
                    {.ritmo = 6.0f,
                     .velocidad = 0.2f,
                     .tamano = 0.05f,
                     .tamanoFinal = 0.2f,
                     .color = {0.6f, 0.6f, 0.6f, 0.4f},
                     .colorFinal = {0.7f, 0.7f, 0.7f, 0.0f}});
    auto& a = root.Add<Aviones>();
    a.explosion = fx.explosion;
    a.humo = fx.humo;
    a.bomba = bomba;
    a.agujeros = agujeros;
    a.avionCae = kit::Clip(snd::kAircraftCrash);
    a.texPuntos = &Etiqueta(root, 0.6f, kEtiquetaLetra * 0.8f);
  });
}

void Tope(eng::World& world, JuegoLayout& layout, float x) {
  eng::Object& t = world.Create(nombres::Tope);
  t.SetPosition({x, 0.0f, kTopeZ});
  eng::Collider::Box(t, kTopeTam, glm::vec3(0.0f), true);
  layout.topes.push_back(&t);
}

}  // namespace

void BuildEnemies(eng::World& world, JuegoLayout& layout) {
  Tope(world, layout, -kTopeX);
  Tope(world, layout, kTopeX);

  const Efectos fx{layout.explosion, layout.humo, layout.agua, layout.puntoBarco};
  const glm::vec4 gris{0.78f, 0.8f, 0.82f, 1.0f};
  const glm::vec4 arena{0.85f, 0.8f, 0.7f, 1.0f};
  const glm::vec4 azul{0.7f, 0.76f, 0.9f, 1.0f};

  // Twelve entries a list; the last one is released right after the previous enemy.
  auto lista = [&](int direccion, const char* lado) {
    const std::string s(lado);
    const eng::TemplateRef a1 = BarcoTemplate("BarcoA" + s + "1", Clase::A, direccion, gris, fx);
    const eng::TemplateRef a2 = BarcoTemplate("BarcoA" + s + "2", Clase::A, direccion, arena, fx);
    const eng::TemplateRef b1 = BarcoTemplate("BarcoB" + s + "1", Clase::B, direccion, gris, fx);
    const eng::TemplateRef b2 = BarcoTemplate("BarcoB" + s + "2", Clase::B, direccion, azul, fx);
    const eng::TemplateRef sa = SubmarinoTemplate("Submarino" + s + "A", Clase::A, direccion, fx);
    const eng::TemplateRef sb = SubmarinoTemplate("Submarino" + s + "B", Clase::B, direccion, fx);
    return std::vector<eng::TemplateRef>{a1, b1, a2, sa, b2, a1, b1, a2, sb, b2, a1, b1};
  };
  layout.varcoIzq = lista(1, "Izq");
  layout.varcoDer = lista(-1, "Der");

  const std::vector<eng::TemplateRef> agujeros{AgujeroTemplate("Agujero1", kTamAgujero, 0.0f),
                                               AgujeroTemplate("Agujero2", kTamAgujero * 0.8f, 120.0f),
                                               AgujeroTemplate("Agujero3", kTamAgujero * 1.2f, 240.0f)};
  const eng::TemplateRef bomba = BombaTemplate(fx, TorpedoEnemigoTemplate(fx));
  const glm::vec4 colores[7] = {glm::vec4(1.0f),          {0.9f, 0.9f, 0.8f, 1.0f},   {0.8f, 0.85f, 1.0f, 1.0f},
                                {1.0f, 0.9f, 0.8f, 1.0f}, {0.85f, 1.0f, 0.85f, 1.0f}, {0.9f, 0.8f, 0.8f, 1.0f},
                                {0.8f, 0.8f, 0.8f, 1.0f}};
  layout.aviones.clear();
  for (int i = 0; i < 7; ++i) {
    layout.aviones.push_back(AvionTemplate("Avion" + std::to_string(i + 1), colores[i], fx, bomba, agujeros));
  }

  if (layout.managerVarcos) {
    if (auto* spawner = layout.managerVarcos->Get<ManagerVarcos>()) {
      spawner->varcoIzq = layout.varcoIzq;
      spawner->varcoDer = layout.varcoDer;
      spawner->aviones = layout.aviones;
    }
  }
}
