// Scenery and effect templates: the scrolling sea, explosions, smoke, fire and water splashes.
#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "content/ImageNames.h"
#include "content/MeshNames.h"
#include "content/SoundNames.h"
#include "effects/ExplosionSprite.h"
#include "effects/MarMueve.h"
#include "effects/ParticulaExplo.h"
#include "effects/ParticulaFuego.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "scenes/Kit.h"
#include "scenes/juego/Juego.h"
#include "words/Claves.h"
#include "words/Etiquetas.h"

namespace {

namespace img = content::image_names;
namespace mesh = content::mesh_names;
namespace snd = content::sound_names;

// ---- tuning ----
constexpr glm::vec2 kTexturaMar{10.0f, 10.0f};  // the waves repeat ten times across the sea plane
constexpr glm::vec4 kColorMar{0.55f, 0.7f, 0.8f, 1.0f};
constexpr float kVolumenExplosion = 0.9f;
constexpr float kVolumenSalpicadura = 0.7f;

// Effect sounds start by themselves, only while effects are on.
void SonidoPropio(eng::Object& o, const snd::Sound& sonido, float volumen) {
  auto& s = o.Add<eng::AudioSource>();
  s.clip = kit::Clip(sonido);
  s.volume = volumen;
  // A stored 0 means effects are on. The setting is read while the object is being built, so a
  // later change does not alter this flag.
  s.playOnReady = o.world().engine().settings().GetInt(claves::SaveFx) == 0;
}

// The particles are made first because ParticulaExplo needs a pointer to them; both sit on the
// same object.
eng::TemplateRef ExplosionTemplate() {
  return eng::MakeTemplate("Explosion", [](eng::Object& root) {
    SonidoPropio(root, snd::kExplosion, kVolumenExplosion);
    // Each particle triples in size, 0.3 to 0.9, while it turns from opaque orange to fully
    // transparent grey, so it fades out instead of vanishing at full strength.
    auto& fuego = kit::Particulas(root, kit::kFuego,
                                  {.ritmo = 60.0f,
                                   .velocidad = 1.2f,
                                   .tamano = 0.3f,
                                   .tamanoFinal = 0.9f,
                                   .apertura = 1.2f,
                                   .color = {1.0f, 0.8f, 0.4f, 1.0f},
                                   .colorFinal = {0.4f, 0.4f, 0.4f, 0.0f}});
    root.Add<ParticulaExplo>().explosion = &fuego;
    root.Add<ExplosionSprite>();
  });
}

// Smoke and fire that ride on a wreck: they go with it.
eng::TemplateRef HumoFuegoTemplate(const char* nombre, float humoRate, float fuegoRate) {
  // The rates are captured by value, so the builder does not depend on this call's parameters once
  // it has returned.
  return eng::MakeTemplate(nombre, [humoRate, fuegoRate](eng::Object& root) {
    // Smoke and fire are separate children of the root, so each has its own emitter and both
    // follow the root's movement. The positive y gravity makes the smoke rise as it spreads.
    eng::Object& h = root.world().Create("Humo", &root);
    auto& humo = kit::Particulas(h, kit::kHumo,
                                 {.ritmo = humoRate,
                                  .velocidad = 0.6f,
                                  .tamano = 0.25f,
                                  .tamanoFinal = 1.2f,
                                  .gravedad = {0.0f, 0.3f, 0.0f},
                                  .color = {0.25f, 0.25f, 0.25f, 0.8f},
                                  .colorFinal = {0.5f, 0.5f, 0.5f, 0.0f}});
    eng::Object& f = root.world().Create("Fuego", &root);
    // Unlike the smoke, flames shrink, from 0.2 to 0.05, while they redden and fade.
    auto& fuego = kit::Particulas(f, kit::kFuego,
                                  {.ritmo = fuegoRate,
                                   .velocidad = 0.4f,
                                   .tamano = 0.2f,
                                   .tamanoFinal = 0.05f,
                                   .color = {1.0f, 0.6f, 0.2f, 1.0f},
                                   .colorFinal = {1.0f, 0.2f, 0.0f, 0.0f}});
    auto& c = root.Add<ParticulaFuego>();
    c.humo = &humo;
    c.fuego = &fuego;
  });
}

eng::TemplateRef AguaTemplate() {
  return eng::MakeTemplate("ExploAgua", [](eng::Object& root) {
    SonidoPropio(root, snd::kSplash, kVolumenSalpicadura);
    // The downward pull makes the spray fall back: a drop sent straight up at 2 turns after about
    // 2/6, or 0.33 seconds. No start colour is given here, so the kit's default applies.
    auto& agua = kit::Particulas(root, kit::kAgua,
                                 {.ritmo = 40.0f,
                                  .velocidad = 2.0f,
                                  .tamano = 0.2f,
                                  .tamanoFinal = 0.5f,
                                  .apertura = 0.4f,
                                  .gravedad = {0.0f, -6.0f, 0.0f},
                                  .colorFinal = {1.0f, 1.0f, 1.0f, 0.0f}});
    // The same component as in the explosion drives the splash; its explosion field simply points
    // at the water particles.
    root.Add<ParticulaExplo>().explosion = &agua;
    root.Add<ExplosionSprite>();
  });
}

}  // namespace

// Has to run before BuildEnemies, which copies the explosion, humo and agua templates out of the
// layout into its own; templates set later would not reach the enemies.
void BuildEffects(eng::World& world, JuegoLayout& layout) {
  eng::Object& mar = world.Create("Mar");
  // One material is shared by the renderer and MarMueve, so an offset changed through either
  // holder applies to the sea that is drawn.
  auto oceano = kit::Pintura(img::kSeaWaves, kColorMar);
  oceano->normalMap = std::string(img::kSeaNormal);
  oceano->tiling = kTexturaMar;
  // Colour and normal map have separate offsets; both start at zero so the waves and their relief
  // begin aligned.
  oceano->SetOffset(texturas::MainTex, glm::vec2(0.0f));
  oceano->SetOffset(texturas::BumpMap, glm::vec2(0.0f));
  mar.Add<eng::MeshRenderer>(std::string(mesh::kSeaPlane), oceano);
  mar.Add<MarMueve>().oceano = oceano;
  layout.mar = &mar;

  layout.explosion = ExplosionTemplate();
  // Both templates emit smoke and fire and differ only in name and mix: this one has 12 smoke to
  // 20 fire, the next 8 to 30.
  layout.humo = HumoFuegoTemplate("Humo", 12.0f, 20.0f);
  layout.fuego = HumoFuegoTemplate("Fuego", 8.0f, 30.0f);
  layout.agua = AguaTemplate();
}
