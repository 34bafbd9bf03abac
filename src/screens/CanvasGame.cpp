/*
 * Runs the switches and read-outs of the in-game panel, with the settings as the lasting record
 * and each switch's angle as the state a press acts on. ControlerAndMenuInicio sets the angles
 * from the settings when the panel is ready. Afterwards SelecControl and MenuAudio read the angle,
 * save the opposite value and turn the switch, so the two stay in step. The read-outs only show
 * what is handed in and note when it came.
 */
#include "screens/CanvasGame.h"

#include "engine/Engine.h"
#include "engine/Format.h"
#include "flow/GameManager.h"
#include "screens/Selectores.h"
#include "weapons/MovimientoCamara.h"
#include "words/Claves.h"

CanvasGame* CanvasGame::instancia = nullptr;

namespace {

// The lamp sprites of `interructor`.
constexpr size_t kLuzApagada = 2;
constexpr size_t kLuzEncendida = 3;

// The control-mode switch at `z` (42 tilt, 318 joystick), the lamp of that mode lit, and the
// joystick shown only in joystick mode.
void MostrarModo(CanvasGame& c, float z) {
  selector::GirarConLuces(*c.btnSelector, z, *c.luzJoystick, *c.luzGiro, c.interructor[kLuzEncendida],
                          c.interructor[kLuzApagada]);
  if (c.Joystick) c.Joystick->SetActive(z == selector::k318);
}

}  // namespace

void CanvasGame::OnReady() {
  if (parRayo) parRayo->SetActive(false);
  varcoTarget.clear();
  instancia = this;
  ControlerAndMenuInicio();
}

void CanvasGame::OnRemove() {
  // A newer panel may already have put itself here; its pointer must survive this one's removal.
  if (instancia == this) instancia = nullptr;
}

// The sound keys count as mutes: 0 is on at 42, anything else off at 318. SaveControl runs the
// other way, with 0 for the joystick at 318 and anything else for tilt at 42.
void CanvasGame::ControlerAndMenuInicio() {
  eng::SettingsStore& s = engine().settings();
  MostrarModo(*this, s.GetInt(claves::SaveControl) != 0 ? selector::k42 : selector::k318);
  selector::GirarZ(*btnFx, s.GetInt(claves::SaveFx) != 0 ? selector::k318 : selector::k42);
  selector::GirarZ(*btnMusic, s.GetInt(claves::SaveMusic) != 0 ? selector::k318 : selector::k42);
  const bool audioOff = s.GetInt(claves::SaveAudio) != 0;
  selector::GirarZ(*btnAudio, audioOff ? selector::k318 : selector::k42);
  engine().audio().SetListenerVolume(audioOff ? 0.0f : 1.0f);
}

// Each branch goes to the other mode: at 318, joystick, it calls BotonGiro. An angle that is
// neither constant does nothing.
void CanvasGame::SelecControl() {
  const float z = selector::AnguloZ(*btnSelector);
  if (z == selector::k318) {
    BotonGiro();
  } else if (z == selector::k42) {
    BotonJoystick();
  }
}

void CanvasGame::BotonGiro() {
  engine().settings().SetInt(claves::SaveControl, 1);
  if (MovimientoCamara::instancia) MovimientoCamara::instancia->SelecControl(1);
  MostrarModo(*this, selector::k42);
}

void CanvasGame::BotonJoystick() {
  engine().settings().SetInt(claves::SaveControl, 0);
  if (MovimientoCamara::instancia) MovimientoCamara::instancia->SelecControl(0);
  MostrarModo(*this, selector::k318);
}

// Effects and music only have their key saved here; switch 2 also changes the listener volume, so
// it is heard at once.
void CanvasGame::MenuAudio(int valor) {
  eng::Object* sw = nullptr;
  const char* key = nullptr;
  switch (valor) {
    case 0:
      sw = btnFx.get();
      key = claves::SaveFx;
      break;
    case 1:
      sw = btnMusic.get();
      key = claves::SaveMusic;
      break;
    case 2:
      sw = btnAudio.get();
      key = claves::SaveAudio;
      break;
    default:
      return;
  }
  if (!sw) return;
  const float z = selector::AnguloZ(*sw);
  if (z == selector::k42) {
    engine().settings().SetInt(key, 1);
    selector::GirarZ(*sw, selector::k318);
    if (valor == 2) engine().audio().SetListenerVolume(0.0f);
  } else if (z == selector::k318) {
    engine().settings().SetInt(key, 0);
    selector::GirarZ(*sw, selector::k42);
    if (valor == 2) engine().audio().SetListenerVolume(1.0f);
  }
}

void CanvasGame::TargetDistancia(glm::vec3 valor, float speed, const std::string& nombre) {
  varcoTarget = nombre;
  lecturaEn = engine().clock().sinceStart();
  // Both figures are ten times the world value: a vector (3, 0, 4) is 5 long and reads 50, a speed
  // of 1.5 reads 15.
  const float d = 10.0f * glm::length(valor);
  const float s = 10.0f * speed;
  targeDistance->text = "Target Distance        " + eng::FormatWhole(d) + " Mi  " + eng::FormatOneDecimal(s) + " Nu";
}

void CanvasGame::DistanciaTorpedo(float distancia) {
  const float v = 10.0f * distancia;
  torpedoEn = engine().clock().sinceStart();
  disanciaTorpedo1->text = eng::FormatOneDecimal(v);
  // Only an exact zero gets this text; a distance of 0.001 keeps its formatted figure.
  if (v == 0.0f) disanciaTorpedo1->text = "000";
}

void CanvasGame::ParticulaRayoOn() {
  if (parRayo) parRayo->SetActive(true);
}

void CanvasGame::ParticulaRayoOff() {
  if (parRayo) parRayo->SetActive(false);
}

void CanvasGame::SalirDelJuego() {
  GameManager* gm = GameManager::instancia;
  if (gm && gm->btnAjustes) selector::GirarZ(*gm->btnAjustes, selector::k318);
}
