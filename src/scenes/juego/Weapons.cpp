// The player's weapons in "juego": the aiming body with the gun and the main camera, the machine
// gun with its bullets and sight, the torpedo launcher with its torpedoes, their effects and radar
// dots, the controls on the in-game canvas, and the cockpit glass.
#include <cassert>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ImageNames.h"
#include "content/MeshNames.h"
#include "content/SoundNames.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Ui.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "scenes/Kit.h"
#include "scenes/juego/Juego.h"
#include "weapons/AvisoImpacto.h"
#include "weapons/Balas.h"
#include "weapons/Cristales.h"
#include "weapons/DisparoArma.h"
#include "weapons/ExplosionTorpedo.h"
#include "weapons/MetralletaMira.h"
#include "weapons/MisilMovimiento.h"
#include "weapons/MovimientoCamara.h"
#include "weapons/PuntoEnRadarTorpedo.h"
#include "weapons/PuntoMira.h"
#include "weapons/SalidaTorpedo.h"
#include "words/Etiquetas.h"

namespace {

namespace img = content::image_names;
namespace mesh = content::mesh_names;
namespace snd = content::sound_names;

// ---- Tuning ----

// The player's view sits above the world origin looking along +z, at a height from which the sea
// shows and the target ray (0.05 under the view) crosses the hulls of ships (0 to 0.9 above the
// water) and submarines (-0.1 to 0.5). The gun hangs below the view with its muzzle at hull height.
// Torpedoes run lower, at the waterline, out of the bullets' way: the gun never points below the
// horizontal, so a bullet never comes down to a torpedo.
constexpr glm::vec3 kCuerpoMiraPos{0.0f, 0.45f, 0.0f};  // aiming body, with the camera on it
constexpr glm::vec3 kArmaPos{0.0f, -0.3f, 0.8f};        // gun, under the aiming body
constexpr float kArmaEscala = 0.55f;                    // small enough to leave the sea in view
constexpr glm::vec3 kBocaPos{0.0f, 0.02f, 1.32f};       // muzzle, on the gun (between the barrels)
constexpr glm::vec3 kMiraPos{0.0f, 0.02f, 1.40f};       // sight ray origin, on the gun
constexpr glm::vec3 kTorpedoSalida{0.0f, 0.05f, 1.6f};  // launch point

// Bullet and torpedo bodies.
constexpr glm::vec3 kBalaCaja{0.08f, 0.08f, 0.3f};
constexpr glm::vec3 kTorpedoCaja{0.16f, 0.16f, 1.2f};
constexpr float kVolumenCarrera = 0.6f;  // torpedo running sound

// The launcher's starting values.
constexpr int kNumeroTorpedoInicial = 0;
constexpr int kTorpedosIniciales = 3;

// Shake of the view when the glass cracks: for the 0.12 s of "impacto" the camera jitters sideways
// and rolls; its height is left to the menu's lift of the camera.
constexpr float kSacudida = 0.03f;     // units sideways
constexpr float kSacudidaGiro = 2.5f;  // degrees of roll
constexpr float kSacudidaDuracion = 0.12f;

// In-game canvas, reference pixels from the centre of the 1920x1080 screen.
constexpr glm::vec2 kJoystickPos{-720.0f, -330.0f};
constexpr float kJoystickLado = 280.0f;
constexpr float kJoystickRecorrido = 100.0f;  // knob travel at full deflection
constexpr float kPomoLado = 120.0f;
constexpr glm::vec2 kBtnDisparoPos{760.0f, -330.0f};
constexpr float kBtnDisparoLado = 210.0f;
constexpr glm::vec2 kBtnTorpedoPos{520.0f, -380.0f};
constexpr float kBtnTorpedoLado = 150.0f;
constexpr float kTapaLado = 56.0f;  // pressed/released mark in a button's corner
constexpr glm::vec2 kLuzArmaPos{760.0f, -180.0f};
constexpr glm::vec2 kLuzTorpedoPos{520.0f, -270.0f};
constexpr float kLuzLado = 48.0f;
constexpr glm::vec2 kPanelTorpedosPos{520.0f, -490.0f};
constexpr glm::vec2 kPanelTorpedosLado{210.0f, 64.0f};
constexpr float kPanelTorpedoPaso = 62.0f;  // between the three torpedo marks
constexpr float kPanelTorpedoLado = 52.0f;
// Elevation line: a 300-pixel scale at the right edge; the line stands 0 to 260 above its foot.
constexpr glm::vec2 kEscalaLineaPos{900.0f, 20.0f};
constexpr glm::vec2 kEscalaLineaLado{28.0f, 300.0f};
constexpr glm::vec2 kLineaLado{56.0f, 5.0f};
constexpr float kMiraLado = 120.0f;     // machine-gun sight, red on an aircraft
constexpr float kReticulaLado = 76.0f;  // reticle inside it, where the gun fires
constexpr float kMarcaLado = 84.0f;     // hit mark
const glm::vec4 kReticulaColor{1.0f, 1.0f, 1.0f, 0.85f};
const glm::vec4 kMarcaColor{1.0f, 0.95f, 0.55f, 1.0f};

// Cockpit glass: its own canvas over the view, under the in-game panel (order 1). Its local units
// are reference pixels, so cracks centred within +-540 x +-290 cover the window.
constexpr int kOrdenCristal = 0;
constexpr float kGrietaLado = 420.0f;

// ---- Helpers ----

eng::Object& UiObjeto(eng::World& world, const std::string& name, eng::Object* parent, glm::vec2 pos, glm::vec2 size) {
  eng::Object& o = world.Create(name, parent);
  o.SetLayer(capas::Cabina);
  o.Add<eng::RectBox>(size);
  o.SetLocalPosition({pos.x, pos.y, 0.0f});
  return o;
}

eng::UiImage& Imagen(eng::Object& o, std::string_view sprite, bool takesTouches = false) {
  auto& i = o.Add<eng::UiImage>();
  i.sprite = kit::Sprite(sprite);
  i.raycastTarget = takesTouches;
  return i;
}

// Explosion or splash of a torpedo: a sound and a burst, gone 3 s later.
eng::TemplateRef EfectoTorpedo(const std::string& name, const kit::Particula& tipo, glm::vec4 color,
                               std::vector<eng::ClipRef> sonidos) {
  return eng::MakeTemplate(name, [tipo, color, sonidos](eng::Object& root) {
    root.Add<eng::AudioSource>();
    auto& e = root.Add<ExplosionTorpedo>();
    e.explosion = sonidos;
    kit::Particulas(root, tipo,
                    {.ritmo = 40.0f,
                     .vida = 0.9f,
                     .tamano = 1.2f,
                     .color = color,
                     .colorFinal = glm::vec4(glm::vec3(color), 0.0f)});
  });
}

eng::Object& Canvas(eng::World& world, const std::string& name, int order) {
  eng::Object& o = world.Create(name);
  o.SetLayer(capas::Cabina);
  o.Add<eng::Canvas>().order = order;
  return o;
}

// ---- Builders, in the order the scene makes their objects ----

// The aiming body with the main camera on it (and the camera's shake when the glass cracks), the
// gun under it and the gun's muzzle.
struct CuerpoMira {
  eng::Object& cuerpo;
  eng::Object& arma;
  eng::Object& boca;
};

CuerpoMira BuildCuerpoMira(eng::World& world, JuegoLayout& layout) {
  eng::Object& cuerpo = world.Create("CuerpoMira");
  cuerpo.SetPosition(kCuerpoMiraPos);
  layout.cuerpoMira = &cuerpo;
  eng::Object* camara = layout.camaraPrincipal;
  camara->SetParent(&cuerpo, false);
  camara->SetLocalPosition({0.0f, 0.0f, 0.0f});
  camara->SetLocalEuler({0.0f, 0.0f, 0.0f});

  auto& anim = cuerpo.Add<eng::Animator>();
  anim.enabled = false;  // the shake switches it on for its 0.24 s
  eng::Ref<eng::Object> camaraRef(camara);
  anim.AddClip({"impacto", true, kSacudidaDuracion, false, [camaraRef](eng::Object&, float t) {
                  if (!camaraRef) return;
                  const float k = 1.0f - t / kSacudidaDuracion;
                  const glm::vec3 p = camaraRef->localPosition();
                  camaraRef->SetLocalPosition({kSacudida * k * std::sin(t * 190.0f), p.y, p.z});
                  camaraRef->SetLocalEuler({0.0f, 0.0f, kSacudidaGiro * k * std::cos(t * 150.0f)});
                }});
  anim.AddClip({"impacto", false, 0.0f, false, [camaraRef](eng::Object&, float) {
                  if (!camaraRef) return;
                  const glm::vec3 p = camaraRef->localPosition();
                  camaraRef->SetLocalPosition({0.0f, p.y, p.z});
                  camaraRef->SetLocalEuler({0.0f, 0.0f, 0.0f});
                }});

  eng::Object& arma = world.Create("Arma", &cuerpo);
  arma.SetLocalPosition(kArmaPos);
  arma.SetLocalScale(glm::vec3(kArmaEscala));
  arma.Add<eng::MeshRenderer>(std::string(mesh::kGun), kit::Pintura({0.85f, 0.88f, 0.92f, 1.0f}));
  layout.arma = &arma;
  eng::Object& boca = world.Create("BocaArma", &arma);
  boca.SetLocalPosition(kBocaPos);
  layout.bocaArma = &boca;
  return {cuerpo, arma, boca};
}

// The joystick on the in-game canvas: the knob hangs under a holder scaled by its travel, so its
// local position reads 1 at full deflection; the knob itself is scaled back to its size in pixels.
struct Palanca {
  eng::UiImage& base;  // takes the joystick's touches
  eng::Object& pomo;
};

Palanca BuildJoystick(eng::World& world, eng::Object& canvas, JuegoLayout& layout) {
  eng::Object& base = UiObjeto(world, "Joystick", &canvas, kJoystickPos, glm::vec2(kJoystickLado));
  auto& baseImg = Imagen(base, img::kJoystickBase, true);
  auto& palanca = base.Add<eng::Joystick>();
  palanca.range = kJoystickRecorrido;
  eng::Object& soporte = world.Create("Recorrido", &base);
  soporte.SetLayer(capas::Cabina);
  soporte.SetLocalScale({kJoystickRecorrido, kJoystickRecorrido, 1.0f});
  eng::Object& pomo = UiObjeto(world, "Pomo", &soporte, {0.0f, 0.0f}, glm::vec2(kPomoLado));
  pomo.SetLocalScale({1.0f / kJoystickRecorrido, 1.0f / kJoystickRecorrido, 1.0f});
  Imagen(pomo, img::kJoystickKnob, true);
  palanca.knob = &pomo;
  layout.joystick = &base;
  layout.joystickKnob = &pomo;
  return {baseImg, pomo};
}

// The elevation line on its scale at the right edge of the in-game canvas; the line.
eng::Object& BuildEscalaLinea(eng::World& world, eng::Object& canvas) {
  eng::Object& escala = UiObjeto(world, "EscalaLinea", &canvas, kEscalaLineaPos, kEscalaLineaLado);
  Imagen(escala, img::kPanel).color = {0.6f, 0.6f, 0.6f, 0.8f};
  eng::Object& linea = UiObjeto(world, "Linea", &escala, {0.0f, 0.0f}, kLineaLado);
  linea.Get<eng::RectBox>()->anchor = {0.5f, 0.0f};
  linea.Get<eng::RectBox>()->SetAnchoredPosition({0.0f, 0.0f});
  Imagen(linea, img::kWhite).color = {1.0f, 0.85f, 0.2f, 1.0f};
  return linea;
}

// Sights: the reticle at the point the gun fires at, the machine-gun sight round it, the hit mark.
// They belong to the view: on a canvas of their own drawn under the dashboard, so a sight raised
// over the counters passes behind them and never hides a digit.
struct Miras {
  eng::Object& reticula;
  eng::Object& miraImg;
  eng::UiImage& mira;
  eng::UiImage& marca;
};

Miras BuildMiras(eng::World& world) {
  eng::Object& lienzoMira = world.Create("CanvasMira");
  auto& lienzo = lienzoMira.Add<eng::Canvas>();
  lienzo.underOverlays = true;
  lienzoMira.Add<eng::RectBox>(eng::kReferenceSize);
  eng::Object& reticula = UiObjeto(world, "ImgReticula", &lienzoMira, {0.0f, 0.0f}, glm::vec2(kReticulaLado));
  Imagen(reticula, img::kSight).color = kReticulaColor;
  eng::Object& miraImg = UiObjeto(world, "ImgMira", &lienzoMira, {0.0f, 0.0f}, glm::vec2(kMiraLado));
  auto& mira = Imagen(miraImg, img::kSight);
  mira.enabled = false;
  eng::Object& marcaImg = UiObjeto(world, "ImgImpacto", &lienzoMira, {0.0f, 0.0f}, glm::vec2(kMarcaLado));
  auto& marca = Imagen(marcaImg, img::kHitMark);
  marca.color = kMarcaColor;
  marca.enabled = false;
  return {reticula, miraImg, mira, marca};
}

// The fire and torpedo buttons, each with its pressed/released mark, their lights, and the
// sprites the weapon switches them between.
struct Botones {
  eng::Object& disparo;
  eng::UiImage& tapaDisparo;
  eng::Object& torpedo;
  eng::UiImage& tapaTorpedo;
  eng::UiImage& luzArma;
  eng::UiImage& luzTorpedo;
  eng::SpriteRef btnOn, btnOf, luzRoja, luzVerde;
};

Botones BuildBotones(eng::World& world, eng::Object& canvas) {
  auto boton = [&](const std::string& name, glm::vec2 pos, float lado, std::string_view sprite) -> eng::Object& {
    eng::Object& b = UiObjeto(world, name, &canvas, pos, glm::vec2(lado));
    Imagen(b, sprite, true);
    b.Add<eng::UiButton>();
    return b;
  };
  const eng::SpriteRef btnOn = kit::Sprite(img::kSwitchOn);
  const eng::SpriteRef btnOf = kit::Sprite(img::kButtonRound);
  const eng::SpriteRef luzRoja = kit::Sprite(img::kLampRed);
  const eng::SpriteRef luzVerde = kit::Sprite(img::kLampGreen);
  auto tapa = [&](eng::Object& b, float lado) -> eng::UiImage& {
    eng::Object& t = UiObjeto(world, "Tapa", &b, glm::vec2(lado * 0.5f - kTapaLado * 0.5f), glm::vec2(kTapaLado));
    auto& i = t.Add<eng::UiImage>();
    i.sprite = btnOf;
    i.raycastTarget = false;
    return i;
  };
  auto luz = [&](const std::string& name, glm::vec2 pos) -> eng::UiImage& {
    eng::Object& l = UiObjeto(world, name, &canvas, pos, glm::vec2(kLuzLado));
    auto& i = l.Add<eng::UiImage>();
    i.sprite = luzVerde;
    i.raycastTarget = false;
    return i;
  };
  eng::Object& btnDisparo = boton("BtnDisparo", kBtnDisparoPos, kBtnDisparoLado, img::kButtonFire);
  auto& btnArma = tapa(btnDisparo, kBtnDisparoLado);
  eng::Object& btnTorpedoObj = boton("BtnTorpedo", kBtnTorpedoPos, kBtnTorpedoLado, img::kButtonTorpedo);
  auto& btnTorpedo = tapa(btnTorpedoObj, kBtnTorpedoLado);
  auto& luzArma = luz("LuzArma", kLuzArmaPos);
  auto& luzTorpedo = luz("LuzTorpedo", kLuzTorpedoPos);
  return {btnDisparo, btnArma, btnTorpedoObj, btnTorpedo, luzArma, luzTorpedo, btnOn, btnOf, luzRoja, luzVerde};
}

// The launcher panel: element 0 is the frame, 1..3 one mark per ready torpedo.
std::vector<eng::Ref<eng::UiImage>> BuildPanelTorpedos(eng::World& world, eng::Object& canvas) {
  std::vector<eng::Ref<eng::UiImage>> panel;
  eng::Object& marco = UiObjeto(world, "PanelTorpedos", &canvas, kPanelTorpedosPos, kPanelTorpedosLado);
  auto& marcoImg = Imagen(marco, img::kPanel);
  panel.emplace_back(&marcoImg);
  for (int i = 1; i <= 3; ++i) {
    eng::Object& m = UiObjeto(world, "Torpedo" + std::string("Listo") + std::to_string(i), &marco,
                              {(i - 2) * kPanelTorpedoPaso, 0.0f}, glm::vec2(kPanelTorpedoLado));
    panel.emplace_back(&Imagen(m, img::kIconTorpedo));
  }
  return panel;
}

// A bullet: a glowing tracer with its impact sounds and the hit mark's notice.
eng::TemplateRef BalaTemplate() {
  const std::vector<eng::ClipRef> impactos =
      kit::Clips({snd::kBulletImpact, snd::kMetalHit, snd::kBulletImpact, snd::kMetalHit, snd::kBulletImpact,
                  snd::kMetalHit, snd::kBulletImpact, snd::kMetalHit, snd::kBulletImpact});
  return eng::MakeTemplate("Bala", [impactos](eng::Object& root) {
    root.SetTag(etiquetas::Bala);
    root.SetLayer(capas::Balas);
    root.Add<Balas>().impactos = impactos;
    root.Add<AvisoImpacto>();
    eng::Collider::Box(root, kBalaCaja);
    root.Add<eng::Body>().kinematic = true;
    root.Add<eng::MeshRenderer>(std::string(mesh::kBullet), kit::Brillo({1.0f, 0.9f, 0.5f, 1.0f}));  // a tracer
  });
}

// The player's torpedo, its explosion and splash, and its radar dot (made by the radar's builder).
eng::TemplateRef TorpedoTemplate(const JuegoLayout& layout) {
  const std::vector<eng::ClipRef> explosiones =
      kit::Clips({snd::kExplosion, snd::kBigExplosion, snd::kExplosion, snd::kBigExplosion});
  const eng::TemplateRef explosion = EfectoTorpedo("ExploTorpedo", kit::kFuego, {1.0f, 0.6f, 0.2f, 1.0f}, explosiones);
  const eng::TemplateRef agua = EfectoTorpedo(nombres::ExploAguaB, kit::kAgua, {0.85f, 0.92f, 1.0f, 1.0f}, explosiones);
  const eng::TemplateRef fuego = layout.fuego;
  const eng::TemplateRef puntoTorpedo = layout.puntoTorpedo;
  const eng::ClipRef carrera = kit::Clip(snd::kTorpedoRun);
  return eng::MakeTemplate(
      "Torpedo",
      [=](eng::Object& root) {
        root.SetTag(etiquetas::Player);
        root.SetLayer(capas::Torpedos);
        auto& fuente = root.Add<eng::AudioSource>();  // before the torpedo's own creation step stops it
        fuente.clip = carrera;
        fuente.loop = true;
        fuente.volume = kVolumenCarrera;
        fuente.playOnReady = true;
        eng::Object& cuerpoTorpedo = root.world().Create("CuerpoTorpedo", &root);
        cuerpoTorpedo.SetLayer(capas::Torpedos);
        auto& pintura =
            cuerpoTorpedo.Add<eng::MeshRenderer>(std::string(mesh::kTorpedo), kit::Pintura({0.55f, 0.58f, 0.6f, 1.0f}));
        root.Add<SalidaTorpedo>().cuerpo = &pintura;
        auto& misil = root.Add<MisilMovimiento>();  // its creation step runs before the dot's
        misil.explosion = explosion;
        misil.explosionAgua = agua;
        misil.fuego = fuego;
        misil.torpedoRender = &cuerpoTorpedo;
        root.Add<PuntoEnRadarTorpedo>().punto = puntoTorpedo;
        eng::Collider::Box(root, kTorpedoCaja);
        root.Add<eng::Body>().kinematic = true;
      },
      kTorpedoSalida);
}

// The weapon: turns with the aim (yaw only), so each torpedo takes the view's heading. It fires the
// bullets and torpedoes, lights the buttons and the launcher panel, and the two buttons' press and
// release call it (bound in the editor).
void BuildDisparoArma(eng::World& world, const CuerpoMira& cuerpo, const Botones& botones,
                      std::vector<eng::Ref<eng::UiImage>> panel, eng::TemplateRef bala, eng::TemplateRef torpedo,
                      JuegoLayout& layout) {
  eng::Object& weapon = world.Create("DisparoArma", &cuerpo.cuerpo);
  layout.armaDisparo = &weapon;
  weapon.Add<eng::AudioSource>();
  auto& disparo = weapon.Add<DisparoArma>();
  disparo.bala = std::move(bala);
  disparo.torpedo = std::move(torpedo);
  disparo.audioArma = kit::Clips({snd::kGunBurst, snd::kSwitchClick});
  disparo.torpedoPanel = std::move(panel);
  disparo.btnTorpedo = &botones.tapaTorpedo;
  disparo.luzTorpedo = &botones.luzTorpedo;
  disparo.btnArma = &botones.tapaDisparo;
  disparo.luzArma = &botones.luzArma;
  disparo.luzRoja = botones.luzRoja;
  disparo.luzVerde = botones.luzVerde;
  disparo.btnOn = botones.btnOn;
  disparo.btnOf = botones.btnOf;
  disparo.arma = &cuerpo.boca;
  disparo.numeroTorpedo = kNumeroTorpedoInicial;
  disparo.disparoTorpedo = kTorpedosIniciales;

  eng::Ref<DisparoArma> arma2(&disparo);
  auto& fire = *botones.disparo.Get<eng::UiButton>();
  fire.pressed.push_back([arma2] {
    if (arma2) arma2->Disparar(true);
  });
  fire.released.push_back([arma2] {
    if (arma2) arma2->Disparar(false);
  });
  auto& torp = *botones.torpedo.Get<eng::UiButton>();
  torp.pressed.push_back([arma2] {
    if (arma2) arma2->DisparaTorpedoOn();
  });
  torp.released.push_back([arma2] {
    if (arma2) arma2->DisparaTorpedoOff();
  });
}

// The gun's sight, on the gun so its ray follows the barrels, moving the sights of the view.
void BuildMiraArma(eng::World& world, eng::Object& arma, const Miras& miras) {
  eng::Object& miraObj = world.Create("MiraArma", &arma);
  miraObj.SetLocalPosition(kMiraPos);
  miraObj.Add<MetralletaMira>().mira = &miras.mira;
  auto& punto = miraObj.Add<PuntoMira>();
  punto.arma = &miraObj;
  punto.reticula = miras.reticula.Get<eng::RectBox>();
  punto.mira = miras.miraImg.Get<eng::RectBox>();
  punto.marca = &miras.marca;
}

// The aim, on the aiming body: the joystick turns it, and it moves the gun, the elevation line and
// the radar's heading line. The state machine switches the joystick's touches off while the menu
// is open.
void BuildApunte(const CuerpoMira& cuerpo, const Palanca& palanca, eng::Object& linea, JuegoLayout& layout) {
  auto& mov = cuerpo.cuerpo.Add<MovimientoCamara>();
  mov.arma = &cuerpo.arma;
  mov.linea = linea.Get<eng::RectBox>();
  mov.lineaRadar = layout.lineaRadar->Get<eng::RectBox>();
  mov.joistick = palanca.pomo.Get<eng::RectBox>();

  if (layout.gameManager) {
    if (GameManager* gm = layout.gameManager->Get<GameManager>()) gm->joistickOn = &palanca.base;
  }
}

// The cockpit glass: its own canvas over the view, with the cracks it shows.
void BuildCristal(eng::World& world, JuegoLayout& layout) {
  eng::Object& cristal = Canvas(world, "Cristal", kOrdenCristal);
  auto& cristales = cristal.Add<Cristales>();
  for (std::string_view grieta : img::kCracks) {
    cristales.cristales.push_back(eng::MakeTemplate("Grieta", [grieta](eng::Object& root) {
      root.SetLayer(capas::Cabina);
      root.Add<eng::RectBox>(glm::vec2(kGrietaLado));
      Imagen(root, grieta);  // takes no touches: the player taps through the cracks
    }));
  }
  layout.cristal = &cristal;
}

}  // namespace

void BuildWeapons(eng::World& world, JuegoLayout& layout) {
  // Laid out by earlier builders: the in-game canvas and the camera (flow), the radar with its
  // heading line and the torpedo's dot (radar), the wreck fire (effects).
  assert(layout.canvasPlayGame && layout.camaraPrincipal && layout.lineaRadar && layout.puntoTorpedo && layout.fuego);
  eng::Object& canvas = *layout.canvasPlayGame;
  const CuerpoMira cuerpo = BuildCuerpoMira(world, layout);
  const Palanca palanca = BuildJoystick(world, canvas, layout);
  eng::Object& linea = BuildEscalaLinea(world, canvas);
  const Miras miras = BuildMiras(world);
  const Botones botones = BuildBotones(world, canvas);
  std::vector<eng::Ref<eng::UiImage>> panel = BuildPanelTorpedos(world, canvas);
  eng::TemplateRef bala = BalaTemplate();
  eng::TemplateRef torpedo = TorpedoTemplate(layout);
  BuildDisparoArma(world, cuerpo, botones, std::move(panel), std::move(bala), std::move(torpedo), layout);
  BuildMiraArma(world, cuerpo.arma, miras);
  BuildApunte(cuerpo, palanca, linea, layout);
  BuildCristal(world, layout);
}
