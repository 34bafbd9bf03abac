// Screens of the scene "juego": the start screen, the in-game panel with its settings menu, the
// game-over screen and the next-level screen, each filled into the canvas BuildFlow made for it.
#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cassert>
#include <string>
#include <vector>

#include "content/ImageNames.h"
#include "content/SoundNames.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/Reloj.h"
#include "scenes/Ayuda.h"
#include "scenes/Kit.h"
#include "scenes/Mejores.h"
#include "scenes/Salida.h"
#include "scenes/juego/Juego.h"
#include "scenes/juego/Tablero.h"
#include "scenes/titulo/Controles.h"
#include "scenes/titulo/Titulo.h"
#include "screens/AvisoInicio.h"
#include "screens/AvisosGameOver.h"
#include "screens/CanvasGame.h"
#include "screens/CanvasGameOver.h"
#include "screens/CanvasNexLevel.h"
#include "screens/CanvasStartGame.h"
#include "screens/Lecturas.h"
#include "screens/MarcasSelector.h"
#include "screens/Objetivo.h"
#include "screens/PantallaCompleta.h"
#include "screens/Pistas.h"
#include "screens/RotuloDe.h"
#include "screens/SalidaAtras.h"
#include "screens/Selectores.h"
#include "screens/TablaMejores.h"
#include "screens/TarjetaControles.h"
#include "words/Estados.h"

namespace {

namespace img = content::image_names;
namespace snd = content::sound_names;
using controles::Caja;
using controles::Etiqueta;
using controles::Llama;
using kit::Clip;
using kit::Sprite;

// ---- tuning: what a designer sets in the editor ----

// The screens' creation steps come before the state machine's, which already calls into them.
constexpr int kOrdenPantallas = -1;

// Parts that slide "in world space" get a canvas scale that makes each slide last a second or two:
// one world unit under a canvas scaled by s is 1/s reference pixels.
constexpr float kEscalaGameOver = 1.0e-4f;  // badge sign at 0.02 units/s: 200 px a second
constexpr float kEscalaNexLevel = 1.0e-3f;  // time-left label at 0.3 units/s: 300 px a second

constexpr float kLetraTitulo = 64.0f;
constexpr float kLetraDato = 56.0f;
constexpr float kLetraRotulo = 30.0f;
constexpr glm::vec2 kLampara{130.0f, 130.0f};
constexpr glm::vec2 kSelector{170.0f, 170.0f};
constexpr glm::vec2 kInterruptor{120.0f, 120.0f};

// Start screen, under the banner's strip: the coming level's four numbers; below them the selector,
// pointing down to the lamp it arms on either side; under each lamp its name, then a word on what a
// press did; the controls card's button in the corner.
constexpr glm::vec2 kStartPanel{1200.0f, 780.0f};
constexpr float kStartPanelY = -30.0f;
constexpr float kStartFilaDatos = 130.0f;
constexpr std::array<float, 4> kStartColumnas{-390.0f, -130.0f, 130.0f, 390.0f};
constexpr float kStartSelectorY = -40.0f;
constexpr glm::vec2 kStartLampara{185.0f, -200.0f};     // each side
constexpr float kStartSelectorInicio = selector::k318;  // Play armed: the Play lamp starts green
constexpr glm::vec2 kStartControles{430.0f, 290.0f};

// Under a pair of lamps: their names, and the word on what a press did; between them, what the
// selector above them is for.
constexpr float kRotuloBajoLampara = 95.0f;
constexpr float kAvisoBajoLampara = 142.0f;
constexpr float kLetraAviso = 34.0f;
constexpr glm::vec2 kAviso{700.0f, 46.0f};
constexpr float kLetraSelector = 26.0f;
constexpr glm::vec2 kRotuloSelector{220.0f, 70.0f};
constexpr const char* kTextoSelector = "TURN TO\nCHOOSE";

// In-game panel: read-outs under the dashboard beside the radar, each under its name; a hint line
// over the view; the settings menu inside the sliding panel.
constexpr glm::vec2 kTargetPos{-650.0f, 190.0f};  // left-aligned from here
constexpr glm::vec2 kTorpedoPos{-650.0f, 105.0f};
constexpr float kRotuloLectura = 34.0f;  // the name sits this far above its read-out
constexpr float kLetraLectura = 30.0f;
constexpr float kLetraRotuloLectura = 22.0f;
constexpr float kEntreLineas = 8.0f;     // between a name and its read-out, and
constexpr float kEntreLecturas = 25.0f;  // between the aimed ship's read-out and the torpedo's name
constexpr float kHolgura = 4.0f;         // between the plate and the dashboard
constexpr float kAnchoLectura = 17.0f;   // the aimed ship's read-out at its longest, in lines
constexpr float kBordePlaca = 10.0f;
const glm::vec4 kPlacaLecturas{0.05f, 0.07f, 0.1f, 0.55f};
constexpr glm::vec2 kPistaPos{0.0f, -90.0f};
constexpr glm::vec2 kCartelPista{1440.0f, 64.0f};
constexpr float kLetraPista = 38.0f;
constexpr float kMenuFilaPausa = 320.0f;
constexpr float kMenuFilaNivel = 262.0f;
constexpr float kMenuFilaRecord = 218.0f;
constexpr float kMenuFilaControl = 128.0f;
constexpr float kMenuFilaAudio = -80.0f;
constexpr std::array<float, 4> kMenuColumnasAudio{-375.0f, -125.0f, 125.0f, 375.0f};  // and fullscreen
constexpr float kMenuMarca = 64.0f;        // ON and OFF sit this far to each side of their switch, and up
constexpr float kSobreInterruptor = 2.0f;  // at least this far over its square
constexpr float kLetraMarca = 24.0f;
constexpr float kMenuFilaBotones = -285.0f;
constexpr glm::vec2 kConfirmacion{760.0f, 330.0f};
constexpr glm::vec3 kRayoPos{0.0f, 0.9f, 6.0f};  // lightning over the sea, in front of the window

// Game-over screen: results and records, the badge sign, the selector and lamps, the holes (on the
// plate between the words, drawn under them).
constexpr glm::vec2 kGameOverPanel{1300.0f, 880.0f};
constexpr float kGameOverY = -15.0f;       // the whole screen sits this far down, under the banner's strip
constexpr float kGameOverPanelY = -50.0f;  // the plate reaches further down than up, for the lamps' words
constexpr float kFilaPerdidos = 32.0f;     // the points not kept, under the results
constexpr float kFilaMejores = -18.0f;     // the place in the best games
constexpr float kLetraNota = 28.0f;
constexpr float kAnchoNota = 1200.0f;
constexpr float kAnchoNotaLarga = 35.4f;                // the rule's line (no points in the level), in lines
constexpr float kHuecoNotas = 6.0f;                     // under the points, and between the two lines
constexpr glm::vec2 kMejoresGameOver{480.0f, -150.0f};  // BEST GAMES, right of the selector
constexpr float kColJugador = -160.0f;
constexpr float kColRecord = 300.0f;
constexpr float kFilaNivel = 165.0f;
constexpr float kFilaPuntos = 90.0f;
constexpr glm::vec3 kReposoCartel{148.6f, -61.0f, 0.0f};  // the sign's rest place (the game puts it back there)
constexpr glm::vec2 kCartelTarget{300.0f, 190.0f};        // beside the records: about 300 px, 1.5 s
constexpr glm::vec2 kCartel{420.0f, 130.0f};
constexpr float kGameOverSelectorY = -150.0f;
constexpr glm::vec2 kGameOverLampara{185.0f, -290.0f};
constexpr float kGameOverSelectorInicio = selector::k318;  // Play armed
constexpr glm::vec2 kAgujero{96.0f, 96.0f};
constexpr std::array<glm::vec2, 14> kAgujeros{{{-520.0f, 290.0f},
                                               {515.0f, 295.0f},
                                               {-440.0f, 245.0f},
                                               {560.0f, 185.0f},
                                               {-560.0f, -55.0f},
                                               {560.0f, -35.0f},
                                               {-330.0f, -10.0f},
                                               {330.0f, -35.0f},
                                               {-470.0f, -215.0f},
                                               {470.0f, -185.0f},
                                               {0.0f, -245.0f},
                                               {-530.0f, -330.0f},
                                               {535.0f, -325.0f},
                                               {-120.0f, -40.0f}}};
constexpr float kVolumenMetal = 0.7f;

// Next-level screen: the four numbers, the time-left label below the allowance, the Play button
// and the word on what a press did.
constexpr glm::vec2 kNexPanel{1200.0f, 800.0f};
constexpr float kNexY = -30.0f;
constexpr float kNexFilaDatos = 150.0f;
constexpr std::array<float, 4> kNexColumnas{-390.0f, -130.0f, 130.0f, 390.0f};  // level, ships, aircraft, time
constexpr glm::vec2 kSumaTarget{390.0f, -200.0f};  // 350 px below the allowance: about 1.2 s
constexpr glm::vec2 kNexPlayPos{0.0f, -275.0f};
constexpr glm::vec2 kNexPlay{300.0f, 110.0f};

// What a level takes, under the countdown, on a dark plate over the view.
constexpr glm::vec2 kObjetivoPos{0.0f, -135.0f};  // over the joystick, the lamps and the buttons
constexpr glm::vec2 kObjetivo{1260.0f, 100.0f};
constexpr float kLetraObjetivo = 36.0f;

const glm::vec4 kVerdeLectura{0.55f, 1.0f, 0.55f, 1.0f};
const glm::vec4 kAmarilloSuma{1.0f, 0.9f, 0.2f, 1.0f};
const glm::vec4 kPista{1.0f, 0.95f, 0.75f, 1.0f};

// Sounds of the buttons: objects the level controller finds by name (AudioBotones).
constexpr const char* kSonidoBoton = "SonidoBoton";
constexpr const char* kSonidoInterruptor = "SonidoInterruptor";

struct Lamparas {
  eng::SpriteRef roja = Sprite(img::kLampRed);
  eng::SpriteRef verde = Sprite(img::kLampGreen);
};

eng::Canvas& PrepararCanvas(eng::Object& o) {
  if (auto* c = o.Get<eng::Canvas>()) return *c;
  return o.Add<eng::Canvas>();
}

// Button sound through the level controller, the game's own button-sound operation.
std::function<void()> SonidoDe(const char* nombre) {
  return [nombre] {
    if (GameController::instancia) GameController::instancia->AudioBotones(nombre);
  };
}

eng::UiButton& Pulsador(eng::Object& o, eng::SpriteRef sprite, std::function<void()> click, const char* sonido) {
  eng::UiButton& b = controles::Boton(o, std::move(sprite), std::move(click));
  b.pressed.push_back(SonidoDe(sonido));
  return b;
}

// A rotary selector whose pointer hangs down, so that turned to 318 it points down to the left (the
// lamp it arms there) and turned to 42 down to the right. The knob's picture is turned half round on
// a child; the selector itself keeps its angle, its place and its button.
eng::Object& SelectorHaciaAbajo(eng::World& w, eng::Object& parent, const char* name, glm::vec2 at,
                                std::function<void()> click, float inicio) {
  eng::Object& sel = Caja(w, parent, name, at, kSelector);
  auto& boton = sel.Add<eng::UiButton>();
  boton.clicked.push_back(std::move(click));
  boton.pressed.push_back(SonidoDe(kSonidoInterruptor));
  eng::Object& perilla = Caja(w, sel, std::string(name) + "Perilla", {0.0f, 0.0f}, kSelector);
  controles::Imagen(perilla, Sprite(img::kSelector), controles::kBlanco, true);
  selector::GirarZ(perilla, 180.0f);
  selector::GirarZ(sel, inicio);
  return sel;
}

// A lamp that starts (or continues) through the advertising handshake, with the word that says what
// its press did under its name. `armaConLuz`: only a lit lamp starts anything.
eng::Object& LamparaDeInicio(eng::World& w, eng::Object& parent, const char* name, glm::vec2 at, eng::SpriteRef sprite,
                             std::function<void()> click, const char* rotulo, const eng::SpriteRef& encendida,
                             bool armaConLuz) {
  eng::Object& lampara = Caja(w, parent, name, at, kLampara);
  eng::UiButton& boton = Pulsador(lampara, std::move(sprite), std::move(click), kSonidoBoton);
  Etiqueta(w, parent, std::string("Rotulo") + name, at - glm::vec2(0.0f, kRotuloBajoLampara), {300.0f, 50.0f}, rotulo,
           kLetraRotulo);
  eng::UiText& texto = Etiqueta(w, parent, std::string("Aviso") + name, at - glm::vec2(0.0f, kAvisoBajoLampara), kAviso,
                                "", kLetraAviso, controles::kAmbar);
  auto& aviso = lampara.Add<AvisoInicio>();
  aviso.texto = &texto;
  if (armaConLuz) {
    aviso.lampara = lampara.Get<eng::UiImage>();
    aviso.encendida = encendida;
  }
  eng::Ref<AvisoInicio> ref(&aviso);
  boton.clicked.insert(boton.clicked.begin(), [ref] {
    if (ref) ref->Antes();
  });
  boton.clicked.push_back([ref] {
    if (ref) ref->Despues();
  });
  return lampara;
}

// Marks round a two-way switch: `en42` where it points at 42 degrees (up and to the left), `en318`
// at 318 (up and to the right); the one it stands at is lit.
void Marcas(eng::World& w, eng::Object& parent, eng::Object& sw, glm::vec2 at, const char* en42, const char* en318) {
  auto& marcas = sw.Add<MarcasSelector>();
  marcas.selector = &sw;
  const auto lugar = [at](float lado, float alto) {
    // Clear of the switch's square, whatever the size of the words.
    const float y = std::max(kMenuMarca, 0.5f * kInterruptor.y + kSobreInterruptor + 0.5f * alto);
    return at + glm::vec2(lado * kMenuMarca, y);
  };
  eng::UiText& a = Etiqueta(w, parent, std::string("Marca") + sw.name() + en42, lugar(-1.0f, kLetraMarca),
                            {90.0f, 34.0f}, en42, kLetraMarca);
  eng::UiText& b = Etiqueta(w, parent, std::string("Marca") + sw.name() + en318, lugar(1.0f, kLetraMarca),
                            {90.0f, 34.0f}, en318, kLetraMarca);
  marcas.marcas = {{selector::k42, &a}, {selector::k318, &b}};
  eng::Ref<eng::Object> ra(&a.object()), rb(&b.object());
  sw.Add<eng::Arrange>().arrange = [ra, rb, lugar](float minText) {
    if (!ra || !rb) return;
    const float alto = std::max(kLetraMarca, minText);
    const glm::vec2 pa = lugar(-1.0f, alto), pb = lugar(1.0f, alto);
    ra->SetLocalPosition({pa.x, pa.y, 0.0f});
    rb->SetLocalPosition({pb.x, pb.y, 0.0f});
  };
}

void BuildSonidosBotones(eng::World& w) {
  eng::Object& boton = w.Create(kSonidoBoton);
  controles::Sonido(boton, Clip(snd::kButtonClick));
  eng::Object& interruptor = w.Create(kSonidoInterruptor);
  controles::Sonido(interruptor, Clip(snd::kSwitchClick));
}

// ---- start screen ----

void BuildStartGame(eng::World& w, JuegoLayout& layout, const Lamparas& luz, TarjetaControles& tarjeta) {
  eng::Object& root = *layout.canvasStartGame;
  PrepararCanvas(root);
  auto& start = root.Add<CanvasStartGame>();
  start.readyOrder = kOrdenPantallas;

  eng::Object& panel = Caja(w, root, "PanelStartGame", {0.0f, kStartPanelY}, kStartPanel);
  controles::Imagen(panel, Sprite(img::kPanel), {0.8f, 0.82f, 0.85f, 1.0f});
  Etiqueta(w, panel, "TituloStartGame", {0.0f, 290.0f}, {1000.0f, 90.0f}, "ARTILLERO", kLetraTitulo, controles::kAmbar);
  ayuda::Boton(w, panel, "btnControlesStart", kStartControles, tarjeta);

  const std::array<const char*, 4> rotulos{"TIME", "SHIPS", "AIRCRAFT", "LEVEL"};
  const std::array<const char*, 4> nombres{"InfoTiempoStart", "InfoBarcosStart", "InfoAvionesStart", "InfoLevelStart"};
  const std::array<const char*, 4> iniciales{"0035", "1", "0", "0"};
  std::array<eng::UiText*, 4> datos{};
  for (size_t i = 0; i < 4; ++i) {
    const float x = kStartColumnas[i];
    Etiqueta(w, panel, std::string("Rotulo") + nombres[i], {x, kStartFilaDatos + 70.0f}, {240.0f, 50.0f}, rotulos[i],
             kLetraRotulo, controles::kGris);
    datos[i] = &Etiqueta(w, panel, nombres[i], {x, kStartFilaDatos}, {240.0f, 70.0f}, iniciales[i], kLetraDato);
  }

  eng::Object& sel = SelectorHaciaAbajo(w, panel, "btnAjustesStart", {0.0f, kStartSelectorY},
                                        Llama(start, &CanvasStartGame::SelecMenu), kStartSelectorInicio);
  const bool playArmado = kStartSelectorInicio == selector::k318;
  eng::Object& play =
      LamparaDeInicio(w, panel, "btnPlayStart", {-kStartLampara.x, kStartLampara.y}, playArmado ? luz.verde : luz.roja,
                      Llama(start, &CanvasStartGame::PlayGame), "NEW GAME", luz.verde, true);
  eng::Object& cont = LamparaDeInicio(w, panel, "btnContinuaStart", {kStartLampara.x, kStartLampara.y},
                                      playArmado ? luz.roja : luz.verde, Llama(start, &CanvasStartGame::ContinueGame),
                                      "CONTINUE", luz.verde, true);

  Etiqueta(w, panel, "RotuloSelectorStart", {0.0f, kStartLampara.y}, kRotuloSelector, kTextoSelector, kLetraSelector,
           controles::kGris);

  start.btnAjustes = &sel;
  start.btnPlay = play.Get<eng::UiImage>();
  start.btnContinua = cont.Get<eng::UiImage>();
  start.luzRoja = luz.roja;
  start.luzRVerde = luz.verde;
  start.canvasPlay = layout.canvasPlayGame ? layout.canvasPlayGame->Get<eng::Canvas>() : nullptr;
  start.infoTiempo = datos[0];
  start.infoBarcos = datos[1];
  start.infoAviones = datos[2];
  start.infoLevel = datos[3];
}

// ---- in-game panel and settings menu ----

// The read-outs, shown only in play and dimmed while not current, on a dark plate that reads over
// sky and sea; their lines move apart as they grow, and down under a dashboard drawn larger.
void BuildLecturas(eng::World& w, eng::Object& root, CanvasGame& juego) {
  eng::Object& lecturas = Caja(w, root, "Lecturas", {0.0f, 0.0f}, {10.0f, 10.0f});
  eng::Object& placa = Caja(w, lecturas, "PlacaLecturas", {0.0f, 0.0f}, {10.0f, 10.0f});
  controles::Imagen(placa, Sprite(img::kWhite), kPlacaLecturas);
  juego.targeDistance = &Etiqueta(w, lecturas, "TargeDistance", kTargetPos, {0.0f, 40.0f}, "", kLetraLectura,
                                  kVerdeLectura, eng::TextAlign::Left);
  juego.disanciaTorpedo1 = &Etiqueta(w, lecturas, "DisanciaTorpedo", kTorpedoPos, {0.0f, 40.0f}, "000", kLetraLectura,
                                     kVerdeLectura, eng::TextAlign::Left);
  eng::UiText& rotuloTarget =
      Etiqueta(w, lecturas, "RotuloTarget", kTargetPos + glm::vec2(0.0f, kRotuloLectura), {0.0f, 30.0f}, "AIMED SHIP",
               kLetraRotuloLectura, controles::kGris, eng::TextAlign::Left);
  eng::UiText& rotuloTorpedo =
      Etiqueta(w, lecturas, "RotuloTorpedo", kTorpedoPos + glm::vec2(0.0f, kRotuloLectura), {0.0f, 30.0f}, "TORPEDO",
               kLetraRotuloLectura, controles::kGris, eng::TextAlign::Left);
  {
    const std::array<eng::Ref<eng::Object>, 5> partes{&rotuloTarget.object(), &juego.targeDistance->object(),
                                                      &rotuloTorpedo.object(), &juego.disanciaTorpedo1->object(),
                                                      &placa};
    root.Add<eng::Arrange>().arrange = [partes](float minText) {
      for (const auto& p : partes)
        if (!p) return;
      const float nombre = std::max(kLetraRotuloLectura, minText);
      const float lectura = std::max(kLetraLectura, minText);
      // At the reference size the lines stand where they always have; the top goes down under
      // the dashboard, with kHolgura between.
      const float arriba = std::min(kTargetPos.y + kRotuloLectura + 0.5f * kLetraRotuloLectura,
                                    tablero::BajoPlacas(tablero::Acerca(minText)) - kHolgura - kBordePlaca);
      const float nombreTarget = arriba - 0.5f * nombre;
      const float target = nombreTarget - 0.5f * nombre - kEntreLineas - 0.5f * lectura;
      const float nombreTorpedo = target - 0.5f * lectura - kEntreLecturas - 0.5f * nombre;
      const float torpedo = nombreTorpedo - 0.5f * nombre - kEntreLineas - 0.5f * lectura;
      const float x = kTargetPos.x;
      partes[0]->SetLocalPosition({x, nombreTarget, 0.0f});
      partes[1]->SetLocalPosition({x, target, 0.0f});
      partes[2]->SetLocalPosition({x, nombreTorpedo, 0.0f});
      partes[3]->SetLocalPosition({x, torpedo, 0.0f});
      const float abajo = torpedo - 0.5f * lectura;
      const glm::vec2 tam{kAnchoLectura * lectura + 2.0f * kBordePlaca, arriba - abajo + 2.0f * kBordePlaca};
      partes[4]->Get<eng::RectBox>()->size = tam;
      partes[4]->SetLocalPosition({x - kBordePlaca + 0.5f * tam.x, 0.5f * (arriba + abajo), 0.0f});
    };
  }
  auto& vigentes = root.Add<Lecturas>();
  vigentes.grupo = &lecturas;
  vigentes.blanco = juego.targeDistance.get();
  vigentes.torpedo = juego.disanciaTorpedo1.get();
  vigentes.viva = kVerdeLectura;
}

// The hint line, on a dark plate of its own so that it reads over sea and sky.
void BuildPista(eng::World& w, eng::Object& root) {
  auto& pistas = root.Add<Pistas>();
  eng::Object& cartel = Caja(w, root, "CartelPista", kPistaPos, kCartelPista);
  controles::Imagen(cartel, Sprite(img::kWhite), {0.05f, 0.07f, 0.1f, 0.65f});
  pistas.texto = &Etiqueta(w, cartel, "Pista", {0.0f, 0.0f}, kCartelPista, "", kLetraPista, kPista);
  pistas.cartel = &cartel;
}

// The settings menu's heading: PAUSED, the level and the record.
void BuildCabeceraMenu(eng::World& w, eng::Object& menu, CanvasGame& juego) {
  Etiqueta(w, menu, "RotuloPausa", {0.0f, kMenuFilaPausa}, {800.0f, 60.0f}, "PAUSED", 48.0f, controles::kAmbar);
  juego.nivelInfo =
      &Etiqueta(w, menu, "NivelInfo", {0.0f, kMenuFilaNivel}, {800.0f, 46.0f}, "", 34.0f, controles::kBlanco);
  juego.recordInfo =
      &Etiqueta(w, menu, "RecordInfo", {0.0f, kMenuFilaRecord}, {800.0f, 46.0f}, "", 34.0f, controles::kBlanco);
}

// The control mode: the mode switch between the TILT and JOYSTICK lamps, sparking while it is held.
// The switch.
eng::Object& BuildControlMenu(eng::World& w, eng::Object& menu, CanvasGame& juego) {
  std::vector<eng::SpriteRef> interructor{Sprite(img::kSwitchOff), Sprite(img::kSwitchOn), Sprite(img::kLampRed),
                                          Sprite(img::kLampGreen)};
  Etiqueta(w, menu, "RotuloControl", {-380.0f, kMenuFilaControl}, {200.0f, 50.0f}, "CONTROL", kLetraRotulo,
           controles::kGris);
  eng::Object& giro = Caja(w, menu, "LuzGiro", {-160.0f, kMenuFilaControl}, {70.0f, 70.0f});
  juego.luzGiro = &controles::Imagen(giro, interructor[2]);
  Etiqueta(w, menu, "RotuloGiro", {-160.0f, kMenuFilaControl - 70.0f}, {180.0f, 40.0f}, "TILT", kLetraRotulo);
  eng::Object& modo = Caja(w, menu, "btnSelector", {0.0f, kMenuFilaControl}, kInterruptor);
  auto& botonModo = Pulsador(modo, Sprite(img::kSelector), Llama(juego, &CanvasGame::SelecControl), kSonidoInterruptor);
  botonModo.pressed.push_back(Llama(juego, &CanvasGame::ParticulaRayoOn));
  botonModo.released.push_back(Llama(juego, &CanvasGame::ParticulaRayoOff));
  eng::Object& joy = Caja(w, menu, "LuzJoystick", {160.0f, kMenuFilaControl}, {70.0f, 70.0f});
  juego.luzJoystick = &controles::Imagen(joy, interructor[3]);
  Etiqueta(w, menu, "RotuloJoystick", {160.0f, kMenuFilaControl - 70.0f}, {200.0f, 40.0f}, "JOYSTICK", kLetraRotulo);
  juego.interructor = std::move(interructor);
  return modo;
}

// Three sound switches, each with ON and OFF at the two angles it turns between.
std::array<eng::Object*, 3> BuildSonidoMenu(eng::World& w, eng::Object& menu, CanvasGame& juego) {
  const std::array<const char*, 3> nombres{"btnFx", "btnMusic", "btnAudio"};
  const std::array<const char*, 3> rotulos{"EFFECTS", "MUSIC", "AUDIO"};
  std::array<eng::Object*, 3> interruptores{};
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 at{kMenuColumnasAudio[static_cast<size_t>(i)], kMenuFilaAudio};
    eng::Object& sw = Caja(w, menu, nombres[static_cast<size_t>(i)], at, kInterruptor);
    eng::Ref<CanvasGame> ref(&juego);
    Pulsador(
        sw, Sprite(img::kSelector),
        [ref, i] {
          if (ref) ref->MenuAudio(i);
        },
        kSonidoInterruptor);
    Etiqueta(w, menu, std::string("Rotulo") + nombres[static_cast<size_t>(i)], at - glm::vec2(0.0f, 90.0f),
             {220.0f, 40.0f}, rotulos[static_cast<size_t>(i)], kLetraRotulo);
    Marcas(w, menu, sw, at, "ON", "OFF");
    interruptores[static_cast<size_t>(i)] = &sw;
  }
  return interruptores;
}

// Fullscreen, where the display can fill the monitor.
void BuildPantallaMenu(eng::World& w, eng::Object& menu) {
  const glm::vec2 enPantalla{kMenuColumnasAudio[3], kMenuFilaAudio};
  eng::Object& grupo = Caja(w, menu, "GrupoPantalla", {0.0f, 0.0f}, {10.0f, 10.0f});
  eng::Object& pantalla = Caja(w, grupo, "btnPantalla", enPantalla, kInterruptor);
  auto& completa = menu.Add<PantallaCompleta>();
  Pulsador(pantalla, Sprite(img::kSelector), Llama(completa, &PantallaCompleta::Cambiar), kSonidoInterruptor);
  Etiqueta(w, grupo, "RotuloPantalla", enPantalla - glm::vec2(0.0f, 90.0f), {240.0f, 40.0f}, "FULLSCREEN",
           kLetraRotulo);
  Marcas(w, grupo, pantalla, enPantalla, "ON", "OFF");
  completa.interruptor = &pantalla;
  completa.grupo = &grupo;
}

// Leaving the game from the menu asks first, then goes back to the title scene with the settings
// button in its play position (the game keeps what it has saved). The question goes with the menu.
void BuildSalidaMenu(eng::World& w, eng::Object& menu, CanvasGame& juego, const JuegoLayout& layout) {
  eng::Object& salir = Caja(w, menu, "btnSalir", {200.0f, kMenuFilaBotones}, {240.0f, 76.0f});
  Etiqueta(w, salir, "RotuloSalir", {0.0f, 0.0f}, {220.0f, 50.0f}, "EXIT", kLetraRotulo);
  eng::Object& confirma = Caja(w, menu, "ConfirmaSalida", {0.0f, -20.0f}, kConfirmacion);
  controles::Imagen(confirma, Sprite(img::kPanel), {0.5f, 0.5f, 0.54f, 1.0f}, true);  // nothing under it is pressed
  Etiqueta(w, confirma, "TextoConfirmaSalida", {0.0f, 70.0f}, {680.0f, 120.0f},
           "Leave the game for the title screen? The level under way is lost; the level and score you have "
           "reached are kept.",
           30.0f);
  eng::Object& dejar = Caja(w, confirma, "btnConfirmaSalir", {-160.0f, -90.0f}, {240.0f, 76.0f});
  Etiqueta(w, dejar, "RotuloConfirmaSalir", {0.0f, 0.0f}, {220.0f, 50.0f}, "LEAVE", kLetraRotulo);
  eng::Object& quedar = Caja(w, confirma, "btnQuedarse", {160.0f, -90.0f}, {240.0f, 76.0f});
  Etiqueta(w, quedar, "RotuloQuedarse", {0.0f, 0.0f}, {220.0f, 50.0f}, "STAY", kLetraRotulo);
  confirma.SetActive(false);
  eng::Ref<eng::Object> caja(&confirma);
  const auto mostrar = [caja](bool on) {
    return [caja, on] {
      if (caja) caja->SetActive(on);
    };
  };
  Pulsador(salir, Sprite(img::kButtonRound), mostrar(true), kSonidoBoton);
  Pulsador(quedar, Sprite(img::kButtonRound), mostrar(false), kSonidoBoton);
  eng::Engine* engine = &w.engine();
  auto& botonDejar = Pulsador(dejar, Sprite(img::kButtonRound), Llama(juego, &CanvasGame::SalirDelJuego), kSonidoBoton);
  botonDejar.clicked.push_back([engine] { engine->LoadScene(kTitulo); });
  if (layout.btnAjustes)
    if (auto* b = layout.btnAjustes->Get<eng::UiButton>()) b->clicked.push_back(mostrar(false));
}

// The sparks of the mode switch, over the sea in front of the window.
eng::Object& BuildRayo(eng::World& w) {
  eng::Object& rayo = w.Create("ParRayo");
  rayo.SetLocalPosition(kRayoPos);
  kit::Particulas(rayo, kit::kChispa,
                  {.ritmo = 60.0f,
                   .vida = 0.25f,
                   .velocidad = 3.0f,
                   .tamano = 0.08f,
                   .tamanoFinal = 0.02f,
                   .apertura = 3.1f,
                   .color = {0.7f, 0.85f, 1.0f, 1.0f},
                   .colorFinal = {0.4f, 0.5f, 1.0f, 0.0f}});
  return rayo;
}

// The in-game panel (read-outs, hints) and the settings menu in BuildFlow's sliding panel; the game
// stands still while the menu is open.
void BuildCanvasGame(eng::World& w, JuegoLayout& layout, TarjetaControles& tarjeta) {
  eng::Object& root = *layout.canvasPlayGame;
  PrepararCanvas(root);
  auto& juego = root.Add<CanvasGame>();
  juego.readyOrder = kOrdenPantallas;
  BuildLecturas(w, root, juego);
  BuildPista(w, root);

  eng::Object* menu = layout.menuOpciones;
  assert(menu);
  BuildCabeceraMenu(w, *menu, juego);
  eng::Object& modo = BuildControlMenu(w, *menu, juego);
  const std::array<eng::Object*, 3> interruptores = BuildSonidoMenu(w, *menu, juego);
  BuildPantallaMenu(w, *menu);
  ayuda::Boton(w, *menu, "btnControlesMenu", {-200.0f, kMenuFilaBotones}, tarjeta);
  BuildSalidaMenu(w, *menu, juego, layout);
  eng::Object& rayo = BuildRayo(w);

  juego.Joystick = layout.joystick;
  juego.btnSelector = &modo;
  juego.btnFx = interruptores[0];
  juego.btnMusic = interruptores[1];
  juego.btnAudio = interruptores[2];
  juego.parRayo = &rayo;
}

// ---- game-over screen ----

// A place on the game-over screen, which sits a little down, under the banner's strip.
glm::vec2 EnGameOver(glm::vec2 p) {
  return p + glm::vec2(0.0f, kGameOverY);
}

// The plate, the parent of the holes (made before every word, so the words are drawn over them),
// and the results: this game's level and points beside the records. The holes' parent.
eng::Object& BuildResultados(eng::World& w, eng::Object& marco, CanvasGameOver& over) {
  const auto en = EnGameOver;
  eng::Object& panel = Caja(w, marco, "PanelGameOver", en({0.0f, kGameOverPanelY}), kGameOverPanel);
  controles::Imagen(panel, Sprite(img::kPanel), {0.75f, 0.72f, 0.72f, 1.0f});
  eng::Object& agujeros = Caja(w, marco, "Agujeros", {0.0f, 0.0f}, {10.0f, 10.0f});
  Etiqueta(w, marco, "TituloGameOver", en({0.0f, 315.0f}), {1000.0f, 90.0f}, "GAME OVER", kLetraTitulo,
           {1.0f, 0.3f, 0.25f, 1.0f});
  Etiqueta(w, marco, "RotuloJugador", en({kColJugador, kFilaNivel + 60.0f}), {300.0f, 50.0f}, "THIS GAME", kLetraRotulo,
           controles::kGris);
  Etiqueta(w, marco, "RotuloRecord", en({kColRecord, kFilaNivel + 60.0f}), {300.0f, 50.0f}, "RECORD", kLetraRotulo,
           controles::kGris);
  Etiqueta(w, marco, "RotuloNivelGameOver", en({-450.0f, kFilaNivel}), {240.0f, 60.0f}, "LEVEL", kLetraRotulo);
  Etiqueta(w, marco, "RotuloPuntosGameOver", en({-450.0f, kFilaPuntos}), {240.0f, 60.0f}, "POINTS", kLetraRotulo);
  over.playerLevel =
      &Etiqueta(w, marco, "PlayerLevel", en({kColJugador, kFilaNivel}), {300.0f, 70.0f}, "0", kLetraDato);
  over.playerPoints =
      &Etiqueta(w, marco, "PlayerPoints", en({kColJugador, kFilaPuntos}), {300.0f, 70.0f}, "0", kLetraDato);
  over.recorLevel = &Etiqueta(w, marco, "RecorLevel", en({kColRecord, kFilaNivel}), {300.0f, 70.0f}, "0", kLetraDato,
                              controles::kAmbar);
  over.recorPoints = &Etiqueta(w, marco, "RecorPoints", en({kColRecord, kFilaPuntos}), {300.0f, 70.0f}, "0", kLetraDato,
                               controles::kAmbar);
  return agujeros;
}

// The selector and lamps: Play back to the start screen, Continue replays the lost level.
void BuildSelectorGameOver(eng::World& w, eng::Object& marco, CanvasGameOver& over, const Lamparas& luz) {
  const auto en = EnGameOver;
  eng::Object& sel = SelectorHaciaAbajo(w, marco, "btnAjustesGameOver", en({0.0f, kGameOverSelectorY}),
                                        Llama(over, &CanvasGameOver::SelecMenu), kGameOverSelectorInicio);
  const bool playArmado = kGameOverSelectorInicio == selector::k318;
  const glm::vec2 aPlay = en({-kGameOverLampara.x, kGameOverLampara.y});
  eng::Object& play = Caja(w, marco, "btnPlayGameOver", aPlay, kLampara);
  Pulsador(play, playArmado ? luz.verde : luz.roja, Llama(over, &CanvasGameOver::StarGame), kSonidoBoton);
  Etiqueta(w, marco, "RotuloPlayGameOver", aPlay - glm::vec2(0.0f, kRotuloBajoLampara), {240.0f, 50.0f}, "MENU",
           kLetraRotulo);
  eng::Object& cont =
      LamparaDeInicio(w, marco, "btnContinuaGameOver", en(kGameOverLampara), playArmado ? luz.roja : luz.verde,
                      Llama(over, &CanvasGameOver::ContinueGame), "CONTINUE", luz.verde, true);
  Etiqueta(w, marco, "RotuloSelectorGameOver", en({0.0f, kGameOverLampara.y}), kRotuloSelector, kTextoSelector,
           kLetraSelector, controles::kGris);
  over.btnAjustes = &sel;
  over.btnPlay = play.Get<eng::UiImage>();
  over.btnContinua = cont.Get<eng::UiImage>();
  over.luzRoja = luz.roja;
  over.luzRVerde = luz.verde;
}

// What the results do not say: the points not kept, the place among the best games, and the button
// that opens them.
void BuildAvisosGameOver(eng::World& w, eng::Object& marco, TablaMejores& tabla) {
  const auto en = EnGameOver;
  auto& avisos = marco.Add<AvisosGameOver>();
  avisos.puntos = &Etiqueta(w, marco, "AvisoPuntosPerdidos", en({0.0f, kFilaPerdidos}), {kAnchoNota, 40.0f}, "",
                            kLetraNota, controles::kGris);
  avisos.mejores = &Etiqueta(w, marco, "AvisoMejores", en({0.0f, kFilaMejores}), {kAnchoNota, 40.0f}, "", kLetraNota,
                             controles::kAmbar);
  // Taller words: the two lines move apart, down into the room the sign leaves (the lines wait
  // while it is out), the first in two lines where it no longer fits across.
  {
    eng::Ref<eng::Object> puntos(&avisos.puntos->object()), mejores(&avisos.mejores->object());
    marco.Add<eng::Arrange>().arrange = [puntos, mejores, en](float minText) {
      if (!puntos || !mejores) return;
      glm::vec2 a = en({0.0f, kFilaPerdidos}), b = en({0.0f, kFilaMejores});
      if (minText > kLetraNota) {
        const float lineas = minText * kAnchoNotaLarga > kAnchoNota ? 2.0f : 1.0f;
        const float techo = en({0.0f, kFilaPuntos}).y - 0.5f * kLetraDato - kHuecoNotas;
        a.y = techo - 0.5f * lineas * minText;
        b.y = a.y - 0.5f * lineas * minText - kHuecoNotas - 0.5f * minText;
      }
      puntos->SetLocalPosition({a.x, a.y, 0.0f});
      mejores->SetLocalPosition({b.x, b.y, 0.0f});
    };
  }
  eng::Object& botonMejores = Caja(w, marco, "btnMejoresGameOver", en(kMejoresGameOver), {240.0f, 76.0f});
  Pulsador(botonMejores, Sprite(img::kButtonRound), Llama(avisos, &AvisosGameOver::AbrirTabla), kSonidoBoton);
  Etiqueta(w, botonMejores, "btnMejoresGameOverTexto", {0.0f, 0.0f}, {220.0f, 60.0f}, "BEST GAMES", 26.0f);
  avisos.boton = &botonMejores;
  avisos.tabla = &tabla;
}

// The badge sign: invisible at rest, it carries the badges that a beaten record lights, and slides
// to its target beside the records.
void BuildCartelNew(eng::World& w, eng::Object& marco, CanvasGameOver& over) {
  eng::Object& cartel = Caja(w, marco, "CartelNew", {kReposoCartel.x, kReposoCartel.y}, kCartel);
  controles::Sonido(cartel, Clip(snd::kSlide), true);
  eng::Object& insigniaNivel = Caja(w, cartel, "NewLevel", {-110.0f, 0.0f}, {110.0f, 110.0f});
  over.newLevel = &controles::Imagen(insigniaNivel, Sprite(img::kBadge1));
  over.newLevel->enabled = false;
  over.texNewLevel =
      &Etiqueta(w, insigniaNivel, "TexNewLevel", {0.0f, -75.0f}, {200.0f, 40.0f}, "", kLetraRotulo, controles::kAmbar);
  eng::Object& insigniaPuntos = Caja(w, cartel, "NewPoins", {110.0f, 0.0f}, {110.0f, 110.0f});
  over.newPoins = &controles::Imagen(insigniaPuntos, Sprite(img::kBadge2));
  over.newPoins->enabled = false;
  over.texNewPoins =
      &Etiqueta(w, insigniaPuntos, "TexNewPoins", {0.0f, -75.0f}, {200.0f, 40.0f}, "", kLetraRotulo, controles::kAmbar);
  eng::Object& target = Caja(w, marco, "TargetCartel", EnGameOver(kCartelTarget), {10.0f, 10.0f});
  over.cartelNew = &cartel;
  over.target = &target;
}

// The gunfire: 0 to 3 a shot that makes a hole, 7 a miss, 8 the metal behind the burst; the holes
// it makes, hidden until shot.
void BuildDisparosGameOver(eng::World& w, eng::Object& marco, eng::Object& agujeros, CanvasGameOver& over) {
  over.audDisparos = {Clip(snd::kGunfire),  Clip(snd::kBulletImpact),     Clip(snd::kMetalHit),
                      Clip(snd::kGunfire),  Clip(snd::kGunfire),          Clip(snd::kBulletImpact),
                      Clip(snd::kMetalHit), Clip(snd::kWaterSplashSmall), Clip(snd::kMetalBackground)};
  eng::Object& metal = w.Create("MetalGameOver", &marco);
  over.metal = &controles::Sonido(metal, nullptr, true, kVolumenMetal);
  const eng::SpriteRef agujero = Sprite(img::kBulletHole);
  for (size_t i = 0; i < kAgujeros.size(); ++i) {
    eng::Object& hole = Caja(w, agujeros, "Agujero" + std::to_string(i), EnGameOver(kAgujeros[i]), kAgujero);
    eng::UiImage& imagen = controles::Imagen(hole, agujero);
    imagen.enabled = false;
    hole.Add<eng::AudioSource>();
    over.agujeros.push_back(&imagen);
  }
}

// The game-over screen in BuildFlow's sliding frame: results and records, the selector and lamps,
// the notes under the results, the badge sign and the burst of gunfire across the plate.
void BuildGameOver(eng::World& w, JuegoLayout& layout, const Lamparas& luz, TablaMejores& tabla) {
  eng::Object& root = *layout.canvasGameOver;
  PrepararCanvas(root);
  root.SetLocalScale(glm::vec3(kEscalaGameOver));
  auto& over = root.Add<CanvasGameOver>();
  over.readyOrder = kOrdenPantallas;
  controles::Sonido(root, Clip(snd::kGunBurst));  // the burst's opening shot
  eng::Object& marco = layout.marcoGameOver ? *layout.marcoGameOver : root;
  eng::Object& agujeros = BuildResultados(w, marco, over);
  BuildSelectorGameOver(w, marco, over, luz);
  BuildAvisosGameOver(w, marco, tabla);
  BuildCartelNew(w, marco, over);
  BuildDisparosGameOver(w, marco, agujeros, over);
}

// ---- next-level screen ----

void BuildNexLevel(eng::World& w, JuegoLayout& layout) {
  eng::Object& root = *layout.canvasNexLevel;
  PrepararCanvas(root);
  root.SetLocalScale(glm::vec3(kEscalaNexLevel));
  auto& nex = root.Add<CanvasNexLevel>();
  nex.readyOrder = kOrdenPantallas;
  eng::Object& marco = layout.marcoNexLevel ? *layout.marcoNexLevel : root;

  eng::Object& panel = Caja(w, marco, "PanelNexLevel", {0.0f, kNexY}, kNexPanel);
  controles::Imagen(panel, Sprite(img::kPanel), {0.72f, 0.8f, 0.75f, 1.0f});
  Etiqueta(w, marco, "TituloNexLevel", {0.0f, 300.0f}, {1000.0f, 90.0f}, "NEXT LEVEL", kLetraTitulo, controles::kAmbar);
  const std::array<const char*, 4> rotulos{"LEVEL", "SHIPS", "AIRCRAFT", "TIME"};
  const std::array<const char*, 4> nombres{"InfoLevelNext", "InfoBarcosNext", "InfoAvionesNext", "InfoTiempoNext"};
  std::array<eng::UiText*, 4> datos{};
  for (size_t i = 0; i < 4; ++i) {
    const float x = kNexColumnas[i];
    Etiqueta(w, marco, std::string("Rotulo") + nombres[i], {x, kNexFilaDatos + 70.0f}, {240.0f, 50.0f}, rotulos[i],
             kLetraRotulo, controles::kGris);
    datos[i] = &Etiqueta(w, marco, nombres[i], {x, kNexFilaDatos}, {240.0f, 70.0f}, i == 3 ? "0035" : "0", kLetraDato);
  }
  eng::Object& target = Caja(w, marco, "TargetSuma", kSumaTarget, {10.0f, 10.0f});
  eng::UiText& suma = Etiqueta(w, marco, "TexSuma", kSumaTarget, {240.0f, 70.0f}, "", kLetraDato, kAmarilloSuma);
  suma.object().Add<eng::AudioSource>();
  // Its name rides over the time left and goes with it.
  eng::UiText& rotuloSuma = Etiqueta(w, suma.object(), "RotuloSuma", {0.0f, 70.0f}, {300.0f, 50.0f}, "TIME LEFT",
                                     kLetraRotulo, controles::kGris);
  rotuloSuma.object().Add<RotuloDe>().de = &suma;

  // Play leads to the level controller's start behind the advertising handshake, as every start
  // does: the interstitial loaded at the end of the level is shown here, and PlayGame then runs
  // PlayGameInterticial with its countdown. The button stays live until the canvas goes, so a
  // press once the level has started (state "PlayGame") does not start it a second time.
  eng::Object& play = Caja(w, marco, "btnPlayNext", kNexPlayPos, kNexPlay);
  Pulsador(
      play, Sprite(img::kButtonRound),
      [] {
        const GameManager* gm = GameManager::instancia;
        if (GameController::instancia && gm && gm->gameState == estados::NexGame) GameController::instancia->PlayGame();
      },
      kSonidoBoton);
  Etiqueta(w, play, "RotuloPlayNext", {0.0f, 0.0f}, {260.0f, 70.0f}, "PLAY", 44.0f);
  // What a press did (the first one asks for the advertisement); a locked button shows greyed.
  eng::UiText& aviso = Etiqueta(w, marco, "AvisoPlayNext", kNexPlayPos - glm::vec2(0.0f, 90.0f), kAviso, "",
                                kLetraAviso, controles::kAmbar);
  auto& avisoInicio = play.Add<AvisoInicio>();
  avisoInicio.texto = &aviso;
  eng::UiButton& botonPlay = *play.Get<eng::UiButton>();
  eng::Ref<AvisoInicio> ref(&avisoInicio);
  botonPlay.clicked.insert(botonPlay.clicked.begin(), [ref] {
    if (ref) ref->Antes();
  });
  botonPlay.clicked.push_back([ref] {
    if (ref) ref->Despues();
  });

  nex.infoLevel = datos[0];
  nex.infoBarcos = datos[1];
  nex.infoAviones = datos[2];
  nex.infoTiempo = datos[3];
  nex.texSuma = &suma;
  nex.btnPlay = play.Get<eng::UiImage>();
  nex.audSuma = {Clip(snd::kTick), Clip(snd::kReward)};
  nex.target = &target;
}

}  // namespace

void BuildScreens(eng::World& world, JuegoLayout& layout) {
  const Lamparas luz;
  BuildSonidosBotones(world);
  // The controls card opens by itself the first time the game screen is shown.
  TarjetaControles& tarjeta = ayuda::Tarjeta(world, true);
  if (layout.canvasStartGame) BuildStartGame(world, layout, luz, tarjeta);
  if (layout.canvasPlayGame) BuildCanvasGame(world, layout, tarjeta);
  TablaMejores& tablaMejores = mejores::Tarjeta(world);
  if (layout.canvasGameOver) BuildGameOver(world, layout, luz, tablaMejores);
  if (layout.canvasNexLevel) BuildNexLevel(world, layout);

  // At a level's start, what it takes: on the countdown's canvas, over the view.
  if (eng::Object* cuenta = layout.texInicio ? layout.texInicio->parent() : nullptr) {
    eng::Object& cartel = Caja(world, *cuenta, "CartelObjetivo", kObjetivoPos, kObjetivo);
    controles::Imagen(cartel, Sprite(img::kWhite), {0.05f, 0.07f, 0.1f, 0.72f});
    auto& objetivo = cuenta->Add<Objetivo>();
    objetivo.cartel = &cartel;
    objetivo.texto = &Etiqueta(world, cartel, "TextoObjetivo", {0.0f, 0.0f}, kObjetivo, "", kLetraObjetivo, kPista);
  }

  // The settings menu comes last on the in-game canvas, so it is drawn over everything else there
  // (the torpedo and fire buttons) and takes the touches on it.
  if (eng::Object* menu = layout.menuOpciones; menu && layout.canvasPlayGame) {
    menu->SetParent(nullptr, false);
    menu->SetParent(layout.canvasPlayGame, false);
  }

  // The state machine shows and hides these canvases.
  if (GameManager* gm = layout.gameManager ? layout.gameManager->Get<GameManager>() : nullptr) {
    if (layout.canvasStartGame) gm->canvasStartGame = layout.canvasStartGame->Get<eng::Canvas>();
    if (layout.canvasPlayGame) gm->canvasPlayGame = layout.canvasPlayGame->Get<eng::Canvas>();
    if (layout.canvasGameOver) gm->canvasGameOver = layout.canvasGameOver->Get<eng::Canvas>();
    if (layout.canvasNexLevel) gm->canvasNexLevel = layout.canvasNexLevel->Get<eng::Canvas>();
  }

  // The back button: it closes the card or the question on leaving for the title, takes the start
  // panel back to the title console and play to its settings (as Escape does on a computer), and
  // elsewhere asks before the game is left.
  SalidaAtras& salida = salida::Pregunta(world);
  salida.antes.push_back(ayuda::CerrarConAtras(tarjeta));
  salida.antes.push_back(mejores::CerrarConAtras(tablaMejores));
  if (eng::Object* menu = layout.menuOpciones) {
    eng::Ref<eng::Object> confirma(menu->FindChild("ConfirmaSalida"));
    salida.antes.push_back([confirma] {
      if (!confirma || !confirma->activeSelf()) return false;
      confirma->SetActive(false);
      return true;
    });
  }
  eng::Engine* engine = &world.engine();
  salida.antes.push_back([engine] {
    GameManager* gm = GameManager::instancia;
    if (!gm) return false;
    if (gm->gameState == estados::StartGame) {
      engine->LoadScene(kTitulo);
      return true;
    }
    const bool contando = Reloj::instancia && Reloj::instancia->countIni;
    if ((gm->gameState == estados::PlayGame && contando) || gm->gameState == estados::MenuGame) {
      gm->SelecMenu();
      return true;
    }
    return false;
  });
}
