/*
 * Turns catalogue names, colours and settings into the engine's clips, sprites, materials and
 * particle systems. The scene builders call these helpers, and the material variants build on
 * Pintura.
 */
#include "scenes/Kit.h"

#include <memory>
#include <string>

namespace kit {

eng::ClipRef Clip(const content::sound_names::Sound& sound) {
  return eng::MakeClip(std::string(sound.name), sound.seconds);
}

std::vector<eng::ClipRef> Clips(std::initializer_list<content::sound_names::Sound> sounds) {
  std::vector<eng::ClipRef> clips;
  for (const auto& sound : sounds) clips.push_back(Clip(sound));
  return clips;
}

eng::SpriteRef Sprite(std::string_view image) {
  return eng::MakeSprite(std::string(image));
}

// An empty image name stands for a plain colour.
eng::MaterialRef Pintura(glm::vec4 color) {
  return std::make_shared<eng::Material>(std::string(), color);
}

eng::MaterialRef Pintura(std::string_view image, glm::vec4 color) {
  return std::make_shared<eng::Material>(std::string(image), color);
}

// Pintura makes a new material at each call, so the glow set here does not spread to other users
// of the same colour.
eng::MaterialRef Brillo(glm::vec4 color) {
  auto m = Pintura(color);
  m->emissive = 1.0f;
  return m;
}

eng::MaterialRef Mascara() {
  auto m = Pintura(glm::vec4(1.0f));
  m->mask = true;
  return m;
}

// Adds a new system at each call; the kind gives image and blend, the emission the rest.
eng::Particles& Particulas(eng::Object& o, const Particula& tipo, const Emision& emision) {
  auto& p = o.Add<eng::Particles>();
  p.texture = std::string(tipo.imagen);
  p.blend = tipo.mezcla;
  p.emissionRate = emision.ritmo;
  p.startLifetime = emision.vida;
  p.startSpeed = emision.velocidad;
  p.startSize = emision.tamano;
  p.endSize = emision.tamanoFinal;
  p.spread = emision.apertura;
  p.gravity = emision.gravedad;
  p.startColor = emision.color;
  p.endColor = emision.colorFinal;
  return p;
}

}  // namespace kit
