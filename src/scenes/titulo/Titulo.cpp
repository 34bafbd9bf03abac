#include "scenes/titulo/Titulo.h"

#include <algorithm>

#include "content/ImageNames.h"
#include "content/MeshNames.h"
#include "content/SoundNames.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Template.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "scenes/Ayuda.h"
#include "scenes/Kit.h"
#include "scenes/Mejores.h"
#include "scenes/Salida.h"
#include "scenes/titulo/Controles.h"
#include "screens/AvisoLanzar.h"
#include "screens/ExplosionTorpedoInicio.h"
#include "screens/MarMueveInicio.h"
#include "screens/MarcasSelector.h"
#include "screens/OndaInicio.h"
#include "screens/Privacidad.h"
#include "screens/SalidaAtras.h"
#include "screens/Selectores.h"
#include "screens/TorpedoInicio.h"

namespace {

namespace img = content::image_names;
namespace mesh = content::mesh_names;
namespace snd = content::sound_names;
using controles::Caja;
using controles::Etiqueta;
using controles::Llama;
using kit::Clip;
using kit::Sprite;

// ---- tuning: what a designer sets in the editor ----

// View: the camera sits at the origin, a little above the water, looking out along +z.
constexpr glm::vec3 kCamaraPos{0.0f, 0.8f, 0.0f};
constexpr glm::vec3 kCamaraEuler{18.0f, 0.0f, 0.0f};  // tipped down: the torpedo's run shows above the console
constexpr float kCamaraFov = 55.0f;
constexpr glm::vec3 kMarPos{0.0f, -0.05f, 0.0f};
constexpr glm::vec2 kMarTiling{1.0f, 1.0f};
constexpr glm::vec3 kControladorPos{0.0f, 0.0f, 4.0f};  // the torpedo is launched from here, then places itself
constexpr float kVolumenMotorTorpedo = 0.8f;

// Console canvas (1920x1080 reference, pixels from the centre).
constexpr int kOrdenConsola = 1;
constexpr int kOrdenPrivacidad = 10;
constexpr glm::vec2 kConsolaPos{0.0f, -390.0f};
constexpr glm::vec2 kConsolaSize{1500.0f, 300.0f};
constexpr glm::vec4 kConsolaApagada{0.35f, 0.35f, 0.38f, 1.0f};
constexpr float kConsolaEncendido = 1.2f;        // seconds the console takes to light up
constexpr glm::vec2 kAlertaPos{-610.0f, 40.0f};  // inside the console
constexpr glm::vec2 kAlertaSize{110.0f, 110.0f};
constexpr float kParpadeo = 0.8f;  // blink period of the alarm light
constexpr glm::vec2 kTextoPos{0.0f, 300.0f};
constexpr glm::vec2 kDialPos{220.0f, 20.0f};
constexpr glm::vec2 kDialSize{190.0f, 190.0f};
constexpr float kDialInicio = selector::k48;  // the player arms the launch by turning it to 128
constexpr glm::vec2 kLanzarPos{520.0f, 20.0f};
constexpr glm::vec2 kLanzarSize{200.0f, 200.0f};
constexpr glm::vec2 kExitPos{-130.0f, 20.0f};
// CONTROLS above BEST GAMES, beside the alarm light.
constexpr glm::vec2 kControlesPos{-410.0f, 58.0f};
constexpr glm::vec2 kMejoresPos{-410.0f, -30.0f};
// Under the dial, the two states it turns between; the one it stands at is lit.
constexpr float kMarcasDialY = -105.0f;
constexpr float kMarcasDialSeparacion = 62.0f;
constexpr glm::vec2 kExitSize{260.0f, 110.0f};
// The line above the console saying what to do, on a dark plate of its own over the sea.
constexpr glm::vec2 kGuiaPos{0.0f, -201.0f};
constexpr glm::vec2 kGuiaTam{1180.0f, 60.0f};
constexpr float kLetraGuia = 36.0f;
constexpr glm::vec2 kCerrarPos{860.0f, 470.0f};
constexpr glm::vec2 kCerrarSize{110.0f, 110.0f};
// The game's version, small, in the top left corner.
constexpr glm::vec2 kVersionPos{-750.0f, 515.0f};
constexpr glm::vec2 kVersionSize{360.0f, 30.0f};
constexpr float kVersionLetra = 24.0f;
constexpr float kVersionAncho = 16.0f;                        // lines: room for a long version on one line
constexpr glm::vec4 kVersionColor{0.1f, 0.16f, 0.28f, 0.9f};  // dark on the sky

// Privacy panel and terms page: opaque, so nothing of the scene shows through; the terms page fills
// the screen, over the console.
constexpr glm::vec2 kPanelPos{0.0f, 170.0f};
// Spans y -60 to 400, which stays clear of the console's top edge at -240.
constexpr glm::vec2 kPanelSize{1000.0f, 460.0f};
constexpr glm::vec4 kPapel{0.85f, 0.87f, 0.9f, 1.0f};

constexpr const char* kTituloJuego = "ARTILLERO";
constexpr const char* kTextoAlerta = "TORPEDO ALERT";

// The pieces join into one string with nothing added between them, so each needs its own trailing
// space. The same holds for the terms below, where only the written \n\n starts a new paragraph.
constexpr const char* kAvisoPrivacidad =
    "Artillero keeps your settings and progress on this device and shows advertisements. "
    "The advertising service may collect information about your device. "
    "Read the terms, or accept them to go on.";

// The text lists the stored items and the advertising details one by one, so a change in what the
// game keeps or sends has to be matched here.
constexpr const char* kTerminosPrivacidad =
    "PRIVACY TERMS\n\n"
    "What the game stores on this device: your settings (sound effects, music, all audio, control "
    "mode), your progress (highest level reached, score, best score, best time allowance), whether "
    "you accepted these terms, whether you have entered the game before, and a small number the game "
    "uses to pace its advertisements. Nothing of this leaves "
    "the device; the game has no account and sends no data of its own.\n\n"
    "Advertising: the game shows a banner and full-screen advertisements through an advertising "
    "service. That service may collect your device's advertising identifier, its model and "
    "operating system, an approximate location derived from the network address, and how you "
    "interact with its advertisements, to choose and measure advertisements. The game's requests "
    "carry fixed example details (a keyword, a gender and a birthday) that are not about you.\n\n"
    "How to reset: clear the game's data (uninstall it, or clear its storage in the phone's "
    "settings; on a computer delete the settings file). You can reset or limit the advertising "
    "identifier in your phone's privacy settings.";

// The intro torpedo's explosion: flame, smoke and one of four sounds.
eng::TemplateRef ExplosionTemplate() {
  return eng::MakeTemplate("ExplosionInicio", [](eng::Object& root) {
    // The burst starts bright orange and small, and ends grey, larger and with zero alpha, so one
    // set of particles serves as flame first and then as smoke.
    kit::Particulas(root, kit::kFuego,
                    {.ritmo = 40.0f,
                     .vida = 0.9f,
                     .velocidad = 1.2f,
                     .tamano = 0.3f,
                     .tamanoFinal = 1.1f,
                     .apertura = 1.2f,
                     .color = {1.0f, 0.8f, 0.4f, 1.0f},
                     .colorFinal = {0.3f, 0.3f, 0.3f, 0.0f}});
    root.Add<eng::AudioSource>();
    auto& e = root.Add<ExplosionTorpedoInicio>();
    e.explosion = kit::Clips({snd::kExplosion, snd::kBigExplosion, snd::kExplosion, snd::kSplash});
  });
}

// The builder function outlives this call, so it captures the explosion template by value. The
// mesh hangs on a child object, while the motor sound and the TorpedoInicio component sit on the
// root.
eng::TemplateRef TorpedoTemplate(eng::TemplateRef explosion) {
  return eng::MakeTemplate("TorpedoInicio", [explosion](eng::Object& root) {
    eng::Object& modelo = root.world().Create("ModeloTorpedo", &root);
    modelo.Add<eng::MeshRenderer>(std::string(mesh::kTorpedo), kit::Pintura({0.3f, 0.32f, 0.34f, 1.0f}));
    auto& motor = root.Add<eng::AudioSource>();
    motor.clip = Clip(snd::kTorpedoRun);
    motor.loop = true;
    motor.volume = kVolumenMotorTorpedo;
    root.Add<TorpedoInicio>().explosion = explosion;
  });
}

void BuildVista(eng::World& w) {
  eng::Object& cam = w.Create("CamaraInicio");
  cam.SetLocalPosition(kCamaraPos);
  cam.SetLocalEuler(kCamaraEuler);
  cam.Add<eng::Camera>().fieldOfView = kCamaraFov;

  eng::Object& mar = w.Create("MarInicio");
  mar.SetLocalPosition(kMarPos);
  auto oceano = kit::Pintura(img::kSeaWaves);
  oceano->normalMap = std::string(img::kSeaNormal);
  oceano->tiling = kMarTiling;
  mar.Add<eng::MeshRenderer>(std::string(mesh::kSeaPlane), oceano);
  // The renderer and MarMueveInicio get the same material, so what the component changes on it
  // shows on the sea plane. A second call to kit::Pintura here would break that link.
  mar.Add<MarMueveInicio>().oceano = oceano;
}

Privacidad& BuildPrivacidad(eng::World& w) {
  eng::Object& root = w.Create("CanvasPrivacidad");
  root.Add<eng::Canvas>().order = kOrdenPrivacidad;
  auto& priv = root.Add<Privacidad>();

  // The consent panel leaves the console's controls free: launching is not tied to the consent.
  eng::Object& panel = Caja(w, root, "PanelPrivacidad", kPanelPos, kPanelSize);
  controles::Imagen(panel, Sprite(img::kPanel), kPapel, true);
  Etiqueta(w, panel, "TituloPrivacidad", {0.0f, 170.0f}, {900.0f, 60.0f}, "PRIVACY", 48.0f, controles::kAmbar);
  Etiqueta(w, panel, "AvisoPrivacidad", {0.0f, 40.0f}, {880.0f, 180.0f}, kAvisoPrivacidad, 30.0f);
  eng::Object& aceptar = Caja(w, panel, "btnAceptar", {220.0f, -150.0f}, {360.0f, 100.0f});
  controles::Boton(aceptar, Sprite(img::kButtonRound), Llama(priv, &Privacidad::Aceptar));
  Etiqueta(w, aceptar, "TextoAceptar", {0.0f, 0.0f}, {340.0f, 80.0f}, "ACCEPT", 34.0f);
  eng::Object& ver = Caja(w, panel, "btnVerPrivacidad", {-220.0f, -150.0f}, {360.0f, 100.0f});
  controles::Boton(ver, Sprite(img::kButtonRound), Llama(priv, &Privacidad::VerPrivacidad));
  Etiqueta(w, ver, "TextoVerPrivacidad", {0.0f, 0.0f}, {340.0f, 80.0f}, "READ TERMS", 34.0f);
  panel.SetActive(false);  // shown by the consent component while the terms are not accepted

  eng::Object& terminos = Caja(w, root, "PaginaPrivacidad", {0.0f, 0.0f}, eng::kReferenceSize);
  controles::Imagen(terminos, Sprite(img::kPanel), kPapel, true);
  Etiqueta(w, terminos, "TextoTerminos", {0.0f, 50.0f}, {1400.0f, 780.0f}, kTerminosPrivacidad, 28.0f,
           controles::kBlanco, eng::TextAlign::Left);
  eng::Object& atras = Caja(w, terminos, "btnAtras", {0.0f, -400.0f}, {300.0f, 100.0f});
  controles::Boton(atras, Sprite(img::kButtonRound), Llama(priv, &Privacidad::Atras));
  Etiqueta(w, atras, "TextoAtras", {0.0f, 0.0f}, {280.0f, 80.0f}, "BACK", 34.0f);
  terminos.SetActive(false);

  priv.panelPrivacidad = &panel;
  priv.privacidad = &terminos;
  return priv;
}

// The controller of the intro, which launches the torpedo and brings the console to life.
OndaInicio& BuildOnda(eng::World& w) {
  eng::Object& ctrl = w.Create("OndaInicio");
  ctrl.SetLocalPosition(kControladorPos);
  controles::Sonido(ctrl, Clip(snd::kRadarPing));
  auto& onda = ctrl.Add<OndaInicio>();
  onda.torpedo = TorpedoTemplate(ExplosionTemplate());
  return onda;
}

// The console's canvas with the game's title and the alert over it.
struct CanvasTitulo {
  eng::Object& root;
  eng::Object& texto;  // the alert
};

CanvasTitulo BuildCanvasTitulo(eng::World& w) {
  eng::Object& root = w.Create("CanvasTitulo");
  root.Add<eng::Canvas>().order = kOrdenConsola;
  Etiqueta(w, root, "TituloJuego", {0.0f, 440.0f}, {1200.0f, 120.0f}, kTituloJuego, 96.0f, controles::kAmbar);
  eng::Object& texto = Caja(w, root, "TextoAlerta", kTextoPos, {900.0f, 90.0f});
  controles::Texto(texto, kTextoAlerta, 60.0f, {1.0f, 0.25f, 0.2f, 1.0f});
  return {root, texto};
}

// The console, dark until the torpedo has gone off; then it lights up, with the radar sound as it
// comes on.
struct Consola {
  eng::Object& consola;
  eng::Animator& encendido;
};

Consola BuildConsola(eng::World& w, eng::Object& root, OndaInicio& onda) {
  eng::Object& consola = Caja(w, root, "Consola", kConsolaPos, kConsolaSize);
  eng::UiImage& fondo = controles::Imagen(consola, Sprite(img::kPanel), kConsolaApagada);
  auto& animConsola = consola.Add<eng::Animator>();
  eng::Ref<eng::UiImage> f(&fondo);
  eng::Ref<OndaInicio> controlador(&onda);
  auto radarDicho = std::make_shared<bool>(false);
  animConsola.AddClip(
      {"tableroOn", true, kConsolaEncendido, false, [f, controlador, radarDicho](eng::Object&, float t) {
         if (!*radarDicho && controlador) {
           *radarDicho = true;
           controlador->AudioRadar();
         }
         if (f) f->color = glm::mix(kConsolaApagada, controles::kBlanco, t / kConsolaEncendido);
       }});
  return {consola, animConsola};
}

// The console's alarm light, blinking while the alert is on.
eng::Animator& BuildLuzAlerta(eng::World& w, eng::Object& consola) {
  eng::Object& alerta = Caja(w, consola, "LuzAlerta", kAlertaPos, kAlertaSize);
  eng::UiImage& luz = controles::Imagen(alerta, Sprite(img::kLampRed));
  auto& animAlerta = alerta.Add<eng::Animator>();
  eng::Ref<eng::UiImage> l(&luz);
  animAlerta.AddClip({"luzAlerta", true, kParpadeo, true, [l](eng::Object&, float t) {
                        if (l) l->color.w = t < kParpadeo * 0.5f ? 1.0f : 0.2f;
                      }});
  animAlerta.AddClip({"luzAlerta", false, 0.1f, false, [l](eng::Object&, float) {
                        if (l) l->color.w = 0.2f;
                      }});
  return animAlerta;
}

// The launch dial, with the two states it turns between under it (the one it stands at lit).
eng::Object& BuildDial(eng::World& w, eng::Object& consola, OndaInicio& onda) {
  eng::Object& dial = Caja(w, consola, "btnAjustes", kDialPos, kDialSize);
  controles::Boton(dial, Sprite(img::kDial), Llama(onda, &OndaInicio::SelecMenu));
  controles::Sonido(dial, Clip(snd::kSwitchClick));
  selector::GirarZ(dial, kDialInicio);
  auto& marcas = dial.Add<MarcasSelector>();
  marcas.selector = &dial;
  eng::UiText& seguro = Etiqueta(w, consola, "MarcaSeguro", {kDialPos.x - kMarcasDialSeparacion, kMarcasDialY},
                                 {130.0f, 50.0f}, "SAFE", 30.0f);
  eng::UiText& armado = Etiqueta(w, consola, "MarcaArmado", {kDialPos.x + kMarcasDialSeparacion, kMarcasDialY},
                                 {130.0f, 50.0f}, "ARMED", 30.0f);
  marcas.marcas = {{selector::k48, &seguro, {0.85f, 0.95f, 0.85f, 1.0f}},
                   {selector::k128, &armado, {1.0f, 0.3f, 0.2f, 1.0f}}};
  return dial;
}

// The exit, shown once the player has entered the game: straight into the game, without the dial.
eng::Object& BuildExit(eng::World& w, eng::Object& consola, OndaInicio& onda) {
  eng::Object& exit = Caja(w, consola, "btnExit", kExitPos, kExitSize);
  controles::Boton(exit, Sprite(img::kButtonRound), Llama(onda, &OndaInicio::ExitEscena));
  Etiqueta(w, exit, "TextoExit", {0.0f, 0.0f}, {240.0f, 80.0f}, "PLAY", 36.0f);
  exit.SetActive(false);
  return exit;
}

// The line above the console saying what to do, on a dark plate of its own over the sea; LAUNCH
// tells it first what the press did.
void BuildGuia(eng::World& w, eng::Object& root, eng::Object& dial, eng::Object& exit, eng::UiButton& botonLanzar) {
  eng::Object& cartelGuia = Caja(w, root, "CartelGuia", kGuiaPos, kGuiaTam);
  controles::Imagen(cartelGuia, Sprite(img::kWhite), {0.05f, 0.07f, 0.1f, 0.7f});
  eng::UiText& guia = Etiqueta(w, cartelGuia, "TextoGuia", {0.0f, 0.0f}, kGuiaTam, "", kLetraGuia);
  controles::Sonido(guia.object(), Clip(snd::kMetalHit), false, 0.7f);
  auto& aviso = cartelGuia.Add<AvisoLanzar>();
  aviso.dial = &dial;
  aviso.btnExit = &exit;
  aviso.texto = &guia;
  botonLanzar.clicked.insert(botonLanzar.clicked.begin(), Llama(aviso, &AvisoLanzar::Lanzado));
}

// The controls card and the best games, each opened by its button on the console: one above the
// other, each with a finger's room, further apart where a finger is larger.
struct Tarjetas {
  TarjetaControles& controles;
  TablaMejores& mejores;
};

Tarjetas BuildTarjetas(eng::World& w, eng::Object& consola) {
  TarjetaControles& tarjeta = ayuda::Tarjeta(w, false);
  eng::Object& botonControles = ayuda::Boton(w, consola, "btnControles", kControlesPos, tarjeta);
  TablaMejores& tablaMejores = mejores::Tarjeta(w);
  eng::Object& botonMejores = mejores::Boton(w, consola, "btnMejores", kMejoresPos, tablaMejores);
  eng::Ref<eng::Object> arriba(&botonControles), abajo(&botonMejores);
  consola.Add<eng::Arrange>().arrange = [arriba, abajo](float minText) {
    if (!arriba || !abajo) return;
    const float medio = 0.5f * (kControlesPos.y + kMejoresPos.y);
    const float toque = 0.5f * minText * eng::kMinTouchPoints / eng::kMinTextPoints;
    const float mitad = std::max(0.5f * (kControlesPos.y - kMejoresPos.y), toque);
    arriba->SetLocalPosition({kControlesPos.x, medio + mitad, 0.0f});
    abajo->SetLocalPosition({kMejoresPos.x, medio - mitad, 0.0f});
  };
  return {tarjeta, tablaMejores};
}

// Leaving asks first: the X, and the back button once nothing is open to close.
SalidaAtras& BuildSalida(eng::World& w, eng::Object& root) {
  SalidaAtras& salida = salida::Pregunta(w);
  eng::Object& cerrar = Caja(w, root, "btnCerrar", kCerrarPos, kCerrarSize);
  controles::Boton(cerrar, Sprite(img::kButtonRound), Llama(salida, &SalidaAtras::Preguntar));
  Etiqueta(w, cerrar, "TextoCerrar", {0.0f, 0.0f}, {100.0f, 80.0f}, "X", 48.0f);
  return salida;
}

// The game's version, small, in the top left corner. Taller words stay in the corner: one line, as
// far from the top edge.
void BuildVersion(eng::World& w, eng::Object& root, const std::string& version) {
  eng::UiText& texto = Etiqueta(w, root, "TextoVersion", kVersionPos, kVersionSize, version, kVersionLetra,
                                kVersionColor, eng::TextAlign::Left);
  eng::Ref<eng::Object> ref(&texto.object());
  root.Add<eng::Arrange>().arrange = [ref](float minText) {
    if (!ref) return;
    const float alto = std::max(kVersionLetra, minText);
    const float arriba = 0.5f * eng::kReferenceSize.y - (kVersionPos.y + 0.5f * kVersionLetra);
    const float y = std::min(kVersionPos.y, 0.5f * eng::kReferenceSize.y - arriba - 0.5f * alto);
    const float ancho = alto > kVersionLetra ? std::max(kVersionSize.x, kVersionAncho * alto) : kVersionSize.x;
    ref->SetLocalPosition({kVersionPos.x + 0.5f * (ancho - kVersionSize.x), y, 0.0f});
    ref->Get<eng::RectBox>()->size = {ancho, kVersionSize.y};
  };
}

}  // namespace

void BuildTitulo(eng::World& w, const std::string& version) {
  BuildVista(w);
  OndaInicio& onda = BuildOnda(w);

  // Console canvas: title, alarm light, console with the dial, the launch button and the exit.
  const CanvasTitulo canvas = BuildCanvasTitulo(w);
  eng::Object& root = canvas.root;
  const Consola panel = BuildConsola(w, root, onda);
  eng::Object& consola = panel.consola;
  eng::Animator& animAlerta = BuildLuzAlerta(w, consola);
  Etiqueta(w, consola, "TextoLanzar", {kLanzarPos.x, -105.0f}, {300.0f, 50.0f}, "LAUNCH", 32.0f, controles::kGris);
  eng::Object& dial = BuildDial(w, consola, onda);
  eng::Object& lanzar = Caja(w, consola, "btnLanzar", kLanzarPos, kLanzarSize);
  eng::UiButton& botonLanzar =
      controles::Boton(lanzar, Sprite(img::kButtonFire), Llama(onda, &OndaInicio::CargarEscena));
  eng::Object& exit = BuildExit(w, consola, onda);
  BuildGuia(w, root, dial, exit, botonLanzar);

  const Tarjetas tarjetas = BuildTarjetas(w, consola);
  SalidaAtras& salida = BuildSalida(w, root);
  if (!version.empty()) BuildVersion(w, root, version);

  onda.alerta = &animAlerta;
  onda.btnAjustes = &dial;
  onda.consola = &panel.encendido;
  onda.texto = &canvas.texto;
  onda.btnExit = &exit;

  Privacidad& privacidad = BuildPrivacidad(w);
  eng::Ref<Privacidad> priv(&privacidad);
  salida.antes.push_back([priv] {  // back on the terms page returns to the consent panel
    if (!priv || !priv->privacidad || !priv->privacidad->activeSelf()) return false;
    priv->Atras();
    return true;
  });
  salida.antes.push_back(ayuda::CerrarConAtras(tarjetas.controles));
  salida.antes.push_back(mejores::CerrarConAtras(tarjetas.mejores));
}
