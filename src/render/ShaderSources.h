// ShaderSources: the renderer's GLSL, written in the subset shared by GLSL 3.30 core and GLSL ES
// 3.00 (float literals everywhere, no implicit int to float, explicit attribute locations).
#pragma once

#include <string_view>

namespace render::shaders {

// Lit meshes: texture x vertex colour x material colour, a sun and a sky/ground ambient, and
// distance fog toward the horizon colour. The fragment shader is built in three looks (a define
// after the version line, see MeshLook in the renderer): plain; WATER, which adds a tangent-space
// normal map (frame from screen derivatives) and the sky's reflection; and MASK, which computes
// nothing: a mask writes depth over all its mesh covers, whatever its material's colour or image.
// A software rasteriser runs every line of a shader for every pixel, whatever its branches say,
// so the looks are separate programs.
inline constexpr std::string_view kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvMain;
uniform vec4 uUvBump;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec2 vUvBump;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  vUv = aUv * uUvMain.xy + uUvMain.zw;
  vUvBump = aUv * uUvBump.xy + uUvBump.zw;
  gl_Position = uViewProj * world;
}
)";

// The defines of kMeshFragment's looks.
inline constexpr std::string_view kMeshLooks[] = {"PLAIN", "WATER", "MASK"};

inline constexpr std::string_view kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec2 vUvBump;
uniform sampler2D uTexture;
uniform sampler2D uNormalMap;
uniform vec4 uColor;
uniform float uEmissive;
uniform float uReflect;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform float uFogDensity;
out vec4 fragColor;

vec3 SkyAt(vec3 dir) {
  return mix(uHorizon, uZenith, sqrt(clamp(dir.y, 0.0, 1.0)));
}

vec3 Bumped(vec3 n) {
  vec3 dp1 = dFdx(vWorld);
  vec3 dp2 = dFdy(vWorld);
  vec2 duv1 = dFdx(vUvBump);
  vec2 duv2 = dFdy(vUvBump);
  vec3 dp2perp = cross(dp2, n);
  vec3 dp1perp = cross(n, dp1);
  vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
  vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
  float len = max(dot(t, t), dot(b, b));
  if (len < 1e-20) return n;
  float s = dot(dp1, dp2perp) < 0.0 ? -1.0 : 1.0;
  mat3 tbn = mat3(s * t * inversesqrt(len), s * b * inversesqrt(len), n);
  vec3 m1 = texture(uNormalMap, vUvBump).xyz * 2.0 - 1.0;
  vec3 m2 = texture(uNormalMap, vUvBump * 0.37 + vec2(0.13, 0.71)).xyz * 2.0 - 1.0;
  vec3 m = vec3(m1.xy + m2.xy * 0.6, m1.z);
  return normalize(tbn * m);
}

void main() {
#ifdef MASK
  fragColor = vec4(0.0);  // never seen: a mask's colour is not written
#else
  vec4 base = texture(uTexture, vUv) * vColor * uColor;
  if (base.a < 0.01) discard;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = uCameraPos - vWorld;
  float dist = length(toEye);
  vec3 v = toEye / max(dist, 1e-4);
#ifdef WATER
  n = Bumped(n);
#endif
  float diffuse = max(dot(n, uSunDir), 0.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 lit = base.rgb * (ambient + uSunColor * diffuse);
#ifdef WATER
  vec3 h = normalize(uSunDir + v);
  lit += uSunColor * pow(max(dot(n, h), 0.0), 64.0) * 0.6 * uReflect;
  vec3 r = reflect(-v, n);
  float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
  lit = mix(lit, SkyAt(r), clamp(fresnel * uReflect, 0.0, 1.0));
#endif
  vec3 color = mix(lit, base.rgb, uEmissive);
  float f = dist * uFogDensity;
  float fog = 1.0 - exp(-f * f);
  fragColor = vec4(mix(color, uHorizon, fog), base.a);
#endif
}
)";

// The sky: a full-screen triangle behind everything, coloured from the sky image by the height of
// the view ray above the horizon.
inline constexpr std::string_view kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = p * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

inline constexpr std::string_view kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform sampler2D uSky;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  float e = clamp(dir.y, 0.0, 1.0);
  vec3 sky = texture(uSky, vec2(0.5, 1.0 - pow(e, 0.6))).rgb;
  float haze = exp(-max(dir.y, 0.0) * 18.0);
  fragColor = vec4(mix(sky, uHorizon, haze), 1.0);
}
)";

// Camera-facing or placed quads in the world: sprites, 3D text, particles. Fog fades them into
// the horizon colour (alpha blending) or out (additive blending). Each quad is sampled only within
// its limits on the sheet (a glyph's own box; the whole sheet for the rest).
inline constexpr std::string_view kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLimits;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec2 vUv;
out vec4 vColor;
out float vDist;
flat out vec4 vLimits;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLimits = aLimits;
  vDist = length(aPosition - uCameraPos);
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr std::string_view kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vDist;
flat in vec4 vLimits;
uniform sampler2D uTexture;
uniform vec3 uHorizon;
uniform float uFogDensity;
uniform float uAdditive;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, clamp(vUv, vLimits.xy, vLimits.zw)) * vColor;
  if (c.a < 0.004) discard;
  float f = vDist * uFogDensity;
  float fog = 1.0 - exp(-f * f);
  c.rgb = mix(c.rgb, uHorizon, fog * (1.0 - uAdditive));
  c.a *= 1.0 - fog * uAdditive;
  fragColor = c;
}
)";

// User interface: quads in the 1920 x 1080 reference, drawn over the scene, each sampled only
// within its limits on the sheet, as the world's quads are.
inline constexpr std::string_view kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLimits;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vLimits;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLimits = aLimits;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr std::string_view kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in vec4 vLimits;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, clamp(vUv, vLimits.xy, vLimits.zw)) * vColor;
}
)";

}  // namespace render::shaders
