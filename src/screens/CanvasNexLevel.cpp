/*
 * Presents the coming level and slides a label onto its time, with Play locked until the label
 * lands. SumaPuntos fills the label and locks Play, RetardoSuma waits seven seconds, places the
 * label and raises sumarOn, and OnFrame moves it, then writes the final time in red and unlocks
 * Play.
 */
#include "screens/CanvasNexLevel.h"

#include "engine/Engine.h"
#include "flow/GameController.h"
#include "screens/Mover.h"
#include "words/Claves.h"

CanvasNexLevel* CanvasNexLevel::instancia = nullptr;

namespace {

constexpr float kVelocidadSuma = 0.3f;  // world units per second
constexpr float kEsperaSuma = 7.0f;
constexpr float kFondoSuma = 9.0f;  // texSuma starts this far behind the target, local Z
const glm::vec4 kBlanco{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kRojo{1.0f, 0.0f, 0.0f, 1.0f};

// The label is set to the value, then filled to four digits by the length of its text.
void Rellenar4(eng::UiText& label, const std::string& valor) {
  // "35" becomes 0035. Text that is empty or has four or more characters is left as given.
  label.text = valor;
  switch (label.text.size()) {
    case 1:
      label.text = "000" + valor;
      break;
    case 2:
      label.text = "00" + valor;
      break;
    case 3:
      label.text = "0" + valor;
      break;
    default:
      break;
  }
}

eng::UiButton* BotonDe(const eng::Ref<eng::UiImage>& imagen) {
  return imagen ? imagen->object().Get<eng::UiButton>() : nullptr;
}

}  // namespace

void CanvasNexLevel::OnReady() {
  if (texSuma) texSuma->enabled = false;
  btnPlay->raycastTarget = false;
  instancia = this;
}

void CanvasNexLevel::OnFrame() {
  if (!sumarOn) return;
  eng::UiText* suma = texSuma.get();
  eng::UiText* tiempo = infoTiempo.get();
  if (!suma || !tiempo) return;
  eng::Object& label = suma->object();
  const glm::vec3 to = tiempo->object().position();
  mover::HaciaMundo(label, to, deltaTime() * kVelocidadSuma);
  if (!mover::Llegado(label, to)) return;

  sumarOn = false;
  Print("LLegado");
  suma->enabled = false;
  // SumaPuntos locks Play twice, by interactable here and by raycastTarget, which ActivaBotones
  // restores; both must be undone.
  if (eng::UiButton* boton = BotonDe(btnPlay)) boton->interactable = true;
  if (engine().settings().GetInt(claves::SaveFx) == 0) {
    if (auto* sonido = label.Get<eng::AudioSource>()) {
      sonido->loop = false;
      sonido->clip = audSuma[1];
      sonido->Play();
    }
  }
  ActivaBotones();
  tiempo->color = kRojo;
  // The time shown is read from GameController, not added up from the two labels, so it must hold
  // the final value by now; with no controller the label ends up empty.
  Rellenar4(*tiempo, GameController::instancia ? GameController::instancia->tiempo : std::string());
  Print("infoTiempoNext: " + tiempo->text);
}

void CanvasNexLevel::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void CanvasNexLevel::InfoTargets(const std::string& /*tiempo*/, const std::string& barcos, const std::string& aviones,
                                 const std::string& nivel) {
  // The time passed in is not used: TiempoAnterior writes that label. The colour goes back to
  // white because the last arrival left it red.
  infoTiempo->color = kBlanco;
  infoBarcos->text = barcos;
  infoAviones->text = aviones;
  infoLevel->text = nivel;
}

void CanvasNexLevel::TiempoAnterior(const std::string& valor) {
  Rellenar4(*infoTiempo, valor);
}

void CanvasNexLevel::SumaPuntos(const std::string& valor) {
  Print("SumarPuntosNext: " + valor);
  btnPlay->raycastTarget = false;
  texSuma->text = valor;
  if (eng::UiButton* boton = BotonDe(btnPlay)) boton->interactable = false;
  RetardoSuma();
}

eng::Routine CanvasNexLevel::RetardoSuma() {
  co_await eng::Wait(kEsperaSuma);
  eng::UiText* suma = texSuma.get();
  // With the label or the target unset sumarOn stays false, and the slide that unlocks Play does
  // not begin.
  if (!suma || !target) co_return;
  eng::Object& label = suma->object();
  label.SetPosition(target->position());
  glm::vec3 p = label.localPosition();
  p.z -= kFondoSuma;
  label.SetLocalPosition(p);
  suma->enabled = true;
  if (engine().settings().GetInt(claves::SaveFx) == 0) {
    if (auto* sonido = label.Get<eng::AudioSource>()) {
      sonido->loop = true;
      sonido->clip = audSuma[0];
      sonido->Play();
    }
  }
  sumarOn = true;
}

void CanvasNexLevel::ActivaBotones() {
  btnPlay->raycastTarget = true;
}
