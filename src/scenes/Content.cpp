#include "scenes/Content.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "content/ImageNames.h"
#include "content/MeshNames.h"
#include "content/SoundNames.h"

namespace scenes {

namespace {

namespace in = content::image_names;

// The images meshes wear (the sea, the drums' digits, the counters' front plates; the renderer's sky
// and plain white, which a material that names no image wears); every other image is a sprite,
// drawn by a canvas, a world sprite or a particle system.
constexpr std::string_view kTextures[] = {in::kSeaWaves, in::kSky, in::kDigitStrip, in::kDrumWindow, in::kWhite};
// The sea's slopes, worn with its waves.
constexpr std::string_view kNormalMaps[] = {in::kSeaNormal};
// Lettered in the face the front end hands in: the drums' digits, the dial's numbers.
constexpr std::string_view kLettered[] = {in::kDigitStrip, in::kDial};
// Fully opaque everywhere: nothing shows through them.
constexpr std::string_view kOpaque[] = {in::kSeaWaves,   in::kSeaNormal, in::kSky,
                                        in::kDigitStrip, in::kPanel,     in::kWhite};

template <size_t N>
bool In(const std::string_view (&names)[N], std::string_view name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

eng::ImageUse UseOf(std::string_view name) {
  if (In(kTextures, name)) return eng::ImageUse::Texture;
  if (In(kNormalMaps, name)) return eng::ImageUse::NormalMap;
  return eng::ImageUse::Sprite;
}

}  // namespace

eng::ContentList Content() {
  eng::ContentList list;
  for (std::string_view name : content::mesh_names::kAll) list.meshes.push_back({std::string(name)});
  for (std::string_view name : in::kAll)
    list.images.push_back({std::string(name), UseOf(name), In(kLettered, name), In(kOpaque, name)});
  for (const content::sound_names::Sound& s : content::sound_names::kAll)
    list.sounds.push_back({std::string(s.name), s.seconds, s.loop});
  return list;
}

}  // namespace scenes
