#include "weapons/DisparoArma.h"

#include <algorithm>

#include "engine/World.h"
#include "instruments/BalasCount.h"
#include "weapons/Comun.h"

DisparoArma* DisparoArma::instancia = nullptr;

namespace {

constexpr int kCargadorLleno = 75;  // the magazine never holds more

// The timers count down in float frame steps that round: a timer that has run its time is due
// even when the rounding leaves it a hair above its mark, so 0.2 s a shot holds at any frame rate
// that divides it.
constexpr float kRedondeo = 1e-4f;
bool Cumplido(float tiempo, float marca) {
  return tiempo <= marca + kRedondeo;
}

void Mostrar(const eng::Ref<eng::UiImage>& imagen, const eng::SpriteRef& sprite) {
  if (imagen) imagen->sprite = sprite;
}

}  // namespace

void DisparoArma::OnReady() {
  instancia = this;
}

void DisparoArma::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void DisparoArma::SonarClip(size_t indice) {
  eng::AudioSource* fuente = object().Get<eng::AudioSource>();
  if (!fuente || indice >= audioArma.size()) return;
  fuente->clip = audioArma[indice];
  fuente->Play();
}

void DisparoArma::PararSonido() {
  if (eng::AudioSource* fuente = object().Get<eng::AudioSource>()) fuente->Stop();
}

void DisparoArma::OnFrame() {
  const float dt = deltaTime();
  const bool enJuego = armas::EnJuego();

  if (enJuego && !disparoOn) {
    tiempoRecarga -= dt;
    if (Cumplido(tiempoRecarga, 0.0f)) {
      tiempo -= dt;
      if (Cumplido(tiempo, 0.3f)) {
        tiempo = 1.0f;
        RecargaMunicion();
      }
    }
  }

  if (!enJuego) PararSonido();

  // Firing goes on in any state once started: only an empty magazine or a new level ends it.
  if (disparoOn && balas >= 1 && recarga) {
    tiempo -= dt;
    if (!Cumplido(tiempo, 0.8f)) return;
    tiempo = 1.0f;
    if (bala && arma) world().Copy(*bala, arma->position(), arma->rotation());
    --balas;
    if (BalasCount::instancia) BalasCount::instancia->RestaBalas(balas);
    balasMostradas = balas;
    if (balas <= 0) {
      recarga = false;
      disparoOn = false;
      tiempoRecarga = 5.0f;
      if (armas::FxOn(engine())) SonarClip(1);
      Mostrar(luzArma, luzRoja);
    }
  }
}

void DisparoArma::IniciarBalas(int valorBalas) {
  Mostrar(luzArma, luzVerde);
  Mostrar(btnArma, btnOf);
  balas = valorBalas;
  balasCompara = valorBalas;
  balasMostradas = valorBalas;  // the level controller has just set the counter to it
  disparoOn = false;
  recarga = true;
  tiempo = 1.0f;
  tiempoRecarga = 1.0f;
}

void DisparoArma::Disparar(bool valor) {
  if (!armas::EnJuego()) return;
  if (recarga) {
    if (valor) {
      Mostrar(btnArma, btnOn);
      btnPulsado = true;
      if (armas::FxOn(engine())) SonarClip(0);
    } else {
      Mostrar(btnArma, btnOf);
      btnPulsado = false;
      PararSonido();
    }
    disparoOn = valor;
  } else {
    if (armas::FxOn(engine())) SonarClip(1);
    Mostrar(luzArma, luzRoja);
    Mostrar(btnArma, btnOn);
    disparoOn = false;
    if (!valor) {
      Mostrar(btnArma, btnOf);
      btnPulsado = false;
      PararSonido();
    }
  }
  // Every press and every release restarts the rest before reloading.
  tiempo = 1.0f;
  tiempoRecarga = 5.0f;
}

void DisparoArma::RecargaMunicion() {
  if (balas >= balasCompara || btnPulsado) {
    SincronizarContador();
    return;
  }
  Mostrar(luzArma, luzVerde);
  recarga = true;
  disparoOn = false;
  ++balas;
  if (BalasCount::instancia) BalasCount::instancia->SumaBalas(balas);
  if (balasMostradas != balas - 1) {
    SincronizarContador();  // a jump: the units roll alone would leave the tens drum behind
  } else {
    balasMostradas = balas;
  }
}

void DisparoArma::SincronizarContador() {
  // The aircraft reward adds 10 bullets and leaves telling the counter to this reload step, which
  // may add nothing (full magazine, button held): set both drums to the number held now.
  if (balasMostradas == balas) return;
  if (BalasCount::instancia && balas >= 10 && balas <= 99) BalasCount::instancia->IniciarCargador(balas);
  balasMostradas = balas;
}

void DisparoArma::RecargaPorEnemigo() {
  balas = std::min(balas + 10, kCargadorLleno);
  RecargaMunicion();
}

void DisparoArma::RecargaPorBomba() {
  balas = std::min(balas + kCargadorLleno, kCargadorLleno);
  if (BalasCount::instancia) BalasCount::instancia->IniciarCargador(balas);
  balasMostradas = balas;
  recarga = true;
  RecargaMunicion();
}

void DisparoArma::DisparaTorpedoOn() {
  if (!armas::EnJuego()) return;
  Mostrar(btnTorpedo, btnOn);
  if (btnTorpedoOn) {
    if (disparoTorpedo >= 1) {
      --disparoTorpedo;
      ++numeroTorpedo;
      PanelTorpedos(disparoTorpedo);
      if (torpedo) world().Copy(*torpedo, torpedo->position, object().rotation());
    }
    btnTorpedoOn = false;
    Mostrar(luzTorpedo, luzRoja);
    RetardoBtnTorpedo();
  } else if (armas::FxOn(engine())) {
    SonarClip(1);
  }
}

void DisparoArma::DisparaTorpedoOff() {
  Mostrar(btnTorpedo, btnOf);
  PararSonido();
}

void DisparoArma::LimiteDisparoTorpedo() {
  if (disparoTorpedo > 2) return;
  ++disparoTorpedo;
  PanelTorpedos(disparoTorpedo);
  Mostrar(luzTorpedo, luzVerde);
}

void DisparoArma::PanelTorpedos(int valor) {
  for (size_t i = 1; i < torpedoPanel.size(); ++i) {
    if (torpedoPanel[i]) torpedoPanel[i]->enabled = static_cast<int>(i) <= valor;
  }
}

eng::Routine DisparoArma::RetardoBtnTorpedo() {
  co_await eng::Wait(2.0);
  btnTorpedoOn = true;
  Mostrar(luzTorpedo, disparoTorpedo <= 0 ? luzRoja : luzVerde);
}
