// The game's content as its renderer and its sound driver are handed it: every mesh, image and
// sound the scenes name, and how they use each image. A front end passes it on
// (render::RendererSetup::content, the sound driver's list); the scenes use the same names.
#pragma once

#include "engine/ContentList.h"

namespace scenes {

// The meshes, images and sounds of content/*Names.h, in their tables' order: the order they are
// made ahead of their first use.
eng::ContentList Content();

}  // namespace scenes
