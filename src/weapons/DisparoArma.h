// Weapon: machine gun with its magazine, and the torpedo launcher.
#pragma once

#include <vector>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Ui.h"
#include "engine/Visual.h"

class DisparoArma : public eng::Component {
 public:
  static DisparoArma* instancia;

 private:
  bool disparoOn = false;

 public:
  eng::TemplateRef bala;
  eng::TemplateRef torpedo;                          // its own position is the launch point
  std::vector<eng::ClipRef> audioArma;               // [0] fire, [1] refusal
  std::vector<eng::Ref<eng::UiImage>> torpedoPanel;  // 1..3 one per ready torpedo
  eng::Ref<eng::UiImage> btnTorpedo;
  eng::Ref<eng::UiImage> luzTorpedo;
  eng::Ref<eng::UiImage> btnArma;
  eng::Ref<eng::UiImage> luzArma;
  eng::SpriteRef luzRoja;
  eng::SpriteRef luzVerde;
  eng::SpriteRef btnOn;
  eng::SpriteRef btnOf;
  eng::Ref<eng::Object> arma;  // muzzle
  int balas = 75;

 private:
  float tiempo = 1.0f;
  float tiempoRecarga = 5.0f;
  int balasCompara = 0;

 public:
  int numeroTorpedo = 0;

 private:
  bool recarga = true;
  bool btnPulsado = false;
  bool btnTorpedoOn = true;

 public:
  int disparoTorpedo = 3;

  void OnReady() override;
  void OnFrame() override;
  void OnRemove() override;

  void IniciarBalas(int valorBalas);
  // fire button: press true, release false
  void Disparar(bool valor);
  void RecargaMunicion();
  void RecargaPorEnemigo();
  void RecargaPorBomba();
  // torpedo button press
  void DisparaTorpedoOn();
  // torpedo button release
  void DisparaTorpedoOff();
  void LimiteDisparoTorpedo();
  void PanelTorpedos(int valor);

 private:
  eng::Routine RetardoBtnTorpedo();
  void SonarClip(size_t indice);  // the weapon's source plays audioArma[indice]
  void PararSonido();
  void SincronizarContador();

  int balasMostradas = 75;  // the number the ammunition counter was last given
};
