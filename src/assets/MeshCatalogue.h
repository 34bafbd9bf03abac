// MeshCatalogue: builds every model of the game by name (see MeshNames.h for names and placement).
#pragma once

#include <optional>
#include <string_view>

#include "assets/Mesh.h"

namespace assets {

// The model called `name`, built fresh each call; nullopt for a name the catalogue does not know.
std::optional<Mesh> BuildMesh(std::string_view name);

}  // namespace assets
