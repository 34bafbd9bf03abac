#include "scenes/juego/Juego.h"

#include "engine/World.h"
#include "flow/MejoresPartidas.h"

void BuildJuego(eng::World& world, const AdsConfigReader& adsConfig, const std::function<int()>& today) {
  JuegoLayout layout;
  // Each builder wires only to objects of the builders before it. The Level controller's creation
  // step must follow those of the state machine, the clock, the start screen and the next-level
  // screen: BuildFlow gives it a higher readyOrder, so the builders may run in any order for it.
  BuildFlow(world, layout);
  BuildInstruments(world, layout);
  BuildRadar(world, layout);
  BuildEffects(world, layout);
  BuildWeapons(world, layout);
  BuildEnemies(world, layout);
  // The table of best games: each game over enters it.
  world.Create("MejoresPartidas").Add<MejoresPartidas>().hoy = today;
  BuildScreens(world, layout);
  BuildAds(world, layout, adsConfig);
}
