// The game scene "juego", built in code by one builder a subsystem. JuegoLayout carries the objects
// that more than one builder needs; each member says which builder makes it. A builder may wire
// fields of objects made by an earlier builder, never of a later one.
//
// BuildJuego calls the builders in this order: Flow, Instruments, Radar, Effects, Weapons, Enemies,
// Screens, Ads. Each builder (and the title's BuildTitulo) is a short list of calls, one function a
// group of objects (BuildCuerpoMira, BuildJoystick, BalaTemplate, BuildReloj, BuildResultados, ...),
// in the order the scene makes them: the order objects and components are made is the order their
// components get their creation steps and frames, so a new group goes where its objects are to come,
// and moving one changes the game's log. A function over about 80 lines says in its comment why it
// stays whole. Tuning values sit as named constants at the top of each builder's file. The weapons,
// radar and screen builders assert the objects they take from earlier builders (canvas, camera,
// radar, settings menu, wreck fire) rather than making stand-ins of their own.
//
// Rules the scene keeps:
//   - Managers keep themselves in a static `instancia` (cleared in OnRemove); everything else is
//     reached through public fields, as the game names them. The level controller's creation step
//     runs last at a scene load (readyOrder 10).
//   - The settings menu is the last child of the in-game canvas, so it is drawn over the in-game
//     buttons and takes the touches on it; its EXIT asks, then loads the title scene.
//   - The sights hang on "CanvasMira", a canvas drawn under the dashboard (underOverlays), so a
//     raised sight never hides a counter's digit.
//   - The presentation of our own, beside the game's components: the controls card (TarjetaControles,
//     scenes/Ayuda.h; it opens by itself once, remembered under "VistaTarjeta", and takes no touch but
//     its close button's), hints given once (Pistas: "PistaRecarga", "PistaBombas"), AvisoInicio,
//     MarcasSelector, PantallaCompleta, AvisoLanzar, Objetivo, AvisosGameOver, Lecturas, RotuloDe, the
//     best games' card (TablaMejores, scenes/Mejores.h), the reticle and hit mark (PuntoMira,
//     AvisoImpacto) and SalidaTorpedo; each header says what it shows.
//
// Layouts at a phone's size (each an eng::Arrange; at the usual window sizes each leaves its parts
// exactly as built, which Tamanos.AWindowOfTheUsualSizesIsLaidOutExactlyAsTheReference holds): the
// controls card (scenes/Ayuda.cpp) takes the screen under the banner's strip, down to the bottom, each
// row as many lines as its longest cell needs; the best games' card (scenes/Mejores.cpp) grows its
// rows and itself by one measure, its top and its X's touch area under the strip; the dashboard
// (tablero::Acerca, Frente) engraves its names taller, as far as the strip above the windows holds,
// and its camera closes in a little (the row grows within the next-level panel, which covers it); a
// name too long for its plate at that size gives way to its short form (AIRCRAFT, PLANES); the
// read-outs (Lecturas' group) and the settings button's name sit on dark plates that read over sky
// and sea, their lines moving apart and under the dashboard; the settings button comes down where its
// touch area would reach the strip and its name keeps on the screen; the title console's CONTROLS and
// BEST GAMES move apart to a finger's room each; the switches' ON and OFF stay over their squares; the
// game over's two lines move apart into the room the badge sign leaves (they wait while a beaten
// record's badge is out); the version keeps to its corner. tests/render/LayoutGlTest.cpp and
// tests/web/layout.test.mjs hold them (tests/README.md).
#pragma once

#include <functional>
#include <vector>

#include "ads/AdsConfig.h"
#include "engine/Template.h"

namespace eng {
class Object;
class World;
}  // namespace eng

inline constexpr const char* kJuego = "juego";

struct JuegoLayout {
  // BuildFlow
  eng::Object* camaraPrincipal = nullptr;  // main camera
  eng::Object* tablero = nullptr;          // the dashboard the counters sit on (Tablero.h)
  eng::Object* canvasStartGame = nullptr;  // the four canvases; BuildScreens fills them
  eng::Object* canvasPlayGame = nullptr;
  eng::Object* canvasGameOver = nullptr;
  eng::Object* canvasNexLevel = nullptr;
  eng::Object* gameManager = nullptr;     // GameManager (state machine)
  eng::Object* gameController = nullptr;  // GameController (level controller)
  eng::Object* reloj = nullptr;           // Reloj (level clock)
  eng::Object* relojTambores = nullptr;   // parent of the clock's digit drums
  eng::Object* managerVarcos = nullptr;   // ManagerVarcos (spawner); BuildEnemies fills its lists
  eng::Object* btnAjustes = nullptr;      // settings button on the in-game canvas (GameManager.SelecMenu)
  eng::Object* menuOpciones = nullptr;    // settings menu panel on the in-game canvas; BuildScreens fills it
  eng::Object* marcoNexLevel = nullptr;   // next-level frame on its canvas; BuildScreens fills it
  eng::Object* marcoGameOver = nullptr;   // game-over frame on its canvas; BuildScreens fills it
  eng::Object* texInicio = nullptr;       // countdown text (GameController.inicioTex)

  // BuildInstruments
  eng::Object* displayPunt = nullptr;   // score counter
  eng::Object* displayBarco = nullptr;  // ship counter
  eng::Object* displayAvion = nullptr;  // aircraft counter
  eng::Object* balasCount = nullptr;    // ammunition counter, with "dijito0/dijitos", "dijito1/dijitosN", "ImgFondo"

  // BuildRadar
  eng::Object* radar = nullptr;       // the radar panel "Radar"
  eng::Object* lineaRadar = nullptr;  // heading line on the radar face
  eng::TemplateRef puntoBarco;        // vessel dot (PuntoRadar)
  eng::TemplateRef puntoTorpedo;      // torpedo dot (PuntoTorpedo)

  // BuildEffects
  eng::Object* mar = nullptr;  // the sea
  eng::TemplateRef explosion;  // explosion with sound (ExplosionSprite, ParticulaExplo)
  eng::TemplateRef humo;       // smoke (ParticulaFuego)
  eng::TemplateRef fuego;      // fire (ParticulaFuego)
  eng::TemplateRef agua;       // water splash

  // BuildWeapons
  eng::Object* cuerpoMira = nullptr;    // aiming body (MovimientoCamara), parent of the gun
  eng::Object* arma = nullptr;          // the gun, child of the aiming body
  eng::Object* armaDisparo = nullptr;   // the weapon object (DisparoArma)
  eng::Object* bocaArma = nullptr;      // the muzzle
  eng::Object* cristal = nullptr;       // cockpit glass (Cristales)
  eng::Object* joystick = nullptr;      // on-screen joystick base on the in-game canvas
  eng::Object* joystickKnob = nullptr;  // its knob

  // BuildEnemies
  std::vector<eng::TemplateRef> varcoIzq;  // ship and submarine templates, direction 1
  std::vector<eng::TemplateRef> varcoDer;  // direction -1
  std::vector<eng::TemplateRef> aviones;   // aircraft templates
  std::vector<eng::Object*> topes;         // the "Tope" edge markers
};

void BuildFlow(eng::World& world, JuegoLayout& layout);
void BuildInstruments(eng::World& world, JuegoLayout& layout);
void BuildWeapons(eng::World& world, JuegoLayout& layout);
void BuildEnemies(eng::World& world, JuegoLayout& layout);
void BuildRadar(eng::World& world, JuegoLayout& layout);
void BuildEffects(eng::World& world, JuegoLayout& layout);
void BuildScreens(eng::World& world, JuegoLayout& layout);
void BuildAds(eng::World& world, JuegoLayout& layout, const AdsConfigReader& config);

// The whole scene, in builder order, with the advertising identifiers a front end found and its
// calendar (today as YYYYMMDD, for the table of best games).
void BuildJuego(eng::World& world, const AdsConfigReader& adsConfig = {}, const std::function<int()>& today = {});
