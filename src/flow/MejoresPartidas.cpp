/*
 * Watches the game state once a frame and, on each change to game over, merges the finished game
 * into the stored table. The functions in mejores do the table work through a key reader, so the
 * same Leer serves the settings store and the values held inside an update. escrita_ links the
 * game overs of one continued game, and the start screen clears it.
 */
#include "flow/MejoresPartidas.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "instruments/DisplayPuntos.h"
#include "words/Estados.h"

MejoresPartidas* MejoresPartidas::instancia = nullptr;

namespace mejores {

namespace {

// 20260714 splits into 2026, 7 and 14; 0 fails on the year. The upper year limit also keeps the
// text made in Fecha at ten characters.
bool DiaPosible(int f) {
  const int y = f / 10000, m = f / 100 % 100, d = f % 100;
  return y >= 2000 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

}  // namespace

std::string Clave(int lugar, const char* campo) {
  return std::string(kGrupo) + std::to_string(lugar) + campo;
}

bool Antes(const Partida& a, const Partida& b) {
  return a.puntos != b.puntos ? a.puntos > b.puntos : a.nivel > b.nivel;
}

std::vector<Partida> Leer(const std::function<int(const std::string& clave)>& valor) {
  std::vector<Partida> tabla;
  for (int lugar = 1; lugar <= kLugares; ++lugar) {
    Partida p{valor(Clave(lugar, "Puntos")), valor(Clave(lugar, "Nivel")), valor(Clave(lugar, "Fecha"))};
    if (p.puntos <= 0 || p.puntos > kMaxPuntos) continue;  // an empty place, or one that holds no game
    p.nivel = std::clamp(p.nivel, 0, kMaxNivel);
    if (!DiaPosible(p.fecha)) p.fecha = 0;
    tabla.push_back(p);
  }
  // Stored places may be out of order; a stable sort leaves equal games as they were stored.
  std::stable_sort(tabla.begin(), tabla.end(), Antes);
  return tabla;
}

std::vector<Partida> Leer(const eng::SettingsStore& store) {
  return Leer([&store](const std::string& clave) { return store.GetInt(clave); });
}

int Entrar(eng::SettingsStore& store, const Partida& partida, const std::optional<Partida>& antes) {
  if (partida.puntos <= 0) return 0;
  int lugar = 0;
  store.Update(kGrupo, [&](eng::SettingsStore::Values& v) {
    const auto leer = [&v](const std::string& clave) {
      const auto it = v.find(clave);
      // An absent key reads as 0, which Leer takes for an empty place.
      return it == v.end() ? 0 : it->second;
    };
    std::vector<Partida> tabla = Leer(leer);
    // The earlier entry goes first, so a continued game does not compete with itself. It is
    // matched on all three fields, and may already have been pushed out.
    if (antes) {
      if (auto it = std::find(tabla.begin(), tabla.end(), *antes); it != tabla.end()) tabla.erase(it);
    }
    // After every game that ranks as high: of two equal games the earlier stays above.
    const auto donde = std::find_if(tabla.begin(), tabla.end(), [&](const Partida& p) { return Antes(partida, p); });
    // Taken before the insertion, which invalidates donde. With ten games ranking as high, the
    // index is 10, nothing is inserted and the result stays 0.
    const int indice = static_cast<int>(donde - tabla.begin());
    if (indice < kLugares) {
      tabla.insert(donde, partida);
      lugar = indice + 1;
    }
    if (tabla.size() > static_cast<size_t>(kLugares)) tabla.resize(kLugares);
    for (int n = 1; n <= kLugares; ++n) {
      // All three keys go before any is written, so places beyond the table's end keep no old
      // values.
      for (const char* campo : {"Puntos", "Nivel", "Fecha"}) v.erase(Clave(n, campo));
      if (n > static_cast<int>(tabla.size())) continue;
      const Partida& p = tabla[static_cast<size_t>(n - 1)];
      v[Clave(n, "Puntos")] = p.puntos;
      v[Clave(n, "Nivel")] = p.nivel;
      v[Clave(n, "Fecha")] = p.fecha;
    }
  });
  return lugar;
}

std::string Fecha(int fecha) {
  if (!DiaPosible(fecha)) return "-";
  char texto[16];
  std::snprintf(texto, sizeof texto, "%04d-%02d-%02d", fecha / 10000, fecha / 100 % 100, fecha % 100);
  return texto;
}

}  // namespace mejores

void MejoresPartidas::OnReady() {
  instancia = this;
}

void MejoresPartidas::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void MejoresPartidas::OnFrame() {
  const GameManager* gm = GameManager::instancia;
  // Acting on a change of state makes Terminada run once per game over, not on every frame it
  // lasts.
  if (!gm || gm->gameState == estado_) return;
  estado_ = gm->gameState;
  if (estado_ == estados::GameOver) Terminada();
  if (estado_ == estados::StartGame) {  // back on the start screen: the next game is a new one
    escrita_.reset();
    lugar = 0;
  }
}

void MejoresPartidas::Terminada() {
  mejores::Partida partida;
  partida.puntos = DisplayPuntos::instancia ? DisplayPuntos::instancia->puntuacion : 0;
  partida.nivel = GameController::instancia ? GameController::instancia->nivel : 0;
  // Calling an empty std::function would throw, hence the test; 0 stands for an unknown day.
  partida.fecha = hoy ? hoy() : 0;
  lugar = mejores::Entrar(engine().settings(), partida, escrita_);
  if (lugar > 0) escrita_ = partida;
}
