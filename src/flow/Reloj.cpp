#include "flow/Reloj.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/World.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/ManagerVarcos.h"
#include "screens/CanvasNexLevel.h"
#include "words/Claves.h"
#include "words/Estados.h"
#include "words/Etiquetas.h"
#include "words/Relleno.h"

Reloj* Reloj::instancia = nullptr;

namespace {

// Four drums show 0 to 9999 seconds.
constexpr int kMaximo = 9999;

int Acotar(int segundos) {
  return std::clamp(segundos, 0, kMaximo);
}

}  // namespace

// Ten digits share one turn, 36 degrees each, so digit 7 stands at 252. A missing drum is skipped.
void Reloj::Tambor(size_t i, int digito) {
  if (i < dijitos.size() && dijitos[i]) dijitos[i]->SetLocalEuler({36.0f * static_cast<float>(digito), 0.0f, 0.0f});
}

void Reloj::Luz(bool on) {
  if (lusAlerta) lusAlerta->SetFlag("luzAlerta", on);
}

std::string Reloj::TiempoRedondo() const {
  // A level can end up to a frame after the time went below 0; that never shows as "-0".
  const double segundos = std::clamp(static_cast<double>(cronometro), 0.0, static_cast<double>(kMaximo));
  return relleno::Cuatro(eng::FormatWhole(segundos));
}

void Reloj::OnReady() {
  instancia = this;
  for (const auto& c : object().components()) {
    auto* col = dynamic_cast<eng::Collider*>(c.get());
    if (col && col->trigger) {
      volumen = col;
      break;
    }
  }
  // The sensor stays off until ActualizarTiempo sets a time, so no roll can start from it before
  // then.
  if (volumen) volumen->enabled = false;
  barco = 1;
  avion = 1;
  auto& settings = engine().settings();
  // A stored 0 counts as no time yet and becomes 35, the same base that PararElContador starts
  // from.
  if (settings.GetInt(claves::SaveTimeCount) == 0) settings.SetInt(claves::SaveTimeCount, 35);
  tiempoCon = "0035";
}

void Reloj::OnFrame() {
  if (!GameManager::instancia || GameManager::instancia->gameState != estados::PlayGame || !countIni) return;
  if (display_2) Display2();
  if (display_1) Display1();
  if (display_0) Display0();
  if (display_0 || display_1 || display_2) tiempoMedio = TiempoRedondo();
  if (!relojPara) return;
  const float dt = deltaTime();
  if (cronometro > 0.0f) {
    cronometro -= dt;
  } else {
    CompruebaTiempo();
  }
  if (cronometro < 11.0f) Luz(true);
  if (dijitoR) dijitoR->Rotate({-360.0f * dt, 0.0f, 0.0f}, eng::Space::Self);
  if (dijitos.size() > 3 && dijitos[3]) dijitos[3]->Rotate({-36.0f * dt, 0.0f, 0.0f}, eng::Space::Self);
}

void Reloj::OnVolumeEnter(eng::Object& other) {
  if (other.name() != nombres::dijito1) return;
  // The units pass from 0 to 9 half a second below a multiple of ten: the clock goes from that
  // multiple to the second below it (130 to 129). The tens always change; the hundreds and the
  // thousands roll only when their own digit changes with it (100 to 99, 1000 to 999), so every
  // drum shows a digit of the time the clock holds.
  display_2 = true;
  const int despues = Acotar(static_cast<int>(std::floor(cronometro)));
  const std::string ahora = relleno::Cuatro(std::to_string(despues));
  const std::string antes = relleno::Cuatro(std::to_string(std::min(despues + 1, kMaximo)));
  if (ahora[1] != antes[1]) display_1 = true;
  if (ahora[0] != antes[0]) display_0 = true;
}

void Reloj::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void Reloj::ActualizarTiempo(const std::string& valor) {
  if (dijitoR) dijitoR->SetLocalEuler({0.0f, 0.0f, 0.0f});
  // A time beyond the four drums (or below 0) is shown, and counted, at the nearest end.
  const std::string texto = relleno::Cuatro(std::to_string(Acotar(relleno::Entero(valor))));
  // Read back from the clamped text, so drums and countdown agree: "12" becomes "0012" and 12
  // seconds, an empty text "0000" and 0.
  cronometro = static_cast<float>(relleno::Entero(texto));
  for (size_t i = 0; i < texto.size(); ++i) Tambor(i, relleno::Digito(texto, i));
  // A roll the clock was set during ends on the new time. Set while the clock stands still (the
  // menu open, the instruments hidden), the time a roll would otherwise end on is the one from
  // before, and the tens would show it until the next carry.
  tiempoMedio = texto;
  if (volumen) volumen->enabled = true;
}

void Reloj::IniciarElContador() {
  Luz(false);
  countIni = true;
  if (ManagerVarcos* spawner = ManagerVarcos::instancia) {
    spawner->tiempoOn = true;
    // One step left means the first enemy is due at the spawner's next second step, not after a
    // full interval.
    spawner->timeCount = 1;
  }
}

void Reloj::PararElContador() {
  countIni = false;
  valorTiempo.clear();
  Print("valorTiempo1: ");
  // Clamping and padding make this exactly four characters, which the loop below relies on.
  const std::string resto = TiempoRedondo();
  for (size_t i = 0; i < 4; ++i) {
    valorTiempo += resto[i];
    Tambor(i, relleno::Digito(resto, i));
    if (dijitoR) dijitoR->SetLocalEuler({0.0f, 0.0f, 0.0f});
  }
  if (CanvasNexLevel::instancia) CanvasNexLevel::instancia->SumaPuntos(valorTiempo);
  tiempoCon = "0035";
  const int nivel = GameController::instancia ? GameController::instancia->nivel : 0;
  // The next time is 35, plus 5 per level, plus the seconds left: level 3 with 42 left gives 35 +
  // 15 + 42 = 92, shown as "0092".
  valor = Acotar(35 + 5 * nivel + relleno::Entero(valorTiempo));
  const std::string texto = relleno::Cuatro(std::to_string(valor));
  if (GameController::instancia) GameController::instancia->tiempo = texto;
  tiempoCon = texto;
  Print("valor3: " + texto);
  auto& settings = engine().settings();
  // Written only when higher, so the setting keeps the longest time reached.
  if (valor > settings.GetInt(claves::SaveTimeCount)) settings.SetInt(claves::SaveTimeCount, valor);
  if (CanvasNexLevel::instancia) CanvasNexLevel::instancia->TiempoAnterior(std::to_string(35 + 5 * nivel));
  Print("tiempoCon: " + tiempoCon);
  Print("TiempoSumado: " + std::to_string(valor));
  // The controller must already hold the new time here, because ActualizarNivel goes on to call
  // its SiguienteInfo.
  ActualizarNivel();
}

// Holds the countdown for three seconds. A call during the hold returns at once and does not
// lengthen it.
void Reloj::RelojParaEnemigoOn() {
  if (!relojPara) return;
  relojPara = false;
  RelojParaEnemigoOff();
}

eng::Routine Reloj::RelojParaEnemigoOff() {
  co_await eng::Wait(3.0);
  relojPara = true;
}

void Reloj::ActualizaContinuaInicio() {
  if (!continuaInicio) return;
  continuaInicio = false;
  auto& settings = engine().settings();
  auto& random = engine().random();
  const int saveNivel = settings.GetInt(claves::SaveNivel);
  // Ships and aircraft together make up the saved level number: at level 8, a draw of 3 ships
  // leaves 5 aircraft.
  barco = random.Range(1, saveNivel / 2);
  avion = saveNivel - barco;
  if (GameController* gc = GameController::instancia) {
    gc->tiempoEnemigos = random.Range(7, 9);
    // From level 7 on, a second draw with a lower minimum replaces the first.
    if (gc->nivel >= 7) gc->tiempoEnemigos = random.Range(5, 9);
  }
  tiempoCon = std::to_string(settings.GetInt(claves::SaveTimeCount));
}

void Reloj::ActualizarNivel() {
  Luz(false);
  GameController* gc = GameController::instancia;
  const int n = gc ? gc->nivel : 0;
  auto& random = engine().random();
  barco = random.Range(1, n / 2);
  avion = n - barco;
  if (gc) {
    gc->tiempoEnemigos = random.Range(7, 9);
    if (n >= 7) gc->tiempoEnemigos = random.Range(5, 9);
    gc->SiguienteInfo();
  }
}

// Reached from the countdown and from the end of a tens roll. Clearing countIni before GameOver
// keeps the second caller from ending the game again.
void Reloj::CompruebaTiempo() {
  // Once the game is over in this frame, a second look finds the clock already stopped.
  if (cronometro > 0.0f || !countIni) return;
  Luz(false);
  Print("Fin Juego");
  countIni = false;
  if (dijitoR) dijitoR->SetLocalEuler({0.0f, 0.0f, 0.0f});
  if (GameManager::instancia) GameManager::instancia->GameOver();
}

bool Reloj::Rodar(size_t i, float& temporizador) {
  const float dt = deltaTime();
  if (dijitos.size() > i && dijitos[i]) dijitos[i]->Rotate({-36.0f * dt, 0.0f, 0.0f}, eng::Space::Self);
  temporizador -= dt;
  if (temporizador > 0.0f) return false;
  Tambor(i, relleno::Digito(tiempoMedio.empty() ? TiempoRedondo() : tiempoMedio, i));
  temporizador = 1.0f;
  return true;
}

void Reloj::Display0() {
  if (Rodar(0, tiempoDisplay0)) display_0 = false;
}

void Reloj::Display1() {
  if (Rodar(1, tiempoDisplay1)) display_1 = false;
}

void Reloj::Display2() {
  if (!Rodar(2, tiempoDisplay2)) return;
  display_2 = false;
  CompruebaTiempo();
}
