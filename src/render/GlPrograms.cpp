/*
 * Builds the mesh, sky, quad and ui programs in turn, stopping at the first failure with that
 * program's name put before the error text. Uniform locations are looked up only once all are
 * built, and values that stay fixed are then stored in the programs.
 */
#include "render/GlPrograms.h"

#include <iterator>
#include <string_view>

#include "render/Shader.h"
#include "render/ShaderSources.h"

namespace render {

namespace {

// Build indexes the shader list up to this constant, which also sizes mesh and meshUniforms, so
// the two counts must agree.
static_assert(std::size(shaders::kMeshLooks) == kMeshLooks);

// How much of the sky a normal-mapped surface (the sea) mirrors.
constexpr float kWaterReflect = 0.7f;

}  // namespace

bool GlPrograms::Build(std::string& error) {
  const GlslTarget target = CurrentTarget();
  for (int look = 0; look < kMeshLooks; ++look) {
    const std::string_view define = shaders::kMeshLooks[look];
    mesh[look] = BuildProgram(shaders::kMeshVertex, WithDefine(shaders::kMeshFragment, define), target, error);
    if (!mesh[look]) {
      error = "mesh (" + std::string(define) + ") " + error;
      return false;
    }
  }
  sky = BuildProgram(shaders::kSkyVertex, shaders::kSkyFragment, target, error);
  if (!sky) {
    error = "sky " + error;
    return false;
  }
  quad = BuildProgram(shaders::kQuadVertex, shaders::kQuadFragment, target, error);
  if (!quad) {
    error = "quad " + error;
    return false;
  }
  ui = BuildProgram(shaders::kUiVertex, shaders::kUiFragment, target, error);
  if (!ui) {
    error = "ui " + error;
    return false;
  }

  // A uniform the linker dropped gives -1, and GL ignores writes to -1, so no look needs a special
  // case.
  const auto at = [](const GlProgram& p, const char* name) { return glGetUniformLocation(p.get(), name); };
  for (int look = 0; look < kMeshLooks; ++look) {
    const GlProgram& m = mesh[look];
    // Filled by position: keep the order of MeshUniforms' fields, since all are GLint and a swap
    // would still compile.
    meshUniforms[look] = {at(m, "uModel"),    at(m, "uViewProj"),   at(m, "uNormalMatrix"),  at(m, "uUvMain"),
                          at(m, "uUvBump"),   at(m, "uTexture"),    at(m, "uNormalMap"),     at(m, "uColor"),
                          at(m, "uEmissive"), at(m, "uReflect"),    at(m, "uCameraPos"),     at(m, "uSunDir"),
                          at(m, "uSunColor"), at(m, "uSkyAmbient"), at(m, "uGroundAmbient"), at(m, "uHorizon"),
                          at(m, "uZenith"),   at(m, "uFogDensity")};
    // glUniform writes to the program in use, so each is made current before its values are set.
    glUseProgram(m.get());
    glUniform1i(meshUniforms[look].texture, 0);
    glUniform1i(meshUniforms[look].normalMap, 1);
    glUniform1f(meshUniforms[look].reflect, kWaterReflect);
  }
  su = {at(sky, "uInvViewProj"), at(sky, "uCameraPos"), at(sky, "uSky"), at(sky, "uHorizon")};
  qu = {at(quad, "uViewProj"), at(quad, "uCameraPos"),  at(quad, "uTexture"),
        at(quad, "uHorizon"),  at(quad, "uFogDensity"), at(quad, "uAdditive")};
  uu = {at(ui, "uProjection"), at(ui, "uTexture")};
  glUseProgram(sky.get());
  glUniform1i(su.sky, 0);
  glUseProgram(quad.get());
  glUniform1i(qu.texture, 0);
  glUseProgram(ui.get());
  glUniform1i(uu.texture, 0);
  glUseProgram(0);
  return true;
}

}  // namespace render
