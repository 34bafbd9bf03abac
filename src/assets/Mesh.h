// Mesh: the plain triangle data every model of the game is made of, and the builder that makes it.
//
// Conventions shared by all meshes:
//   - axes: y up, z forward, x right; units are world units;
//   - flat shading: each face has its own vertices, so a vertex normal is its face's normal;
//   - winding: for every triangle (a, b, c), cross(b - a, c - a) points along the face normal, which
//     points out of the solid (toward the viewer for one-sided faces), so front faces run clockwise
//     on screen in these axes;
//   - colours are linear RGBA in [0, 1], multiplied with the texture (if any) by the renderer;
//   - UV (0, 0) is the first stored pixel of an Image (its top-left corner), u grows to the right and
//     v grows down the stored rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace assets {

struct Mesh {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> colors;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> indices;  // three per triangle

  std::size_t VertexCount() const { return positions.size(); }
  std::size_t TriangleCount() const { return indices.size() / 3; }
};

// Axis-aligned box around a mesh's vertices (both corners zero for an empty mesh).
struct MeshBounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 Size() const { return max - min; }
};

MeshBounds Bounds(const Mesh& mesh);

// Appends flat-shaded primitives to a mesh. Positions pass through the current transform; colour and
// UVs are taken as given. Faces too small to have a direction are dropped, so no normal is ever NaN.
class MeshBuilder {
 public:
  void SetColor(const glm::vec4& color) { color_ = color; }
  void SetColor(const glm::vec3& color) { color_ = glm::vec4(color, 1.0f); }
  void SetTransform(const glm::mat4& transform) { transform_ = transform; }
  void ResetTransform() { transform_ = glm::mat4(1.0f); }

  // One face, wound as the header describes.
  void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua = {}, glm::vec2 ub = {}, glm::vec2 uc = {});
  // Four corners in order around the face; shares four vertices when the face is flat.
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua = {0, 1}, glm::vec2 ub = {1, 1},
            glm::vec2 uc = {1, 0}, glm::vec2 ud = {0, 0});
  // Same, but turned so that the face looks away from `inside`.
  void QuadAway(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside);
  void TriangleAway(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside);

  // Axis-aligned box (before the transform) given by centre and full size.
  void Box(glm::vec3 center, glm::vec3 size);
  // Frustum between two points, radii r0 at `from` and r1 at `to`, closed at both ends.
  void Cylinder(glm::vec3 from, glm::vec3 to, float r0, float r1, int segments);
  // Body of revolution about the z axis: profile points (z, radius), from back to front.
  void Lathe(const std::vector<glm::vec2>& profile, int segments);
  // Closed body swept through cross-sections; each section is a convex ring of the same point
  // count, listed back to front. The ends are capped.
  void Loft(const std::vector<std::vector<glm::vec3>>& sections);
  // Low-poly sphere.
  void Sphere(glm::vec3 center, float radius, int rings, int segments);
  // Flat convex polygon (points in order, facing away from `inside`).
  void Polygon(const std::vector<glm::vec3>& points, glm::vec3 inside);

  Mesh& Result() { return mesh_; }
  Mesh Take() { return std::move(mesh_); }

 private:
  glm::vec3 Apply(glm::vec3 p) const;
  void Emit(glm::vec3 p, glm::vec3 n, glm::vec2 uv);

  Mesh mesh_;
  glm::vec4 color_{1.0f};
  glm::mat4 transform_{1.0f};
};

}  // namespace assets
