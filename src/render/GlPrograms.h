// GlPrograms: the shader programs a frame is drawn with, built once with the renderer, and where
// their uniforms are: the mesh program in each of its looks (shaders::kMeshLooks), the sky's, the
// world quads' (sprites, 3D texts, particles) and the flat quads' (canvases, flat parts).
#pragma once

#include <string>

#include "render/DrawLists.h"
#include "render/GlObjects.h"

namespace render {

struct MeshUniforms {
  GLint model, viewProj, normalMatrix, uvMain, uvBump, texture, normalMap, color, emissive, reflect, cameraPos, sunDir,
      sunColor, skyAmbient, groundAmbient, horizon, zenith, fogDensity;
};
struct SkyUniforms {
  GLint invViewProj, cameraPos, sky, horizon;
};
struct QuadUniforms {
  GLint viewProj, cameraPos, texture, horizon, fogDensity, additive;
};
struct UiUniforms {
  GLint projection, texture;
};

struct GlPrograms {
  GlProgram mesh[kMeshLooks], sky, quad, ui;
  MeshUniforms meshUniforms[kMeshLooks]{};
  SkyUniforms su{};
  QuadUniforms qu{};
  UiUniforms uu{};

  // Compiles and links them all for the current context and sets the uniforms that never change
  // (texture units, the water's reflection). False, with which program failed and why in `error`.
  [[nodiscard]] bool Build(std::string& error);
};

}  // namespace render
