/*
 * Keeps two scores: prePuntuacion takes points as they come, and puntuacion holds the amount
 * banked by continuaNexLevel, to which ContinuaGame goes back. The drums are set at once by
 * InicioPuntos or one after another by Retardo, where colaPuntos keeps a single pass running at a
 * time.
 */
#include "instruments/DisplayPuntos.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "words/Claves.h"
#include "words/Relleno.h"

DisplayPuntos* DisplayPuntos::instancia = nullptr;

std::string DisplayPuntos::Seis(int valor) {
  std::string texto = std::to_string(valor);
  if (texto.size() < 6) texto.insert(0, 6 - texto.size(), '0');
  return texto;
}

void DisplayPuntos::OnReady() {
  instancia = this;
}

void DisplayPuntos::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void DisplayPuntos::ActualizarPuntos(const std::string& valor) {
  prePuntuacion += relleno::Entero(valor);
  puntos = Seis(prePuntuacion);
  if (colaPuntos == 0) {
    Retardo(puntos);
    colaPuntos = 1;
  } else if (colaPuntos == 1) {
    // However many awards arrive during a pass, one more pass follows it: its text is made from
    // the total at that moment, so it includes them all.
    colaPuntos = 2;
  }
}

void DisplayPuntos::InicioPuntos() {
  puntos = Seis(puntuacion);
  for (size_t i = 0; i < dijitos.size() && i < 6; ++i) {
    if (dijitos[i]) dijitos[i]->SetLocalEuler({36.0f * static_cast<float>(relleno::Digito(puntos, i)), 0.0f, 0.0f});
  }
}

void DisplayPuntos::PuntosInicio() {
  puntuacion = 0;
  prePuntuacion = 0;
  InicioPuntos();
}

void DisplayPuntos::PuntosContinuaInicio() {
  const int guardados = engine().settings().GetInt(claves::SavePuntos);
  puntuacion = guardados;
  prePuntuacion = guardados;
  InicioPuntos();
}

void DisplayPuntos::ContinuaGame() {
  Print("ContinuaGame()");
  // Points since the last bank are dropped: with 3000 banked and 3400 running, play resumes at
  // 3000.
  prePuntuacion = puntuacion;
  InicioPuntos();
}

void DisplayPuntos::continuaNexLevel() {
  puntuacion = prePuntuacion;
  Print("prePuntuacion: " + std::to_string(puntuacion));
  auto& settings = engine().settings();
  // Here both saved values can only rise: a score of 4200 leaves a saved 5000 alone.
  if (settings.GetInt(claves::SavePuntos) < puntuacion) settings.SetInt(claves::SavePuntos, puntuacion);
  if (settings.GetInt(claves::SaveRecord) < puntuacion) settings.SetInt(claves::SaveRecord, puntuacion);
}

eng::Routine DisplayPuntos::Retardo(std::string texto) {
  for (size_t i = 0; i < 6; ++i) {
    if (i < dijitos.size() && dijitos[i])
      dijitos[i]->SetLocalEuler({36.0f * static_cast<float>(relleno::Digito(texto, i)), 0.0f, 0.0f});
    co_await eng::Wait(0.2);
    // Read again for each drum, so a change of the setting takes effect in the middle of a pass.
    if (engine().settings().GetInt(claves::SaveFx) == 0) {
      if (auto* s = object().Get<eng::AudioSource>()) s->Play();
    }
  }
  if (colaPuntos == 2) {
    colaPuntos = 0;
    puntos = Seis(prePuntuacion);
    Retardo(puntos);
    colaPuntos = 1;
  } else if (colaPuntos == 1) {
    colaPuntos = 0;
  }
}
