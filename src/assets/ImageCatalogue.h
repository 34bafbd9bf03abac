// ImageCatalogue: builds every texture and sprite of the game by name (see ImageNames.h).
//
// The renderer letters its texts, and the images that carry lettering (the drums' digits, the dial's
// numbers), in the face the front end read and handed it (BuildImage(name, face)).
#pragma once

#include <optional>
#include <string_view>

#include "assets/Font.h"
#include "assets/Image.h"

namespace assets {

// The image called `name`, built fresh each call; nullopt for a name the catalogue does not know.
// Images with text (the digit strip, the dial's numbers) load the default font; if it is missing
// they are drawn without it (segment digits, no numbers).
std::optional<Image> BuildImage(std::string_view name);
// Same, with the font for the text-bearing images given (nullptr: draw them without a font).
std::optional<Image> BuildImage(std::string_view name, const Font* font);
// Same, lettered in the face a front end read (each image bakes it at the size it needs; a face
// that does not load: drawn without it). A renderer paints with the font it was handed.
std::optional<Image> BuildImage(std::string_view name, const FontFile& face);

}  // namespace assets
