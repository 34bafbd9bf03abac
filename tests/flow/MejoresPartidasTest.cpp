// The table of the ten best games: what a stored table reads as (damaged and partial ones too),
// where a game enters, and two games on one settings file.
#include "flow/MejoresPartidas.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/FileStorage.h"
#include "engine/Settings.h"

namespace mejores {
// How a failure names a game.
void PrintTo(const Partida& p, std::ostream* os) {
  *os << "{" << p.puntos << ", L" << p.nivel << ", " << p.fecha << "}";
}
}  // namespace mejores

namespace {

using mejores::Partida;
using Tabla = std::vector<Partida>;

// A stored table of `lugares` (place, score, level, day), written as the keys say.
std::map<std::string, int> Guardada(const std::vector<std::array<int, 4>>& lugares) {
  std::map<std::string, int> v;
  // Places are written as given, without a range check, so a case can store a place 11 or leave
  // gaps.
  for (const auto& [lugar, puntos, nivel, fecha] : lugares) {
    v[mejores::Clave(lugar, "Puntos")] = puntos;
    v[mejores::Clave(lugar, "Nivel")] = nivel;
    v[mejores::Clave(lugar, "Fecha")] = fecha;
  }
  return v;
}

// One stored table and the games it should read as. The name becomes part of the test's name, so
// it must be unique and hold only letters, digits or underscores.
struct Lectura {
  const char* name;
  std::map<std::string, int> guardado;
  Tabla leida;
};

// GoogleTest finds this through the argument's namespace and prints the case by name instead of by
// its bytes.
void PrintTo(const Lectura& c, std::ostream* os) {
  *os << c.name;
}

class LecturaTest : public ::testing::TestWithParam<Lectura> {};

TEST_P(LecturaTest, ATableReadsAsWhatCanBeRead) {
  const Lectura& c = GetParam();
  // Leer asks for its values through a function, so a plain map can stand in for the settings; a
  // missing key answers 0, as an unset number.
  const Tabla leida = mejores::Leer([&](const std::string& clave) {
    const auto it = c.guardado.find(clave);
    return it == c.guardado.end() ? 0 : it->second;
  });
  EXPECT_EQ(leida, c.leida);
}

// Works on its own copy and returns it, so calls can be nested to add single keys that Guardada
// would only write in threes.
std::map<std::string, int> Con(std::map<std::string, int> v, const std::string& clave, int valor) {
  v[clave] = valor;
  return v;
}

// Games are ordered by points, then by level: of two with 300, level 3 comes before level 2. A
// score that is missing, negative or too large drops the whole game, while a bad level or day only
// changes that field: level -3 reads as 0, 5'000'000 as kMaxNivel, and the days 20261399 and
// 19991231 as 0.
INSTANTIATE_TEST_SUITE_P(
    Tables, LecturaTest,
    ::testing::Values(Lectura{"Nothing", {}, {}},
                      Lectura{"InOrder",
                              Guardada({{1, 900, 4, 20260102}, {2, 300, 2, 20260101}}),
                              {{900, 4, 20260102}, {300, 2, 20260101}}},
                      Lectura{"OutOfOrderIsSorted",
                              Guardada({{1, 300, 2, 0}, {2, 900, 4, 0}, {3, 300, 3, 0}}),
                              {{900, 4, 0}, {300, 3, 0}, {300, 2, 0}}},
                      Lectura{"GapsAreClosed", Guardada({{2, 500, 1, 0}, {7, 800, 2, 0}}), {{800, 2, 0}, {500, 1, 0}}},
                      Lectura{"APlaceWithoutItsScoreIsLeftOut",
                              Con(Con(Guardada({{1, 900, 4, 0}}), mejores::Clave(2, "Nivel"), 3),
                                  mejores::Clave(2, "Fecha"), 20260101),
                              {{900, 4, 0}}},
                      Lectura{"ScoresOutOfRangeAreLeftOut",
                              Guardada({{1, -5, 1, 0}, {2, 2'000'000'000, 1, 0}, {3, 40, 0, 0}}),
                              {{40, 0, 0}}},
                      Lectura{"ALevelOrDayOutOfRangeReadsAsNoneOrZero",
                              Guardada({{1, 700, -3, 20261399}, {2, 600, 5'000'000, 19991231}, {3, 500, 2, 20260229}}),
                              {{700, 0, 0}, {600, mejores::kMaxNivel, 0}, {500, 2, 20260229}}},
                      Lectura{
                          "PlacesPastTenAreNotTheTables", Guardada({{11, 5000, 9, 0}, {1, 10, 0, 0}}), {{10, 0, 0}}}),
    [](const ::testing::TestParamInfo<Lectura>& info) { return info.param.name; });

class Entrada : public ::testing::Test {
 protected:
  Tabla Leida() { return mejores::Leer(store); }
  // Enters n games of level 1, each paso points below the last: Llenar(1000, 100, 3) gives 1000,
  // 900 and 800.
  void Llenar(int desde, int paso, int n) {
    for (int i = 0; i < n; ++i) mejores::Entrar(store, {desde - paso * i, 1, 20260101});
  }
  eng::SettingsStore store;
};

TEST_F(Entrada, AGameTakesItsPlaceAndTheTenthIsPushedOut) {
  // Entrar returns the place taken, counted from 1, or 0 when the game did not get in.
  EXPECT_EQ(mejores::Entrar(store, {500, 2, 20260101}), 1);
  Llenar(1000, 100, 9);  // 1000 .. 200
  ASSERT_EQ(Leida().size(), 10u);
  EXPECT_EQ(Leida().back().puntos, 200);
  EXPECT_EQ(mejores::Entrar(store, {150, 9, 20260101}), 0) << "worse than all ten";
  EXPECT_EQ(Leida().back().puntos, 200);
  // 1000, 900, 800 and 700 stay ahead, so 650 is fifth, at index 4. The table was full, so its
  // last game, 200, drops out.
  EXPECT_EQ(mejores::Entrar(store, {650, 3, 20260105}), 5);
  EXPECT_EQ(Leida().size(), 10u);
  EXPECT_EQ(Leida()[4], (Partida{650, 3, 20260105}));
  EXPECT_EQ(Leida().back().puntos, 300) << "200 went";
  EXPECT_FALSE(store.HasKey(mejores::Clave(11, "Puntos")));
}

TEST_F(Entrada, OfEqualGamesTheEarlierStaysAboveAndTheLevelBreaksATie) {
  mejores::Entrar(store, {500, 2, 20260101});
  // An equal game goes below the one already there; a higher level goes above both. The day has no
  // part in the order.
  EXPECT_EQ(mejores::Entrar(store, {500, 2, 20260202}), 2);
  EXPECT_EQ(mejores::Entrar(store, {500, 3, 20260303}), 1);
  EXPECT_EQ(Leida(), (::Tabla{{500, 3, 20260303}, {500, 2, 20260101}, {500, 2, 20260202}}));
}

TEST_F(Entrada, NoPointsNoEntry) {
  // Neither the level nor the empty table helps a game with 0 points, and the store is left
  // without a single key.
  EXPECT_EQ(mejores::Entrar(store, {0, 4, 20260101}), 0);
  EXPECT_TRUE(Leida().empty());
  EXPECT_TRUE(store.values().empty()) << "nothing written";
}

// A game continued after its game over is one game: its later game over raises its entry.
TEST_F(Entrada, TheSameGameAgainReplacesItsEntry) {
  Llenar(1000, 100, 3);
  const Partida primera{850, 2, 20260101};
  EXPECT_EQ(mejores::Entrar(store, primera), 3);
  // The last argument names the entry this game replaces. 850 is taken out before 1200 goes in, so
  // the table keeps four games: 1200, 1000, 900, 800.
  EXPECT_EQ(mejores::Entrar(store, {1200, 3, 20260101}, primera), 1);
  EXPECT_EQ(Leida().size(), 4u);
  EXPECT_EQ(Leida()[0].puntos, 1200);
  EXPECT_EQ(Leida()[2].puntos, 900);
  // The entry named is no longer there, so nothing is taken out and the table grows to five.
  EXPECT_EQ(mejores::Entrar(store, {1300, 3, 20260101}, primera), 1) << "gone: it enters as it is";
  EXPECT_EQ(Leida().size(), 5u);
}

TEST_F(Entrada, AStoredTableThatWasDamagedIsWrittenBackWhole) {
  store.SetInt(mejores::Clave(1, "Puntos"), 300);
  store.SetInt(mejores::Clave(4, "Puntos"), -9);  // no game
  store.SetInt(mejores::Clave(4, "Nivel"), 7);
  store.SetInt(mejores::Clave(6, "Puntos"), 900);
  store.SetInt(mejores::Clave(6, "Fecha"), 123);  // no day
  // The readable games, 900 and 300, are gathered first, so 600 ranks second. They are written
  // back at places 1 to 3, and the old keys at 4 and 6 are removed; left behind, place 6 would
  // bring 900 in twice.
  EXPECT_EQ(mejores::Entrar(store, {600, 1, 20260101}), 2);
  EXPECT_EQ(Leida(), (::Tabla{{900, 0, 0}, {600, 1, 20260101}, {300, 0, 0}}));
  EXPECT_EQ(store.GetInt(mejores::Clave(1, "Puntos")), 900);
  EXPECT_FALSE(store.HasKey(mejores::Clave(4, "Nivel")));
  EXPECT_FALSE(store.HasKey(mejores::Clave(6, "Puntos")));
}

// Two games on one settings file, each with a table read at its start: neither loses the other's
// game, even the one that never read it.
TEST(MejoresEnUnArchivo, TwoInstancesLoseNoBetterGame) {
  TempFolder folder;
  const std::string path = folder / "settings.txt";
  // Two stores open on one path act as two running games, each with its own values in memory.
  eng::SettingsStore a(std::make_unique<eng::FileStorage>(path), nullptr);
  eng::SettingsStore b(std::make_unique<eng::FileStorage>(path), nullptr);
  // Fills the table with 1000, 950 and so on down to 550, each game landing just below the last.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(mejores::Entrar(a, {1000 - 50 * i, 1, 20260101}), i + 1);
  // A write of an unrelated key by b, which has not loaded a's games, must leave them in the file.
  b.SetInt("SaveFx", 1);
  EXPECT_EQ(mejores::Entrar(b, {980, 4, 20260102}), 2) << "b ranks its game in the table a wrote";
  // 550 went when 980 came in; now 990 pushes out 600, so the table ends at 650.
  EXPECT_EQ(mejores::Entrar(a, {990, 5, 20260103}), 2);
  // A new store reads the file itself, so the checks do not rest on what a or b holds in memory.
  eng::SettingsStore later(std::make_unique<eng::FileStorage>(path), nullptr);
  const Tabla tabla = mejores::Leer(later);
  ASSERT_EQ(tabla.size(), 10u);
  EXPECT_EQ(tabla[0].puntos, 1000);
  EXPECT_EQ(tabla[1], (Partida{990, 5, 20260103}));
  EXPECT_EQ(tabla[2], (Partida{980, 4, 20260102}));
  EXPECT_EQ(tabla[9].puntos, 650);
  // What b holds dates from its own write, before a added 990, so 980 is still second here.
  const Tabla deB = mejores::Leer(b);
  ASSERT_EQ(deB.size(), 10u) << "b reads the table its write left: a's games, which it never loaded, and its own";
  EXPECT_EQ(deB[1], (Partida{980, 4, 20260102}));
  EXPECT_EQ(later.GetInt("SaveFx"), 1);
}

TEST(MejoresFecha, DaysAreWrittenAsTheCalendarHasThem) {
  // The number is year, month and day run together, as in 20260714. Zero, which stands for no day,
  // and a month 13 both give a dash.
  EXPECT_EQ(mejores::Fecha(20260714), "2026-07-14");
  EXPECT_EQ(mejores::Fecha(0), "-");
  EXPECT_EQ(mejores::Fecha(20261301), "-");
}

}  // namespace
