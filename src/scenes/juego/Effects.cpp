// Scenery and effect templates: the scrolling sea, explosions, smoke, fire and water splashes.
#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "assets/ImageNames.h"
#include "assets/MeshNames.h"
#include "assets/SoundNames.h"
#include "effects/ExplosionSprite.h"
#include "effects/MarMueve.h"
#include "effects/ParticulaExplo.h"
#include "effects/ParticulaFuego.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "flow/Claves.h"
#include "flow/Etiquetas.h"
#include "scenes/juego/Juego.h"

namespace {

namespace img = assets::image_names;
namespace mesh = assets::mesh_names;
namespace snd = assets::sound_names;

// ---- tuning ----
constexpr glm::vec2 kTexturaMar{10.0f, 10.0f};  // the waves repeat ten times across the sea plane
constexpr glm::vec4 kColorMar{0.55f, 0.7f, 0.8f, 1.0f};
constexpr float kLargoExplosion = 1.8f;    // explosion
constexpr float kLargoSalpicadura = 1.3f;  // splash
constexpr float kVolumenExplosion = 0.9f;
constexpr float kVolumenSalpicadura = 0.7f;

// Effect sounds start by themselves, only while effects are on.
void SonidoPropio(eng::Object& o, std::string_view clip, float largo, float volumen) {
  auto& s = o.Add<eng::AudioSource>();
  s.clip = eng::MakeClip(std::string(clip), largo);
  s.volume = volumen;
  s.playOnReady = o.world().engine().settings().GetInt(claves::SaveFx) == 0;
}

eng::Particles& Particulas(eng::Object& o, std::string_view textura) {
  auto& p = o.Add<eng::Particles>();
  p.texture = std::string(textura);
  return p;
}

eng::TemplateRef ExplosionTemplate() {
  return eng::MakeTemplate("Explosion", [](eng::Object& root) {
    SonidoPropio(root, snd::kExplosion, kLargoExplosion, kVolumenExplosion);
    auto& fuego = Particulas(root, img::kFirePuff);
    fuego.emissionRate = 60.0f;
    fuego.startSpeed = 1.2f;
    fuego.startSize = 0.3f;
    fuego.endSize = 0.9f;
    fuego.spread = 1.2f;
    fuego.startColor = {1.0f, 0.8f, 0.4f, 1.0f};
    fuego.endColor = {0.4f, 0.4f, 0.4f, 0.0f};
    root.Add<ParticulaExplo>().explosion = &fuego;
    root.Add<ExplosionSprite>();
  });
}

// Smoke and fire that ride on a wreck: they go with it.
eng::TemplateRef HumoFuegoTemplate(const char* nombre, float humoRate, float fuegoRate) {
  return eng::MakeTemplate(nombre, [humoRate, fuegoRate](eng::Object& root) {
    eng::Object& h = root.world().Create("Humo", &root);
    auto& humo = Particulas(h, img::kSmokePuff);
    humo.emissionRate = humoRate;
    humo.startSpeed = 0.6f;
    humo.startSize = 0.25f;
    humo.endSize = 1.2f;
    humo.gravity = {0.0f, 0.3f, 0.0f};
    humo.startColor = {0.25f, 0.25f, 0.25f, 0.8f};
    humo.endColor = {0.5f, 0.5f, 0.5f, 0.0f};
    eng::Object& f = root.world().Create("Fuego", &root);
    auto& fuego = Particulas(f, img::kFirePuff);
    fuego.emissionRate = fuegoRate;
    fuego.startSpeed = 0.4f;
    fuego.startSize = 0.2f;
    fuego.endSize = 0.05f;
    fuego.startColor = {1.0f, 0.6f, 0.2f, 1.0f};
    fuego.endColor = {1.0f, 0.2f, 0.0f, 0.0f};
    auto& c = root.Add<ParticulaFuego>();
    c.humo = &humo;
    c.fuego = &fuego;
  });
}

eng::TemplateRef AguaTemplate() {
  return eng::MakeTemplate("ExploAgua", [](eng::Object& root) {
    SonidoPropio(root, snd::kSplash, kLargoSalpicadura, kVolumenSalpicadura);
    auto& agua = Particulas(root, img::kSplash);
    agua.emissionRate = 40.0f;
    agua.startSpeed = 2.0f;
    agua.startSize = 0.2f;
    agua.endSize = 0.5f;
    agua.spread = 0.4f;
    agua.gravity = {0.0f, -6.0f, 0.0f};
    agua.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    root.Add<ParticulaExplo>().explosion = &agua;
    root.Add<ExplosionSprite>();
  });
}

}  // namespace

void BuildEffects(eng::World& world, JuegoLayout& layout) {
  eng::Object& mar = world.Create("Mar");
  auto oceano = std::make_shared<eng::Material>(std::string(img::kSeaWaves), kColorMar);
  oceano->normalMap = std::string(img::kSeaNormal);
  oceano->tiling = kTexturaMar;
  oceano->SetOffset(texturas::MainTex, glm::vec2(0.0f));
  oceano->SetOffset(texturas::BumpMap, glm::vec2(0.0f));
  mar.Add<eng::MeshRenderer>(std::string(mesh::kSeaPlane), oceano);
  mar.Add<MarMueve>().oceano = oceano;
  layout.mar = &mar;

  layout.explosion = ExplosionTemplate();
  layout.humo = HumoFuegoTemplate("Humo", 12.0f, 20.0f);
  layout.fuego = HumoFuegoTemplate("Fuego", 8.0f, 30.0f);
  layout.agua = AguaTemplate();
}
