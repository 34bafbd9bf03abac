// Match flow of the scene "juego": camera rig, the four screen canvases, the state machine, the
// level controller with its countdown, the level clock and the enemy spawner.
#include <glm/glm.hpp>

#include <algorithm>
#include <memory>
#include <string>

#include "content/ImageNames.h"
#include "content/MeshNames.h"
#include "content/SoundNames.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "engine/Ui.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/ManagerVarcos.h"
#include "flow/Reloj.h"
#include "flow/TimeAlarma.h"
#include "instruments/Tambor.h"
#include "scenes/Kit.h"
#include "scenes/juego/Juego.h"
#include "scenes/juego/Tablero.h"
#include "words/Etiquetas.h"

namespace {

namespace img = content::image_names;
namespace snd = content::sound_names;
namespace mesh = content::mesh_names;

// ---- tuning ----
// The level controller's creation step comes after every other creation step of the scene
// (state machine, clock, start and next-level screens included).
constexpr int kOrdenGameController = 10;

// Canvas drawing order: the panel under the screens, the countdown over everything.
constexpr int kOrdenCanvasPlay = 1;
constexpr int kOrdenCanvasStart = 2;
constexpr int kOrdenCanvasNexLevel = 3;
constexpr int kOrdenCanvasGameOver = 4;
constexpr int kOrdenCanvasCuenta = 6;

// Camera rig: rises above the dashboard while a menu or screen is shown.
constexpr float kCamaraAltoMenu = 0.08f;
constexpr float kCamaraSubida = 0.5f;  // seconds

// Settings button (top right corner, just under the banner's strip, above where bombs fall past the
// view's edge) and the settings panel sliding down from above.
constexpr glm::vec2 kBtnAjustesTam{96.0f, 96.0f};
constexpr glm::vec2 kBtnAjustesPos{-72.0f, -tablero::kFranjaAnuncio - 52.0f};
constexpr float kLetraAjustes = 20.0f;
constexpr float kAnchoAjustes = 4.3f;   // "SETTINGS" is about this many lines long
constexpr float kMargenAjustes = 6.0f;  // from the screen's right edge, at the most
const glm::vec4 kPlacaRotulo{0.05f, 0.07f, 0.1f, 0.6f};
constexpr glm::vec2 kMenuTam{1000.0f, 750.0f};  // under the banner's strip when it is down
constexpr float kMenuFuera = 1000.0f;           // the settings panel's rest height above the centre, out of sight
constexpr float kMarcoFuera = 900.0f;           // the next-level and game-over frames' rest height
constexpr float kMenuBajada = 0.4f;             // seconds
constexpr float kMarcoBajada = 0.5f;

// Countdown text.
constexpr float kCuentaLetra = 220.0f;
constexpr glm::vec2 kCuentaTam{400.0f, 300.0f};

// Bubbles behind the sea surface.
constexpr glm::vec3 kBurbujasPos{0.0f, -1.5f, 14.0f};

// The clock on the dashboard (counter units): the alert lamp beside its name, the spinning drum in a
// small window of its own after the four digits.
constexpr float kEscalaIndicador = 0.6f;
constexpr glm::vec3 kIndicadorPos{2.0f * tambor::kPaso + 0.5f * kEscalaIndicador * tambor::kPaso + 0.02f, 0.0f, 0.0f};
constexpr glm::vec3 kLuzAlertaPos{-1.62f * tambor::kPaso, 0.25f, -0.6f};
constexpr float kLuzAlertaTam = 0.16f;
constexpr float kRotuloCorrido = 0.1f;      // the name moves right of the lamp
constexpr float kLuzAlertaParpadeo = 1.0f;  // seconds a blink; the alarm sounds at each

// The spawner waits for the first countdown to switch it on.
constexpr bool kTiempoOnInicial = false;

eng::Object& CrearCanvas(eng::World& world, const char* nombre, int orden) {
  eng::Object& o = world.Create(nombre);
  o.Add<eng::Canvas>().order = orden;
  o.Add<eng::RectBox>(eng::kReferenceSize);
  return o;
}

// A panel that slides from above the screen to its place while its flag is true.
eng::Object& CrearMarco(eng::World& world, eng::Object& canvas, const char* nombre, const char* flag, glm::vec2 tam,
                        float fuera, float bajada) {
  eng::Object& o = world.Create(nombre, &canvas);
  auto& rect = o.Add<eng::RectBox>(tam);
  rect.SetAnchoredPosition({0.0f, fuera});
  auto& anim = o.Add<eng::Animator>();
  anim.AddClip({flag, true, bajada, false, [fuera, bajada](eng::Object& target, float t) {
                  if (auto* r = target.Get<eng::RectBox>()) r->SetAnchoredPosition({0.0f, fuera * (1.0f - t / bajada)});
                }});
  anim.AddClip({flag, false, bajada, false, [fuera, bajada](eng::Object& target, float t) {
                  if (auto* r = target.Get<eng::RectBox>()) {
                    const float y = r->anchoredPosition().y;
                    r->SetAnchoredPosition({0.0f, y + (fuera - y) * (t / bajada)});
                  }
                }});
  return o;
}

// ---- builders, in the order the scene makes their objects ----

// The camera rig and the main camera on it. The aiming body may take the camera as its child.
eng::Object& BuildCamara(eng::World& world, JuegoLayout& layout) {
  eng::Object& rig = world.Create("CamaraRig");
  eng::Object& cam = world.Create("Main Camera", &rig);
  auto& lente = cam.Add<eng::Camera>();
  lente.fieldOfView = 60.0f;
  lente.nearPlane = 0.1f;
  lente.farPlane = 400.0f;
  lente.layers = ~(1u << capas::Cabina);  // the dashboard's own camera draws the instruments
  layout.camaraPrincipal = &cam;
  return rig;
}

// The rig's animation follows the camera wherever it hangs and lifts it while a menu or screen is
// shown.
eng::Animator& BuildSubidaCamara(eng::Object& rig, eng::Object& cam) {
  eng::Ref<eng::Object> camRef(&cam);
  auto& camara = rig.Add<eng::Animator>();
  camara.AddClip({"MenuOn", true, kCamaraSubida, false, [camRef](eng::Object&, float t) {
                    if (!camRef) return;
                    const glm::vec3 p = camRef->localPosition();
                    camRef->SetLocalPosition({p.x, kCamaraAltoMenu * (t / kCamaraSubida), p.z});
                  }});
  camara.AddClip({"MenuOn", false, kCamaraSubida, false, [camRef](eng::Object&, float t) {
                    if (!camRef) return;
                    const glm::vec3 p = camRef->localPosition();
                    camRef->SetLocalPosition({p.x, p.y * (1.0f - t / kCamaraSubida), p.z});
                  }});
  return camara;
}

// The four screens' canvases.
void BuildCanvases(eng::World& world, JuegoLayout& layout) {
  layout.canvasStartGame = &CrearCanvas(world, "CanvasStartGame", kOrdenCanvasStart);
  layout.canvasPlayGame = &CrearCanvas(world, "CanvasPlayGame", kOrdenCanvasPlay);
  layout.canvasGameOver = &CrearCanvas(world, "CanvasGameOver", kOrdenCanvasGameOver);
  layout.canvasNexLevel = &CrearCanvas(world, "CanvasNexLevel", kOrdenCanvasNexLevel);
}

// The panels that slide in: the settings menu on the in-game canvas (with its background sound),
// the next-level and game-over frames on their canvases. BuildScreens fills them.
void BuildMarcos(eng::World& world, JuegoLayout& layout) {
  eng::Object& menu =
      CrearMarco(world, *layout.canvasPlayGame, "MenuOpciones", "Menu", kMenuTam, kMenuFuera, kMenuBajada);
  menu.Add<eng::UiImage>().sprite = kit::Sprite(img::kPanel);
  auto& sonidoMenu = menu.Add<eng::AudioSource>();
  sonidoMenu.clip = kit::Clip(snd::kMetalBackground);
  sonidoMenu.loop = true;
  sonidoMenu.volume = 0.6f;
  layout.menuOpciones = &menu;
  layout.marcoNexLevel = &CrearMarco(world, *layout.canvasNexLevel, "MarcoNexLevel", "NexLevel", eng::kReferenceSize,
                                     kMarcoFuera, kMarcoBajada);
  layout.marcoGameOver = &CrearMarco(world, *layout.canvasGameOver, "MarcoGameOver", "marcoGameOver",
                                     eng::kReferenceSize, kMarcoFuera, kMarcoBajada);
}

// The settings button on the in-game canvas, and its name under it on a plate. The state machine's
// builder binds its click.
eng::UiButton& BuildBtnAjustes(eng::World& world, JuegoLayout& layout) {
  eng::Object& canvasPlay = *layout.canvasPlayGame;
  eng::Object& btnAjustes = world.Create("BtnAjustes", &canvasPlay);
  auto& rectAjustes = btnAjustes.Add<eng::RectBox>(kBtnAjustesTam);
  rectAjustes.anchor = {1.0f, 1.0f};
  rectAjustes.SetAnchoredPosition(kBtnAjustesPos);
  btnAjustes.Add<eng::UiImage>().sprite = kit::Sprite(img::kSelector);
  btnAjustes.SetLocalEuler({0.0f, 0.0f, 318.0f});
  auto& botonAjustes = btnAjustes.Add<eng::UiButton>();
  layout.btnAjustes = &btnAjustes;
  // Its name under it, on a dark plate that reads over sky and sea; a sibling, as the button itself
  // turns. A larger name stays on the screen: it moves left, its plate's right edge kept clear of it.
  eng::Object& placaAjustes = world.Create("PlacaAjustes", &canvasPlay);
  auto& rectPlaca = placaAjustes.Add<eng::RectBox>();
  rectPlaca.anchor = {1.0f, 1.0f};
  auto& fondoPlaca = placaAjustes.Add<eng::UiImage>();
  fondoPlaca.sprite = kit::Sprite(img::kWhite);
  fondoPlaca.color = kPlacaRotulo;
  fondoPlaca.raycastTarget = false;
  eng::Object& rotuloAjustes = world.Create("RotuloAjustes", &canvasPlay);
  auto& rectRotulo = rotuloAjustes.Add<eng::RectBox>(glm::vec2(140.0f, 30.0f));
  rectRotulo.anchor = {1.0f, 1.0f};
  auto& textoAjustes = rotuloAjustes.Add<eng::UiText>();
  textoAjustes.text = "SETTINGS";
  textoAjustes.fontSize = kLetraAjustes;
  textoAjustes.color = {0.75f, 0.78f, 0.8f, 1.0f};
  // The button comes down where its touch area would reach into the banner's strip.
  eng::Ref<eng::RectBox> boton(&rectAjustes), placa(&rectPlaca), rotulo(&rectRotulo);
  canvasPlay.Add<eng::Arrange>().arrange = [boton, placa, rotulo](float minText) {
    if (!boton || !placa || !rotulo) return;
    const float toque = 0.5f * minText * eng::kMinTouchPoints / eng::kMinTextPoints;
    const float yBoton = std::min(kBtnAjustesPos.y, -tablero::kFranjaAnuncio - toque);
    boton->SetAnchoredPosition({kBtnAjustesPos.x, yBoton});
    const float alto = std::max(kLetraAjustes, minText);
    const glm::vec2 tam{kAnchoAjustes * alto + alto, 1.4f * alto};
    const float x = std::min(kBtnAjustesPos.x, -kMargenAjustes - 0.5f * tam.x);
    const float y = yBoton - 0.5f * kBtnAjustesTam.y - 0.5f * tam.y;
    placa->size = tam;
    placa->SetAnchoredPosition({x, y});
    rotulo->size = {tam.x, alto};
    rotulo->SetAnchoredPosition({x, y});
  };
  return botonAjustes;
}

// The countdown before each level, on a canvas over everything: each digit lands with a beep.
struct CuentaAtras {
  eng::Animator& anim;
  eng::UiText& texto;
};

CuentaAtras BuildCuentaAtras(eng::World& world, JuegoLayout& layout) {
  eng::Object& canvasCuenta = CrearCanvas(world, "CanvasCuentaAtras", kOrdenCanvasCuenta);
  eng::Object& texInicio = world.Create("TexInicio", &canvasCuenta);
  texInicio.Add<eng::RectBox>(kCuentaTam);
  auto& inicioTex = texInicio.Add<eng::UiText>();
  inicioTex.fontSize = kCuentaLetra;
  inicioTex.enabled = false;
  auto& animInicio = texInicio.Add<eng::Animator>();
  animInicio.AddClip({"texIniOn", true, 1.0f, true, [](eng::Object& target, float t) {
                        if (auto* text = target.Get<eng::UiText>()) {
                          text->enabled = true;
                          text->fontSize = kCuentaLetra * (1.15f - 0.15f * t);  // each digit lands
                        }
                      }});
  animInicio.AddClip({"texIniOn", false, 0.0f, false, [](eng::Object& target, float) {
                        if (auto* text = target.Get<eng::UiText>()) text->enabled = false;
                      }});
  auto& beep = texInicio.Add<eng::AudioSource>();
  beep.clip = kit::Clip(snd::kCountdownBeep);
  layout.texInicio = &texInicio;
  return {animInicio, inicioTex};
}

// The level clock on the dashboard: its four digit drums (the last with its carry marker and
// sensor) and the spinning drum in a window of its own.
Reloj& BuildReloj(eng::World& world, JuegoLayout& layout) {
  eng::Object& reloj = world.Create("Reloj", layout.tablero);
  reloj.SetLayer(capas::Cabina);
  reloj.SetLocalPosition(tablero::En(tablero::kReloj));
  reloj.SetLocalScale(glm::vec3(tablero::kEscala));
  tablero::Frente(world, reloj, "TIME", 4, kRotuloCorrido);
  eng::Object& tambores = world.Create("Tambores", &reloj);
  tambores.SetLayer(capas::Cabina);
  auto& relojC = reloj.Add<Reloj>();
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 pos{(static_cast<float>(i) - 1.5f) * tambor::kPaso, 0.0f, 0.0f};
    eng::Object& drum = tambor::Crear(world, tambores, "Tambor" + std::to_string(i), pos);
    relojC.dijitos.push_back(&drum);
    if (i == 3) {
      tambor::Marca(world, drum, nombres::dijito1);
      tambor::Sensor(reloj, pos);
    }
  }
  eng::Object& indicador = tambor::Crear(world, tambores, "DijitoR", kIndicadorPos);
  indicador.SetLocalScale(glm::vec3(kEscalaIndicador));
  tablero::Ventana(world, reloj, kIndicadorPos, kEscalaIndicador);
  relojC.dijitoR = &indicador;
  layout.reloj = &reloj;
  layout.relojTambores = &tambores;
  return relojC;
}

// The clock's alert lamp beside its name: each blink starts with the alarm (the alarm's own
// event); off, the lamp is dark.
void BuildLuzAlerta(eng::World& world, Reloj& relojC) {
  eng::Object& luz = world.Create("LuzAlerta", &relojC.object());
  luz.SetLayer(capas::Cabina);
  luz.SetLocalPosition(kLuzAlertaPos);
  luz.SetLocalScale(glm::vec3(kLuzAlertaTam));
  auto luzMaterial = kit::Pintura(glm::vec4(0.25f, 0.0f, 0.0f, 1.0f));
  luz.Add<eng::MeshRenderer>(std::string(mesh::kSphere), luzMaterial);
  auto& alarma = luz.Add<TimeAlarma>();
  auto& sonidoAlarma = luz.Add<eng::AudioSource>();
  sonidoAlarma.clip = kit::Clip(snd::kAlarm);
  auto& lusAlerta = luz.Add<eng::Animator>();
  auto ultimo = std::make_shared<float>(-1.0f);
  lusAlerta.AddClip(
      {"luzAlerta", true, kLuzAlertaParpadeo, true, [luzMaterial, ultimo, &alarma](eng::Object&, float t) {
         if (t < *ultimo || *ultimo < 0.0f) alarma.AudioAlarma();
         *ultimo = t;
         luzMaterial->color =
             t < 0.5f * kLuzAlertaParpadeo ? glm::vec4(1.0f, 0.05f, 0.0f, 1.0f) : glm::vec4(0.25f, 0.0f, 0.0f, 1.0f);
       }});
  lusAlerta.AddClip({"luzAlerta", false, 0.0f, false, [luzMaterial, ultimo](eng::Object&, float) {
                       *ultimo = -1.0f;
                       luzMaterial->color = glm::vec4(0.25f, 0.0f, 0.0f, 1.0f);
                     }});
  relojC.lusAlerta = &lusAlerta;
}

// The state machine, with its transition sound and the bubbles behind the sea surface; the
// settings button opens its menu. The ammunition and the counters are wired by BuildInstruments,
// the radar by BuildRadar, joistickOn by BuildWeapons.
void BuildGameManager(eng::World& world, eng::Animator& camara, eng::UiButton& botonAjustes, JuegoLayout& layout) {
  eng::Object& gm = world.Create("GameManager");
  auto& transicion = gm.Add<eng::AudioSource>();
  transicion.clip = kit::Clip(snd::kSlide);
  eng::Object& burbujas = world.Create("Burbujas", &gm);
  burbujas.SetLocalPosition(kBurbujasPos);
  auto& particulas = kit::Particulas(burbujas, kit::kBurbuja,
                                     {.ritmo = 10.0f,
                                      .vida = 2.38f,
                                      .velocidad = 0.6f,
                                      .tamano = 0.15f,
                                      .tamanoFinal = 0.3f,
                                      .apertura = 0.5f,
                                      .color = {0.8f, 0.9f, 1.0f, 0.6f}});
  auto& manager = gm.Add<GameManager>();
  manager.camara = &camara;
  manager.menuOpciones = layout.menuOpciones->Get<eng::Animator>();
  manager.menuNexLevel = layout.marcoNexLevel->Get<eng::Animator>();
  manager.menuGameOver = layout.marcoGameOver->Get<eng::Animator>();
  manager.btnAjustes = layout.btnAjustes;
  manager.reloj = layout.reloj;
  manager.canvasStartGame = layout.canvasStartGame->Get<eng::Canvas>();
  manager.canvasPlayGame = layout.canvasPlayGame->Get<eng::Canvas>();
  manager.canvasGameOver = layout.canvasGameOver->Get<eng::Canvas>();
  manager.canvasNexLevel = layout.canvasNexLevel->Get<eng::Canvas>();
  manager.burbujas = &particulas;
  botonAjustes.clicked.push_back([&manager] { manager.SelecMenu(); });
  layout.gameManager = &gm;
}

// The level controller, with the countdown it shows before each level.
void BuildGameController(eng::World& world, const CuentaAtras& cuenta, JuegoLayout& layout) {
  eng::Object& gc = world.Create("GameController");
  auto& controller = gc.Add<GameController>();
  controller.readyOrder = kOrdenGameController;
  controller.texInicio = &cuenta.anim;
  controller.inicioTex = &cuenta.texto;
  layout.gameController = &gc;
}

// The enemy spawner; BuildEnemies fills its lists.
void BuildManagerVarcos(eng::World& world, JuegoLayout& layout) {
  eng::Object& mv = world.Create("ManagerVarcos");
  mv.Add<ManagerVarcos>().tiempoOn = kTiempoOnInicial;
  layout.managerVarcos = &mv;
}

}  // namespace

void BuildFlow(eng::World& world, JuegoLayout& layout) {
  eng::Object& rig = BuildCamara(world, layout);
  layout.tablero = &tablero::Crear(world);  // made between the camera and the rig's animation
  eng::Animator& camara = BuildSubidaCamara(rig, *layout.camaraPrincipal);
  BuildCanvases(world, layout);
  BuildMarcos(world, layout);
  eng::UiButton& botonAjustes = BuildBtnAjustes(world, layout);
  const CuentaAtras cuenta = BuildCuentaAtras(world, layout);
  Reloj& reloj = BuildReloj(world, layout);
  BuildLuzAlerta(world, reloj);
  BuildGameManager(world, camara, botonAjustes, layout);
  BuildGameController(world, cuenta, layout);
  BuildManagerVarcos(world, layout);
}
