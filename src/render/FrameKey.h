// FrameKey: a frame's gathered picture (DrawLists.h) summed up in a PictureKey before anything of
// it is drawn: the lighting and the sky, where the picture goes, the render scale, and every part
// with what it holds; each mesh's place and each drifting texture as PictureKey measures them, in
// the pixels of the view they are drawn in. A window that keeps its picture draws a frame only
// when its key needs it (PictureKey::NeedsDrawing).
#pragma once

#include "render/DrawLists.h"
#include "render/PictureKey.h"

namespace render {

struct Lighting;

// Fills `key` afresh with everything `picture` is made of, drawn into `target` at `scale`.
void KeyFrame(const FramePicture& picture, const FrameTarget& target, const Lighting& lighting, const Sky& sky,
              float scale, PictureKey& key);

}  // namespace render
