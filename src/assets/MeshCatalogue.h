// MeshCatalogue: builds every model of the game by name (see MeshNames.h for names and placement).
//
// Nothing binary is stored: BuildMesh (here), BuildImage (ImageCatalogue.h), BuildSound
// (SoundCatalogue.h) and Font (Font.h, DejaVu Sans through stb_truetype) make every model, texture,
// sprite, glyph atlas and sound at start-up, from the names in content/MeshNames.h, ImageNames.h and
// SoundNames.h. The game's scene objects refer to content only by these names (MeshRenderer::mesh,
// Material::texture, Sprite::name, AudioClip::name).
#pragma once

#include <optional>
#include <string_view>

#include "assets/Mesh.h"

namespace assets {

// The model called `name`, built fresh each call; nullopt for a name the catalogue does not know.
std::optional<Mesh> BuildMesh(std::string_view name);

}  // namespace assets
