// In-game panel: target read-outs, control mode selector and sound switches.
#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Ui.h"
#include "engine/Visual.h"

class CanvasGame : public eng::Component {
 public:
  static CanvasGame* instancia;

  eng::Ref<eng::UiText> targeDistance;
  eng::Ref<eng::UiText> disanciaTorpedo1;
  eng::Ref<eng::UiText> nivelInfo;
  eng::Ref<eng::UiText> recordInfo;
  std::string varcoTarget;
  eng::Ref<eng::Object> Joystick;     // on-screen joystick, active in joystick mode
  eng::Ref<eng::Object> btnSelector;  // local Z 42 tilt, 318 joystick
  eng::Ref<eng::Object> btnFx;        // 42 on, 318 off
  eng::Ref<eng::Object> btnMusic;     // 42 on, 318 off
  eng::Ref<eng::Object> btnAudio;     // 42 on, 318 off
  eng::Ref<eng::UiImage> luzGiro;
  eng::Ref<eng::UiImage> luzJoystick;
  eng::Ref<eng::Object> parRayo;
  std::vector<eng::SpriteRef> interructor;  // [3] lit, [2] unlit
  // Of our own: the game time of the last read-out of each kind, so the panel can tell a current
  // read-out from one left over (screens/Lecturas).
  double lecturaEn = -1e9;
  double torpedoEn = -1e9;

  void OnReady() override;
  void OnRemove() override;

  // mode selector button
  void SelecControl();
  void BotonGiro();
  void BotonJoystick();
  // switches: 0 effects, 1 music, 2 all audio
  void MenuAudio(int valor);
  void TargetDistancia(glm::vec3 valor, float speed, const std::string& nombre);
  void DistanciaTorpedo(float distancia);
  void ParticulaRayoOn();
  void ParticulaRayoOff();
  void SalirDelJuego();

 private:
  void ControlerAndMenuInicio();
};
