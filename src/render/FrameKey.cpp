/*
 * Feeds a gathered picture into a PictureKey in a fixed order, so that frames made of the same
 * things give the same key. KeyFrame adds what holds for the whole frame, then walks the parts in
 * the order they were asked for. The KeyOf overloads below add a list of quads and a camera's
 * pass, the pass ending with its own quads.
 */
#include "render/FrameKey.h"

#include <vector>

#include "render/Renderer.h"

namespace render {

namespace {

void KeyOf(const std::vector<QuadVertex>& verts, const std::vector<QuadRun>& runs, PictureKey& key) {
  key.AddAll(verts);
  // The count goes in ahead of the runs, so that where one list ends and the next begins is part
  // of the key too.
  key.Add(runs.size());
  for (const QuadRun& r : runs) {
    key.Add(r.texture);
    key.Add(r.additive);
    key.Add(r.first);
    key.Add(r.count);
  }
}

// `pixels`: the size of the picture the pass is drawn in.
void KeyOf(const Pass& p, glm::vec2 pixels, PictureKey& key) {
  key.Add(p.viewProj);
  key.Add(p.cameraPos);
  for (const std::vector<MeshItem>* items : {&p.opaque, &p.translucentMeshes}) {
    key.Add(items->size());
    for (const MeshItem& m : *items) {
      key.Add(m.mesh);
      key.Add(m.texture);
      key.Add(m.normalMap);
      // Reads the mesh itself, so the item's pointer must still be good when the key is made.
      key.AddPlaced(m.model, m.mesh->center, m.mesh->radius, p.viewProj, pixels);
      key.Add(m.color);
      key.Add(glm::vec2(m.uvMain));  // the tilings; the offsets drift
      key.Add(glm::vec2(m.uvBump));
      key.Add(m.emissive);
      key.Add(m.mask);
      key.Add(m.look);
      key.AddDrift({m.uvMain.z, m.uvMain.w}, m.texels);
      key.AddDrift({m.uvBump.z, m.uvBump.w}, m.bumpTexels);
    }
  }
  KeyOf(p.quadVerts, p.quadRuns, key);
}

}  // namespace

void KeyFrame(const FramePicture& picture, const FrameTarget& target, const Lighting& lighting, const Sky& sky,
              float scale, PictureKey& key) {
  key.Clear();
  key.Add(lighting);
  key.Add(sky.horizon);
  key.Add(sky.zenith);
  key.Add(target.framebuffer);
  key.Add(target.size);
  key.Add(target.samples);
  key.Add(scale);
  key.Add(picture.parts.size());
  for (const Part& part : picture.parts) {
    key.Add(part.vp);
    if (!part.world) {
      const Flat& f = picture.flats[part.index];
      key.Add(f.projection);
      KeyOf(f.verts, f.runs, key);
      continue;
    }
    const WorldPicture& w = picture.worlds[part.index];
    key.Add(w.clear);
    key.Add(w.view);
    const glm::vec2 pixels = part.vp.size();
    // The main view is measured in its scaled picture's pixels, at least one each way: 1920 by
    // 1080 at 0.5 gives 960 by 540. Overlays below use the viewport's own size.
    if (w.view) KeyOf(w.main, glm::max(glm::round(pixels * scale), glm::vec2(1.0f)), key);
    KeyOf(w.underUi.verts, w.underUi.runs, key);
    key.Add(w.overlayCount);
    for (size_t i = 0; i < w.overlayCount; ++i) KeyOf(w.overlays[i], pixels, key);
    key.Add(w.ui.projection);
    KeyOf(w.ui.verts, w.ui.runs, key);
  }
}

}  // namespace render
