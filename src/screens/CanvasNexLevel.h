// Next-level screen: the numbers of the next level and the time-left label sliding onto the allowance.
#pragma once

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Ui.h"

class CanvasNexLevel : public eng::Component {
 public:
  static CanvasNexLevel* instancia;

  eng::Ref<eng::UiText> infoTiempo;
  eng::Ref<eng::UiText> infoBarcos;
  eng::Ref<eng::UiText> infoAviones;
  eng::Ref<eng::UiText> infoLevel;
  eng::Ref<eng::UiText> texSuma;      // its object carries the sliding sound
  eng::Ref<eng::UiImage> btnPlay;     // its object carries the Play button
  std::vector<eng::ClipRef> audSuma;  // [0] sliding loop, [1] arrival
  eng::Ref<eng::Object> target;

 private:
  bool sumarOn = false;

 public:
  void OnReady() override;
  void OnFrame() override;
  void OnRemove() override;

  void InfoTargets(const std::string& tiempo, const std::string& barcos, const std::string& aviones,
                   const std::string& nivel);
  void TiempoAnterior(const std::string& valor);
  void SumaPuntos(const std::string& valor);
  eng::Routine RetardoSuma();
  void ActivaBotones();
};
