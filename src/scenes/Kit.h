// Kit: what the builders of both scenes make their content with. Clips come from the sound table at
// the length the synthesiser makes them; materials say whether they glow; particle systems are made
// by kind, and the kind decides the puff's image and how it mixes with the view (flames and sparks
// add light, smoke and spray cover what is behind). The renderer only reads what is set here.
//
// kit::Clip (a clip of the sound table, as long as the synthesized sound), kit::Sprite, kit::Pintura
// (a lit colour or image), kit::Brillo (a glowing colour), kit::Mascara (a mask) and
// kit::Particulas(object, kind, look): the kind (kFuego, kChispa, kHumo, kAgua, kBurbuja) brings the
// puff's image and its blending, the look (kit::Emision, written with designated initialisers) every
// other value. scenes/titulo/Controles.h holds the UI helpers both scenes' screens use.
#pragma once

#include <glm/glm.hpp>

#include <initializer_list>
#include <string_view>
#include <vector>

#include "content/ImageNames.h"
#include "content/SoundNames.h"
#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Visual.h"

namespace kit {

// A clip of the sound table, as long as the sound the synthesiser makes.
eng::ClipRef Clip(const content::sound_names::Sound& sound);
std::vector<eng::ClipRef> Clips(std::initializer_list<content::sound_names::Sound> sounds);

eng::SpriteRef Sprite(std::string_view image);

// A plain colour, lit by the scene's light.
eng::MaterialRef Pintura(glm::vec4 color);
// An image of the catalogue tinted by a colour, lit by the scene's light.
eng::MaterialRef Pintura(std::string_view image, glm::vec4 color = glm::vec4(1.0f));
// A plain colour that shows whatever the light, as a tracer does.
eng::MaterialRef Brillo(glm::vec4 color);
// Unseen: hides whatever its camera would draw behind it.
eng::MaterialRef Mascara();

// The kinds of particle the scenes use.
struct Particula {
  std::string_view imagen;
  eng::Blend mezcla;
};
inline constexpr Particula kFuego{content::image_names::kFirePuff, eng::Blend::Additive};
inline constexpr Particula kChispa{content::image_names::kSpark, eng::Blend::Additive};
inline constexpr Particula kHumo{content::image_names::kSmokePuff, eng::Blend::Alpha};
inline constexpr Particula kAgua{content::image_names::kSplash, eng::Blend::Alpha};
inline constexpr Particula kBurbuja{content::image_names::kSmokePuff, eng::Blend::Alpha};  // soft, pale puffs

// How a particle system emits and how its puffs grow, move and fade. Every field is written to the
// system, so a builder states the whole look (with designated initialisers, the values it changes).
struct Emision {
  float ritmo = 10.0f;  // puffs a second
  float vida = 1.0f;    // seconds a puff lives
  float velocidad = 1.0f;
  float tamano = 0.5f;  // world units at birth
  float tamanoFinal = 1.0f;
  float apertura = 0.3f;  // radians round the object's up axis
  glm::vec3 gravedad{0.0f};
  glm::vec4 color{1.0f};
  glm::vec4 colorFinal{1.0f, 1.0f, 1.0f, 0.0f};
};

// A particle system of the given kind on `o`.
eng::Particles& Particulas(eng::Object& o, const Particula& tipo, const Emision& emision);

}  // namespace kit
