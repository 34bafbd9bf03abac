// The game scene "juego", built in code by one builder a subsystem. JuegoLayout carries the objects
// that more than one builder needs; each member says which builder makes it. A builder may wire
// fields of objects made by an earlier builder, never of a later one.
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
