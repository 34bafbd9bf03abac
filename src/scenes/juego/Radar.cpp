// The radar screen of the cockpit: the panel "Radar", its heading line, the detecting sweep and
// the dot templates of vessels and player torpedoes.
#include <glm/glm.hpp>

#include <cassert>
#include <memory>
#include <string>

#include "content/ImageNames.h"
#include "content/SoundNames.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "radar/PuntoRadar.h"
#include "radar/RadarDeteccion.h"
#include "scenes/Kit.h"
#include "scenes/juego/Juego.h"
#include "weapons/PuntoTorpedo.h"
#include "words/Etiquetas.h"

namespace {

namespace img = content::image_names;
namespace snd = content::sound_names;

// ---- tuning ----
constexpr glm::vec2 kTamRadar{300.0f, 300.0f};  // radius 150 holds the 149-unit range
// Upper left of the 1920x1080 reference, clear of the dashboard and under the banner's strip; drawn
// a little smaller than its own units, which the dots and the sweep are measured in.
constexpr float kEscalaRadar = 0.87f;
constexpr glm::vec2 kPosRadar{-813.5f, 237.5f};
constexpr glm::vec4 kVerdeRadar{0.35f, 1.0f, 0.45f, 1.0f};
constexpr glm::vec2 kTamLineaRumbo{4.0f, 140.0f};
constexpr float kVueltaBarrido = 3.0f;                 // seconds per turn of the sweep (clockwise)
constexpr glm::vec2 kTamBarridoVolumen{8.0f, 150.0f};  // the sweep's trigger, centre to rim
constexpr float kVolumenPing = 0.5f;
constexpr glm::vec2 kTamPunto{14.0f, 14.0f};
constexpr float kRadioPunto = 7.0f;
constexpr float kDuracionPuntoRojo = 1.2f;  // the dot glows red, then the flag is cleared
constexpr glm::vec4 kRojoPunto{1.0f, 0.15f, 0.1f, 1.0f};
constexpr glm::vec2 kTamPuntoTorpedo{12.0f, 12.0f};
constexpr glm::vec4 kAzulTorpedo{0.3f, 0.6f, 1.0f, 1.0f};
constexpr float kLetraDistancia = 18.0f;

eng::UiImage& Imagen(eng::Object& o, std::string_view sprite, glm::vec4 color) {
  auto& im = o.Add<eng::UiImage>();
  im.sprite = kit::Sprite(sprite);
  im.color = color;
  im.raycastTarget = false;  // the radar never takes a touch
  return im;
}

eng::TemplateRef PuntoBarcoTemplate() {
  return eng::MakeTemplate("PuntoBarco", [](eng::Object& root) {
    root.SetTag(etiquetas::PuntoRadar);
    root.SetLayer(capas::Cabina);
    root.Add<eng::RectBox>(kTamPunto);
    auto& im = Imagen(root, img::kWhite, kVerdeRadar);
    auto& anim = root.Add<eng::Animator>();
    auto& punto = root.Add<PuntoRadar>();
    auto& volumen = root.Add<eng::PanelCollider>();
    volumen.shape = eng::PanelCollider::Shape::Circle;
    volumen.radius = kRadioPunto;
    volumen.trigger = false;
    // "puntoRojo": red fading back to green; the end of the clip clears the flag.
    eng::Ref<eng::UiImage> imagen(&im);
    eng::Ref<PuntoRadar> dueno(&punto);
    anim.AddClip({"puntoRojo", true, kDuracionPuntoRojo, false, [imagen, dueno](eng::Object&, float t) {
                    const float k = t / kDuracionPuntoRojo;
                    if (imagen) imagen->color = glm::mix(kRojoPunto, kVerdeRadar, k);
                    if (k >= 1.0f && dueno) dueno->AnimacionOff();
                  }});
  });
}

eng::TemplateRef PuntoTorpedoTemplate() {
  return eng::MakeTemplate("PuntoTorpedo", [](eng::Object& root) {
    root.SetLayer(capas::Cabina);
    root.Add<eng::RectBox>(kTamPuntoTorpedo);
    auto& punto = root.Add<PuntoTorpedo>();

    eng::Object& marca = root.world().Create(nombres::ImgPunto, &root);
    marca.SetLayer(capas::Cabina);
    marca.Add<eng::RectBox>(glm::vec2{4.0f, 16.0f});
    Imagen(marca, img::kWhite, kAzulTorpedo);

    eng::Object& azul = root.world().Create("PuntoAzul", &root);
    azul.SetLayer(capas::Cabina);
    azul.Add<eng::RectBox>(kTamPuntoTorpedo);
    punto.puntoAzul = &Imagen(azul, img::kWhite, kAzulTorpedo);

    eng::Object& rojo = root.world().Create("PuntoRojo", &root);
    rojo.SetLayer(capas::Cabina);
    rojo.Add<eng::RectBox>(kTamPuntoTorpedo * 1.5f);
    auto& imRojo = Imagen(rojo, img::kWhite, kRojoPunto);
    imRojo.enabled = false;
    punto.puntoRojo = &imRojo;

    eng::Object& texto = root.world().Create("TexDistancia", &root);
    texto.SetLayer(capas::Cabina);
    texto.Add<eng::RectBox>(glm::vec2{80.0f, 24.0f});
    texto.SetLocalPosition({0.0f, 18.0f, 0.0f});
    auto& t = texto.Add<eng::UiText>();
    t.fontSize = kLetraDistancia;
    t.color = kVerdeRadar;
    t.enabled = false;
    punto.texDistancia = &t;
  });
}

}  // namespace

void BuildRadar(eng::World& world, JuegoLayout& layout) {
  // On the in-game canvas, so it shows with the play instruments.
  eng::Object* lienzo = layout.canvasPlayGame;
  assert(lienzo);

  eng::Object& radar = world.Create(nombres::Radar, lienzo);
  radar.SetLayer(capas::Cabina);
  radar.Add<eng::RectBox>(kTamRadar);
  radar.SetLocalPosition({kPosRadar.x, kPosRadar.y, 0.0f});
  radar.SetLocalScale({kEscalaRadar, kEscalaRadar, 1.0f});
  Imagen(radar, img::kRadarScreen, glm::vec4(1.0f));
  layout.radar = &radar;

  // Heading line: the aiming turns it with the view.
  eng::Object& linea = world.Create("LineaRadar", &radar);
  linea.SetLayer(capas::Cabina);
  auto& rectLinea = linea.Add<eng::RectBox>(kTamLineaRumbo);
  rectLinea.pivot = {0.5f, 0.0f};
  Imagen(linea, img::kWhite, glm::vec4(kVerdeRadar.x, kVerdeRadar.y, kVerdeRadar.z, 0.6f));
  layout.lineaRadar = &linea;

  // Detecting sweep: turns clockwise for ever; each new turn plays the ping.
  eng::Object& barrido = world.Create("BarridoRadar", &radar);
  barrido.SetLayer(capas::Cabina);
  barrido.Add<eng::RectBox>(kTamRadar);
  Imagen(barrido, img::kRadarSweep, glm::vec4(1.0f));
  auto& sonido = barrido.Add<eng::AudioSource>();
  sonido.clip = kit::Clip(snd::kRadarPing);
  sonido.volume = kVolumenPing;
  auto& volumen = barrido.Add<eng::PanelCollider>();
  volumen.shape = eng::PanelCollider::Shape::Box;
  volumen.size = kTamBarridoVolumen;
  volumen.center = {0.0f, kTamBarridoVolumen.y * 0.5f};
  volumen.trigger = true;
  auto& deteccion = barrido.Add<RadarDeteccion>();
  auto& giro = barrido.Add<eng::Animator>();
  giro.SetFlag("barrido", true);
  eng::Ref<RadarDeteccion> det(&deteccion);
  auto anterior = std::make_shared<float>(0.0f);
  giro.AddClip({"barrido", true, kVueltaBarrido, true, [det, anterior](eng::Object& o, float t) {
                  o.SetLocalEuler({0.0f, 0.0f, -360.0f * t / kVueltaBarrido});
                  if (t < *anterior && det) det->AudioRadar();  // bound to the start of each turn
                  *anterior = t;
                }});

  layout.puntoBarco = PuntoBarcoTemplate();
  layout.puntoTorpedo = PuntoTorpedoTemplate();

  if (layout.gameManager) {
    if (auto* gm = layout.gameManager->Get<GameManager>()) gm->radar = &radar;
  }
}
