// Screens of the scene "juego": the start screen, the in-game panel with its settings menu, the
// game-over screen and the next-level screen, each filled into the canvas BuildFlow made for it.
#include <glm/glm.hpp>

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
#include "flow/Estados.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "scenes/Kit.h"
#include "scenes/juego/Juego.h"
#include "scenes/titulo/Controles.h"
#include "screens/CanvasGame.h"
#include "screens/CanvasGameOver.h"
#include "screens/CanvasNexLevel.h"
#include "screens/CanvasStartGame.h"
#include "screens/SalidaAtras.h"
#include "screens/Selectores.h"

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

// Start screen: the coming level's four numbers, the selector between the two lamps.
constexpr glm::vec2 kStartPanel{1200.0f, 700.0f};
constexpr float kStartFilaDatos = 90.0f;
constexpr std::array<float, 4> kStartColumnas{-390.0f, -130.0f, 130.0f, 390.0f};
constexpr float kStartFilaMando = -190.0f;
constexpr float kStartLamparaX = 330.0f;
constexpr float kStartSelectorInicio = selector::k318;  // Play armed: the Play lamp starts green

// In-game panel: read-outs under the dashboard beside the radar, each under its name; the settings
// menu inside the sliding panel.
constexpr glm::vec2 kTargetPos{-650.0f, 190.0f};  // left-aligned from here
constexpr glm::vec2 kTorpedoPos{-650.0f, 105.0f};
constexpr float kRotuloLectura = 34.0f;  // the name sits this far above its read-out
constexpr float kLetraLectura = 30.0f;
constexpr float kLetraRotuloLectura = 22.0f;
constexpr float kMenuFilaControl = 90.0f;
constexpr float kMenuFilaAudio = -110.0f;
constexpr std::array<float, 3> kMenuColumnasAudio{-250.0f, 0.0f, 250.0f};
constexpr glm::vec3 kRayoPos{0.0f, 0.9f, 6.0f};  // lightning over the sea, in front of the window

// Game-over screen: results and records, the badge sign, the selector and lamps, the holes.
constexpr glm::vec2 kGameOverPanel{1300.0f, 820.0f};
constexpr float kColJugador = -160.0f;
constexpr float kColRecord = 300.0f;
constexpr float kFilaNivel = 190.0f;
constexpr float kFilaPuntos = 110.0f;
constexpr glm::vec3 kReposoCartel{148.6f, -61.0f, 0.0f};  // the sign's rest place (the game puts it back there)
constexpr glm::vec2 kCartelTarget{300.0f, 205.0f};        // beside the records: about 300 px, 1.5 s
constexpr glm::vec2 kCartel{420.0f, 130.0f};
constexpr float kFilaMandoGameOver = -270.0f;
constexpr float kGameOverSelectorInicio = selector::k318;  // Play armed
constexpr glm::vec2 kAgujero{96.0f, 96.0f};
constexpr std::array<glm::vec2, 14> kAgujeros{{{-520.0f, 300.0f},
                                               {-330.0f, 160.0f},
                                               {-560.0f, 20.0f},
                                               {-420.0f, -150.0f},
                                               {-180.0f, 260.0f},
                                               {-40.0f, 40.0f},
                                               {-250.0f, -60.0f},
                                               {90.0f, 300.0f},
                                               {180.0f, 60.0f},
                                               {470.0f, 290.0f},
                                               {540.0f, 90.0f},
                                               {420.0f, -130.0f},
                                               {-100.0f, -330.0f},
                                               {560.0f, -320.0f}}};
constexpr float kVolumenMetal = 0.7f;

// Next-level screen: the four numbers, the time-left label below the allowance, the Play button.
constexpr glm::vec2 kNexPanel{1200.0f, 760.0f};
constexpr float kNexFilaDatos = 150.0f;
constexpr std::array<float, 4> kNexColumnas{-390.0f, -130.0f, 130.0f, 390.0f};  // level, ships, aircraft, time
constexpr glm::vec2 kSumaTarget{390.0f, -200.0f};  // 350 px below the allowance: about 1.2 s
constexpr glm::vec2 kNexPlayPos{0.0f, -290.0f};
constexpr glm::vec2 kNexPlay{300.0f, 110.0f};

const glm::vec4 kVerdeLectura{0.55f, 1.0f, 0.55f, 1.0f};
const glm::vec4 kAmarilloSuma{1.0f, 0.9f, 0.2f, 1.0f};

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

void BuildSonidosBotones(eng::World& w) {
  eng::Object& boton = w.Create(kSonidoBoton);
  controles::Sonido(boton, Clip(snd::kButtonClick));
  eng::Object& interruptor = w.Create(kSonidoInterruptor);
  controles::Sonido(interruptor, Clip(snd::kSwitchClick));
}

// ---- start screen ----

void BuildStartGame(eng::World& w, JuegoLayout& layout, const Lamparas& luz) {
  eng::Object& root = *layout.canvasStartGame;
  PrepararCanvas(root);
  auto& start = root.Add<CanvasStartGame>();
  start.readyOrder = kOrdenPantallas;

  eng::Object& panel = Caja(w, root, "PanelStartGame", {0.0f, 0.0f}, kStartPanel);
  controles::Imagen(panel, Sprite(img::kPanel), {0.8f, 0.82f, 0.85f, 1.0f});
  Etiqueta(w, panel, "TituloStartGame", {0.0f, 280.0f}, {1000.0f, 90.0f}, "ARTILLERO", kLetraTitulo, controles::kAmbar);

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

  eng::Object& sel = Caja(w, panel, "btnAjustesStart", {0.0f, kStartFilaMando}, kSelector);
  Pulsador(sel, Sprite(img::kSelector), Llama(start, &CanvasStartGame::SelecMenu), kSonidoInterruptor);
  selector::GirarZ(sel, kStartSelectorInicio);
  const bool playArmado = kStartSelectorInicio == selector::k318;

  eng::Object& play = Caja(w, panel, "btnPlayStart", {-kStartLamparaX, kStartFilaMando}, kLampara);
  Pulsador(play, playArmado ? luz.verde : luz.roja, Llama(start, &CanvasStartGame::PlayGame), kSonidoBoton);
  Etiqueta(w, panel, "RotuloPlayStart", {-kStartLamparaX, kStartFilaMando - 100.0f}, {260.0f, 50.0f}, "NEW GAME",
           kLetraRotulo);
  eng::Object& cont = Caja(w, panel, "btnContinuaStart", {kStartLamparaX, kStartFilaMando}, kLampara);
  Pulsador(cont, playArmado ? luz.roja : luz.verde, Llama(start, &CanvasStartGame::ContinueGame), kSonidoBoton);
  Etiqueta(w, panel, "RotuloContinuaStart", {kStartLamparaX, kStartFilaMando - 100.0f}, {260.0f, 50.0f}, "CONTINUE",
           kLetraRotulo);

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

void BuildCanvasGame(eng::World& w, JuegoLayout& layout) {
  eng::Object& root = *layout.canvasPlayGame;
  PrepararCanvas(root);
  auto& juego = root.Add<CanvasGame>();
  juego.readyOrder = kOrdenPantallas;

  juego.targeDistance = &Etiqueta(w, root, "TargeDistance", kTargetPos, {0.0f, 40.0f}, "", kLetraLectura, kVerdeLectura,
                                  eng::TextAlign::Left);
  juego.disanciaTorpedo1 = &Etiqueta(w, root, "DisanciaTorpedo", kTorpedoPos, {0.0f, 40.0f}, "000", kLetraLectura,
                                     kVerdeLectura, eng::TextAlign::Left);
  Etiqueta(w, root, "RotuloTarget", kTargetPos + glm::vec2(0.0f, kRotuloLectura), {0.0f, 30.0f}, "AIMED SHIP",
           kLetraRotuloLectura, controles::kGris, eng::TextAlign::Left);
  Etiqueta(w, root, "RotuloTorpedo", kTorpedoPos + glm::vec2(0.0f, kRotuloLectura), {0.0f, 30.0f}, "TORPEDO",
           kLetraRotuloLectura, controles::kGris, eng::TextAlign::Left);

  // The settings menu: BuildFlow's sliding panel.
  eng::Object* menu = layout.menuOpciones;
  assert(menu);
  juego.nivelInfo = &Etiqueta(w, *menu, "NivelInfo", {0.0f, 250.0f}, {800.0f, 50.0f}, "", 40.0f, controles::kAmbar);
  juego.recordInfo = &Etiqueta(w, *menu, "RecordInfo", {0.0f, 195.0f}, {800.0f, 50.0f}, "", 40.0f, controles::kAmbar);

  std::vector<eng::SpriteRef> interructor{Sprite(img::kSwitchOff), Sprite(img::kSwitchOn), Sprite(img::kLampRed),
                                          Sprite(img::kLampGreen)};
  Etiqueta(w, *menu, "RotuloControl", {-330.0f, kMenuFilaControl}, {200.0f, 50.0f}, "CONTROL", kLetraRotulo,
           controles::kGris);
  eng::Object& giro = Caja(w, *menu, "LuzGiro", {-150.0f, kMenuFilaControl}, {70.0f, 70.0f});
  juego.luzGiro = &controles::Imagen(giro, interructor[2]);
  Etiqueta(w, *menu, "RotuloGiro", {-150.0f, kMenuFilaControl - 70.0f}, {180.0f, 40.0f}, "TILT", kLetraRotulo);
  eng::Object& modo = Caja(w, *menu, "btnSelector", {0.0f, kMenuFilaControl}, kInterruptor);
  auto& botonModo = Pulsador(modo, Sprite(img::kSelector), Llama(juego, &CanvasGame::SelecControl), kSonidoInterruptor);
  // Sparks while the mode switch is held.
  botonModo.pressed.push_back(Llama(juego, &CanvasGame::ParticulaRayoOn));
  botonModo.released.push_back(Llama(juego, &CanvasGame::ParticulaRayoOff));
  eng::Object& joy = Caja(w, *menu, "LuzJoystick", {150.0f, kMenuFilaControl}, {70.0f, 70.0f});
  juego.luzJoystick = &controles::Imagen(joy, interructor[3]);
  Etiqueta(w, *menu, "RotuloJoystick", {150.0f, kMenuFilaControl - 70.0f}, {200.0f, 40.0f}, "JOYSTICK", kLetraRotulo);

  const std::array<const char*, 3> nombres{"btnFx", "btnMusic", "btnAudio"};
  const std::array<const char*, 3> rotulos{"EFFECTS", "MUSIC", "AUDIO"};
  std::array<eng::Object*, 3> interruptores{};
  for (int i = 0; i < 3; ++i) {
    const float x = kMenuColumnasAudio[static_cast<size_t>(i)];
    eng::Object& sw = Caja(w, *menu, nombres[static_cast<size_t>(i)], {x, kMenuFilaAudio}, kInterruptor);
    eng::Ref<CanvasGame> ref(&juego);
    Pulsador(
        sw, Sprite(img::kSelector),
        [ref, i] {
          if (ref) ref->MenuAudio(i);
        },
        kSonidoInterruptor);
    Etiqueta(w, *menu, std::string("Rotulo") + nombres[static_cast<size_t>(i)], {x, kMenuFilaAudio - 90.0f},
             {200.0f, 40.0f}, rotulos[static_cast<size_t>(i)], kLetraRotulo);
    interruptores[static_cast<size_t>(i)] = &sw;
  }

  // Leaving the game from the menu: the settings button goes back to its play position first.
  eng::Object& salir = Caja(w, *menu, "btnSalir", {0.0f, -265.0f}, {220.0f, 70.0f});
  eng::Engine* engine = &w.engine();
  auto& botonSalir = Pulsador(salir, Sprite(img::kButtonRound), Llama(juego, &CanvasGame::SalirDelJuego), kSonidoBoton);
  botonSalir.clicked.push_back([engine] { engine->Quit(); });
  Etiqueta(w, salir, "RotuloSalir", {0.0f, 0.0f}, {200.0f, 50.0f}, "EXIT", kLetraRotulo);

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

  juego.Joystick = layout.joystick;
  juego.btnSelector = &modo;
  juego.btnFx = interruptores[0];
  juego.btnMusic = interruptores[1];
  juego.btnAudio = interruptores[2];
  juego.parRayo = &rayo;
  juego.interructor = std::move(interructor);
}

// ---- game-over screen ----

void BuildGameOver(eng::World& w, JuegoLayout& layout, const Lamparas& luz) {
  eng::Object& root = *layout.canvasGameOver;
  PrepararCanvas(root);
  root.SetLocalScale(glm::vec3(kEscalaGameOver));
  auto& over = root.Add<CanvasGameOver>();
  over.readyOrder = kOrdenPantallas;
  controles::Sonido(root, Clip(snd::kGunBurst));  // the burst's opening shot
  eng::Object& marco = layout.marcoGameOver ? *layout.marcoGameOver : root;

  eng::Object& panel = Caja(w, marco, "PanelGameOver", {0.0f, 0.0f}, kGameOverPanel);
  controles::Imagen(panel, Sprite(img::kPanel), {0.75f, 0.72f, 0.72f, 1.0f});
  Etiqueta(w, marco, "TituloGameOver", {0.0f, 340.0f}, {1000.0f, 90.0f}, "GAME OVER", kLetraTitulo,
           {1.0f, 0.3f, 0.25f, 1.0f});
  Etiqueta(w, marco, "RotuloJugador", {kColJugador, kFilaNivel + 70.0f}, {300.0f, 50.0f}, "THIS GAME", kLetraRotulo,
           controles::kGris);
  Etiqueta(w, marco, "RotuloRecord", {kColRecord, kFilaNivel + 70.0f}, {300.0f, 50.0f}, "RECORD", kLetraRotulo,
           controles::kGris);
  Etiqueta(w, marco, "RotuloNivelGameOver", {-450.0f, kFilaNivel}, {240.0f, 60.0f}, "LEVEL", kLetraRotulo);
  Etiqueta(w, marco, "RotuloPuntosGameOver", {-450.0f, kFilaPuntos}, {240.0f, 60.0f}, "POINTS", kLetraRotulo);
  over.playerLevel = &Etiqueta(w, marco, "PlayerLevel", {kColJugador, kFilaNivel}, {300.0f, 70.0f}, "0", kLetraDato);
  over.playerPoints = &Etiqueta(w, marco, "PlayerPoints", {kColJugador, kFilaPuntos}, {300.0f, 70.0f}, "0", kLetraDato);
  over.recorLevel =
      &Etiqueta(w, marco, "RecorLevel", {kColRecord, kFilaNivel}, {300.0f, 70.0f}, "0", kLetraDato, controles::kAmbar);
  over.recorPoints = &Etiqueta(w, marco, "RecorPoints", {kColRecord, kFilaPuntos}, {300.0f, 70.0f}, "0", kLetraDato,
                               controles::kAmbar);

  // The selector and lamps: Play back to the start screen, Continue replays the lost level.
  eng::Object& sel = Caja(w, marco, "btnAjustesGameOver", {0.0f, kFilaMandoGameOver}, kSelector);
  Pulsador(sel, Sprite(img::kSelector), Llama(over, &CanvasGameOver::SelecMenu), kSonidoInterruptor);
  selector::GirarZ(sel, kGameOverSelectorInicio);
  const bool playArmado = kGameOverSelectorInicio == selector::k318;
  eng::Object& play = Caja(w, marco, "btnPlayGameOver", {-330.0f, kFilaMandoGameOver}, kLampara);
  Pulsador(play, playArmado ? luz.verde : luz.roja, Llama(over, &CanvasGameOver::StarGame), kSonidoBoton);
  Etiqueta(w, marco, "RotuloPlayGameOver", {-330.0f, kFilaMandoGameOver - 95.0f}, {240.0f, 50.0f}, "MENU",
           kLetraRotulo);
  eng::Object& cont = Caja(w, marco, "btnContinuaGameOver", {330.0f, kFilaMandoGameOver}, kLampara);
  Pulsador(cont, playArmado ? luz.roja : luz.verde, Llama(over, &CanvasGameOver::ContinueGame), kSonidoBoton);
  Etiqueta(w, marco, "RotuloContinuaGameOver", {330.0f, kFilaMandoGameOver - 95.0f}, {260.0f, 50.0f}, "CONTINUE",
           kLetraRotulo);

  // The badge sign: invisible at rest, it carries the badges that a beaten record lights.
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
  eng::Object& target = Caja(w, marco, "TargetCartel", kCartelTarget, {10.0f, 10.0f});
  over.cartelNew = &cartel;
  over.target = &target;

  // The gunfire: 0 to 3 a shot that makes a hole, 7 a miss, 8 the metal behind the burst.
  over.audDisparos = {Clip(snd::kGunfire),  Clip(snd::kBulletImpact),     Clip(snd::kMetalHit),
                      Clip(snd::kGunfire),  Clip(snd::kGunfire),          Clip(snd::kBulletImpact),
                      Clip(snd::kMetalHit), Clip(snd::kWaterSplashSmall), Clip(snd::kMetalBackground)};
  eng::Object& metal = w.Create("MetalGameOver", &marco);
  over.metal = &controles::Sonido(metal, nullptr, true, kVolumenMetal);
  const eng::SpriteRef agujero = Sprite(img::kBulletHole);
  for (size_t i = 0; i < kAgujeros.size(); ++i) {
    eng::Object& hole = Caja(w, marco, "Agujero" + std::to_string(i), kAgujeros[i], kAgujero);
    eng::UiImage& imagen = controles::Imagen(hole, agujero);
    imagen.enabled = false;
    hole.Add<eng::AudioSource>();
    over.agujeros.push_back(&imagen);
  }

  over.btnAjustes = &sel;
  over.btnPlay = play.Get<eng::UiImage>();
  over.btnContinua = cont.Get<eng::UiImage>();
  over.luzRoja = luz.roja;
  over.luzRVerde = luz.verde;
}

// ---- next-level screen ----

void BuildNexLevel(eng::World& w, JuegoLayout& layout) {
  eng::Object& root = *layout.canvasNexLevel;
  PrepararCanvas(root);
  root.SetLocalScale(glm::vec3(kEscalaNexLevel));
  auto& nex = root.Add<CanvasNexLevel>();
  nex.readyOrder = kOrdenPantallas;
  eng::Object& marco = layout.marcoNexLevel ? *layout.marcoNexLevel : root;

  eng::Object& panel = Caja(w, marco, "PanelNexLevel", {0.0f, 0.0f}, kNexPanel);
  controles::Imagen(panel, Sprite(img::kPanel), {0.72f, 0.8f, 0.75f, 1.0f});
  Etiqueta(w, marco, "TituloNexLevel", {0.0f, 310.0f}, {1000.0f, 90.0f}, "NEXT LEVEL", kLetraTitulo, controles::kAmbar);
  const std::array<const char*, 4> rotulos{"LEVEL", "SHIPS", "AIRCRAFT", "TIME"};
  const std::array<const char*, 4> nombres{"InfoLevelNext", "InfoBarcosNext", "InfoAvionesNext", "InfoTiempoNext"};
  std::array<eng::UiText*, 4> datos{};
  for (size_t i = 0; i < 4; ++i) {
    const float x = kNexColumnas[i];
    Etiqueta(w, marco, std::string("Rotulo") + nombres[i], {x, kNexFilaDatos + 70.0f}, {240.0f, 50.0f}, rotulos[i],
             kLetraRotulo, controles::kGris);
    datos[i] = &Etiqueta(w, marco, nombres[i], {x, kNexFilaDatos}, {240.0f, 70.0f}, i == 3 ? "0035" : "0", kLetraDato);
  }
  Etiqueta(w, marco, "RotuloSuma", {kSumaTarget.x, kSumaTarget.y + 70.0f}, {300.0f, 50.0f}, "TIME LEFT", kLetraRotulo,
           controles::kGris);
  eng::Object& target = Caja(w, marco, "TargetSuma", kSumaTarget, {10.0f, 10.0f});
  eng::UiText& suma = Etiqueta(w, marco, "TexSuma", kSumaTarget, {240.0f, 70.0f}, "", kLetraDato, kAmarilloSuma);
  suma.object().Add<eng::AudioSource>();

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
  if (layout.canvasStartGame) BuildStartGame(world, layout, luz);
  if (layout.canvasPlayGame) BuildCanvasGame(world, layout);
  if (layout.canvasGameOver) BuildGameOver(world, layout, luz);
  if (layout.canvasNexLevel) BuildNexLevel(world, layout);

  // The state machine shows and hides these canvases.
  if (GameManager* gm = layout.gameManager ? layout.gameManager->Get<GameManager>() : nullptr) {
    if (layout.canvasStartGame) gm->canvasStartGame = layout.canvasStartGame->Get<eng::Canvas>();
    if (layout.canvasPlayGame) gm->canvasPlayGame = layout.canvasPlayGame->Get<eng::Canvas>();
    if (layout.canvasGameOver) gm->canvasGameOver = layout.canvasGameOver->Get<eng::Canvas>();
    if (layout.canvasNexLevel) gm->canvasNexLevel = layout.canvasNexLevel->Get<eng::Canvas>();
  }

  // The back button leaves the application here too (the title scene switched it on).
  world.Create("SalidaAtras").Add<SalidaAtras>();
}
