// The ten best games played on the device: score, level reached and the day each ended, kept in
// the settings store beside the game's own keys. Place n (1 to 10, best first) is three keys:
// "SaveMejor<n>Puntos" (the score, above 0), "SaveMejor<n>Nivel" (the level reached) and
// "SaveMejor<n>Fecha" (the day as YYYYMMDD, 0 when the front end gave none). A game enters at its
// game over, with the points and level the game-over screen shows; a game continued after its
// game over keeps one entry, raised at its next one. The table is read as what can be read (a
// place with no score, or one out of range, is left out, the rest in order) and rewritten whole
// in one write that reads what is stored at that moment, so two games on one settings file lose
// no better game.
//
// Levels and days out of range read as none. The table is inserted into and rewritten in one
// SettingsStore::Update. The day comes from the front end (game::Setup::today, eng::LocalDay on the
// desktop, headless and in the browser); it decides nothing, no log line shows it, and a replay hands
// in none, so replays compare as before.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace eng {
class SettingsStore;
}

namespace mejores {

inline constexpr int kLugares = 10;
inline constexpr const char* kGrupo = "SaveMejor";  // every key of the table begins so
inline constexpr int kMaxPuntos = 1'000'000'000;
inline constexpr int kMaxNivel = 1'000'000;

struct Partida {
  int puntos = 0;
  int nivel = 0;
  int fecha = 0;  // YYYYMMDD; 0: unknown
  bool operator==(const Partida&) const = default;
};

// "SaveMejor3Puntos": `campo` is "Puntos", "Nivel" or "Fecha".
std::string Clave(int lugar, const char* campo);
// A ranks above B: more points, or as many and a higher level. Equal games keep their order.
bool Antes(const Partida& a, const Partida& b);
// The table as `valor` reads the keys, best first.
std::vector<Partida> Leer(const std::function<int(const std::string& clave)>& valor);
std::vector<Partida> Leer(const eng::SettingsStore& store);
// Enters `partida` (in place of `antes`, the same game's earlier entry, while it is there) in
// what the store holds now; the place it took, 1 to 10, or 0.
int Entrar(eng::SettingsStore& store, const Partida& partida, const std::optional<Partida>& antes = std::nullopt);
// "2026-07-14", or "-" for an unknown or impossible day.
std::string Fecha(int fecha);

}  // namespace mejores

// Enters each game that ends in a game over into the table, and says which place it took.
class MejoresPartidas : public eng::Component {
 public:
  static MejoresPartidas* instancia;

  std::function<int()> hoy;  // the day, from the front end, as YYYYMMDD; empty: none
  int lugar = 0;             // the place the game just over took; 0: it did not enter

  void OnReady() override;
  void OnFrame() override;
  void OnRemove() override;

 private:
  void Terminada();
  std::string estado_;
  std::optional<mejores::Partida> escrita_;  // this game's entry, for a continue after its game over
};
