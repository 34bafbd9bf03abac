/*
 * Settles a finished game against the best level and points and carries the player on to a new or
 * a continued one. CompruebaRecords compares; for a new best RetardoAnimacion waits and sets
 * moverTextoOn, OnFrame slides the sign to the records, updates them on arrival and starts the
 * gunfire of SonidoDisparos, which otherwise begins at once. Each start lamp works only while its
 * sprite is the green one, which SelecMenu moves between them.
 */
#include "screens/CanvasGameOver.h"

#include "engine/Engine.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "instruments/DisplayPuntos.h"
#include "screens/Mover.h"
#include "screens/Selectores.h"
#include "words/Claves.h"

CanvasGameOver* CanvasGameOver::instancia = nullptr;

namespace {

constexpr float kVelocidadCartel = 0.02f;             // world units per second
const glm::vec3 kReposoCartel{148.6f, -61.0f, 0.0f};  // the sign's rest position, local
constexpr size_t kClipFallo = 7;
constexpr size_t kClipMetal = 8;
constexpr float kEsperaPrimerDisparo = 1.3f;
constexpr float kEsperaAgujero = 0.1f;

int Nivel() {
  return GameController::instancia ? GameController::instancia->nivel : 0;
}
int Puntuacion() {
  return DisplayPuntos::instancia ? DisplayPuntos::instancia->puntuacion : 0;
}

}  // namespace

void CanvasGameOver::OnReady() {
  instancia = this;
  // The bests are read from the settings once; later OnFrame raises only these copies, and nothing
  // here writes them back.
  niveles = engine().settings().GetInt(claves::SaveNivel);
  puntos = engine().settings().GetInt(claves::SaveRecord);
  recorLevel->text = std::to_string(niveles);
  recorPoints->text = std::to_string(puntos);
}

void CanvasGameOver::OnFrame() {
  if (!moverTextoOn) return;
  eng::Object* cartel = cartelNew.get();
  eng::Object* destino = target.get();
  if (!cartel || !destino) return;
  const glm::vec3 to = destino->position();
  mover::HaciaMundo(*cartel, to, deltaTime() * kVelocidadCartel);
  if (!mover::Llegado(*cartel, to)) return;

  // Lowered first, so the arrival steps run once and not on each later frame.
  moverTextoOn = false;
  Print("LLegadoCartel");
  // Level and points are checked apart, as a game may beat just one. Raising the copies also keeps
  // a second CompruebaRecords with the same results from finding a new best.
  if (niveles < Nivel()) {
    niveles = Nivel();
    recorLevel->text = texNewLevel->text;
  }
  if (puntos < Puntuacion()) {
    puntos = Puntuacion();
    recorPoints->text = texNewPoins->text;
  }
  texNewLevel->text.clear();
  texNewPoins->text.clear();
  // AvisosGameOver holds its lines back while either badge is enabled, so hiding them brings those
  // lines out.
  newLevel->enabled = false;
  newPoins->enabled = false;
  cartel->SetLocalPosition(kReposoCartel);
  if (auto* sonido = cartel->Get<eng::AudioSource>()) sonido->Stop();
  SonidoDisparos();
}

void CanvasGameOver::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void CanvasGameOver::SelecMenu() {
  eng::Object* sel = btnAjustes.get();
  if (!sel) return;
  const float z = selector::AnguloZ(*sel);
  if (z == selector::k318) {
    selector::GirarConLuces(*sel, selector::k42, *btnPlay, *btnContinua, luzRVerde, luzRoja);
  } else if (z == selector::k42) {
    selector::GirarConLuces(*sel, selector::k318, *btnPlay, *btnContinua, luzRVerde, luzRoja);
  }
}

void CanvasGameOver::StarGame() {
  if (btnPlay->sprite != luzRVerde) return;
  DesactivaBotones();
  if (GameManager::instancia) GameManager::instancia->StartGame();
}

// Publicidad decides what a press does: 0 becomes 1 and nothing starts, 2 tries the start and
// becomes 3, other values are left as they are.
void CanvasGameOver::ContinueGame() {
  eng::SettingsStore& s = engine().settings();
  const int publicidad = s.GetInt(claves::Publicidad);
  if (publicidad == 2) {
    NoSaleInterticial(2.0f);  // its first step continues before this goes on
    s.SetInt(claves::Publicidad, 3);
  } else if (publicidad == 0) {
    s.SetInt(claves::Publicidad, 1);
  }
}

eng::Routine CanvasGameOver::NoSaleInterticial(float tiempo) {
  ContinuaInterticial();
  co_await eng::Wait(tiempo);
}

void CanvasGameOver::ContinuaInterticial() {
  if (btnContinua->sprite != luzRVerde) return;
  Print("0: " + std::to_string(Nivel()));
  DesactivaBotones();
  if (DisplayPuntos::instancia) DisplayPuntos::instancia->ContinuaGame();
  if (GameController* gc = GameController::instancia) {
    gc->ContinuaJuegoGameOver();
    gc->PlayGame();  // "Publicidad" still reads 2 here, so the level starts at once
  }
}

void CanvasGameOver::ActivaBotones() {
  btnPlay->raycastTarget = true;
  btnContinua->raycastTarget = true;
}

// With both lamps deaf to presses, a second one cannot start the game again before ActivaBotones.
void CanvasGameOver::DesactivaBotones() {
  btnPlay->raycastTarget = false;
  btnContinua->raycastTarget = false;
}

// The tests are strict, so equalling a best is no record. With bests of level 5 and 1200 points, a
// game of level 5 and 1300 shows only the points badge, and the sign still slides.
void CanvasGameOver::CompruebaRecords() {
  Print("CompruebaRecors");
  const int nivel = Nivel();
  const int puntuacion = Puntuacion();
  playerLevel->text = std::to_string(nivel);
  playerPoints->text = std::to_string(puntuacion);
  if (niveles < nivel) {
    newLevel->enabled = true;
    texNewLevel->text = playerLevel->text;
    RetardoAnimacion();
  }
  if (puntos < puntuacion) {
    newPoins->enabled = true;
    texNewPoins->text = playerPoints->text;
    RetardoAnimacion();
  }
  if (puntos >= puntuacion && niveles >= nivel) SonidoDisparos();
}

eng::Routine CanvasGameOver::RetardoAnimacion() {
  if (moverTextoOn) co_return;
  co_await eng::Wait(2.0);
  moverTextoOn = true;
  if (engine().settings().GetInt(claves::SaveFx) == 0 && cartelNew) {
    if (auto* sonido = cartelNew->Get<eng::AudioSource>()) sonido->Play();
  }
}

eng::Routine CanvasGameOver::SonidoDisparos() {
  eng::SettingsStore& s = engine().settings();
  if (s.GetInt(claves::SaveFx) == 0) {
    if (auto* disparo = object().Get<eng::AudioSource>()) disparo->Play();
  }
  co_await eng::Wait(kEsperaPrimerDisparo);
  if (metal) {
    metal->clip = audDisparos[kClipMetal];
    metal->Play();
  }
  eng::Random& random = engine().random();
  for (size_t i = 0; i < agujeros.size(); ++i) {
    const int r = random.Range(0, 6);
    eng::UiImage* agujero = agujeros[i].get();
    eng::AudioSource* sonido = agujero ? agujero->object().Get<eng::AudioSource>() : nullptr;
    const bool fx = s.GetInt(claves::SaveFx) == 0;
    // A draw of 0 to 3 is a hit: it shows the hole and also picks the clip. Anything higher is a
    // miss with its own clip, and the hole stays as it was.
    if (r <= 3) {
      if (agujero) agujero->enabled = true;
      if (fx && agujero) {
        if (sonido) {
          sonido->clip = audDisparos[static_cast<size_t>(r)];
          sonido->Play();
        }
        selector::GirarZ(agujero->object(), static_cast<float>(random.Range(0, 360)));
      }
    } else if (fx && sonido) {
      sonido->clip = audDisparos[kClipFallo];
      sonido->Play();
    }
    co_await eng::Wait(kEsperaAgujero);
  }
  if (metal) metal->Stop();
}

// SonidoDisparos only ever shows holes, so they must be hidden here before the next game over, or
// the old ones would remain.
void CanvasGameOver::ResetAgujeros() {
  newLevel->enabled = false;
  newPoins->enabled = false;
  playerLevel->text = "0";
  playerPoints->text = "0";
  for (auto& agujero : agujeros) {
    if (agujero) agujero->enabled = false;
  }
}
