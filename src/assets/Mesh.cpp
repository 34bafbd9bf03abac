// Mesh: bounds and the flat-shaded primitive builder.
#include "assets/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

namespace assets {

namespace {

// Turns simple solids into flat-shaded triangles appended to mesh_. Sphere feeds Lathe, which
// feeds Loft, and the solids reach the mesh through QuadAway or Polygon, which choose the winding,
// and then Quad or Triangle. Points stay in local coordinates until those last two transform them
// with transform_, while Emit stamps each vertex with the current color_. Bounds stands apart and
// reads only the finished positions.
constexpr float kMinArea2 = 1e-12f;  // squared length of cross(b - a, c - a) below which a face is dropped

// The result is twice the triangle's area long, and its direction flips with the winding.
glm::vec3 FaceCross(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  return glm::cross(b - a, c - a);
}

}  // namespace

MeshBounds Bounds(const Mesh& mesh) {
  MeshBounds bounds;
  if (mesh.positions.empty()) return bounds;
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  bounds.min = bounds.max = mesh.positions.front();
  for (const glm::vec3& p : mesh.positions) {
    bounds.min = glm::min(bounds.min, p);
    bounds.max = glm::max(bounds.max, p);
  }
  return bounds;
}

glm::vec3 MeshBuilder::Apply(glm::vec3 p) const {
  return glm::vec3(transform_ * glm::vec4(p, 1.0f));
}

// Grows the four vertex arrays together, so one index serves them all. It adds no indices; callers
// note the vertex count before the first call.
void MeshBuilder::Emit(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  mesh_.positions.push_back(p);
  mesh_.normals.push_back(n);
  mesh_.colors.push_back(color_);
  mesh_.uvs.push_back(uv);
}

void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc) {
  a = Apply(a);
  b = Apply(b);
  c = Apply(c);
  // Taken after the transform, so the normal stays right under uneven scaling.
  const glm::vec3 cross = FaceCross(a, b, c);
  const float len2 = glm::dot(cross, cross);
  // Written as a negated comparison so that a NaN length is dropped as well as a tiny one.
  if (!(len2 > kMinArea2)) return;
  const glm::vec3 n = cross / std::sqrt(len2);
  const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
  Emit(a, n, ua);
  Emit(b, n, ub);
  Emit(c, n, uc);
  mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
                       glm::vec2 ud) {
  const glm::vec3 ta = Apply(a), tb = Apply(b), tc = Apply(c), td = Apply(d);
  const glm::vec3 n1 = FaceCross(ta, tb, tc);
  const glm::vec3 n2 = FaceCross(ta, tc, td);
  const float l1 = glm::dot(n1, n1);
  const float l2 = glm::dot(n2, n2);
  if (l1 > kMinArea2 && l2 > kMinArea2) {
    const glm::vec3 u1 = n1 / std::sqrt(l1);
    const glm::vec3 u2 = n2 / std::sqrt(l2);
    // Halves within about 0.26 degrees of each other count as flat and share four vertices and one
    // normal. Otherwise each half becomes its own triangle with its own normal.
    if (glm::dot(u1, u2) > 0.99999f) {
      const glm::vec3 n = glm::normalize(u1 + u2);
      const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
      Emit(ta, n, ua);
      Emit(tb, n, ub);
      Emit(tc, n, uc);
      Emit(td, n, ud);
      mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      return;
    }
  }
  // Passes the original points, since Triangle applies the transform itself and would otherwise
  // apply it twice. If one half has collapsed, Triangle drops it and keeps the other.
  Triangle(a, b, c, ua, ub, uc);
  Triangle(a, c, d, ua, uc, ud);
}

void MeshBuilder::TriangleAway(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside) {
  const glm::vec3 cross = FaceCross(Apply(a), Apply(b), Apply(c));
  const glm::vec3 center = (Apply(a) + Apply(b) + Apply(c)) / 3.0f;
  // Swapping two corners reverses the winding. The test uses transformed points, so faces still
  // turn outward under a mirroring transform.
  if (glm::dot(cross, center - Apply(inside)) < 0.0f) std::swap(b, c);
  Triangle(a, b, c);
}

void MeshBuilder::QuadAway(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside) {
  const glm::vec3 ta = Apply(a), tb = Apply(b), tc = Apply(c), td = Apply(d);
  // The sum still gives a direction when one half has no area, as at the tip of a cone.
  const glm::vec3 cross = FaceCross(ta, tb, tc) + FaceCross(ta, tc, td);
  const glm::vec3 center = (ta + tb + tc + td) * 0.25f;
  if (glm::dot(cross, center - Apply(inside)) < 0.0f) {
    // Reverses the winding but keeps the split along the a-c diagonal.
    Quad(a, d, c, b);
  } else {
    Quad(a, b, c, d);
  }
}

void MeshBuilder::Box(glm::vec3 center, glm::vec3 size) {
  const glm::vec3 h = size * 0.5f;
  glm::vec3 p[8];
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the x, y and z side: corner 5 is +x, -y, +z. The faces below
    // list corners around the edge, such as 0, 1, 3, 2, because 0, 1, 2, 3 would cross itself.
    p[i] = center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
  }
  QuadAway(p[0], p[1], p[3], p[2], center);  // -z
  QuadAway(p[4], p[5], p[7], p[6], center);  // +z
  QuadAway(p[0], p[2], p[6], p[4], center);  // -x
  QuadAway(p[1], p[3], p[7], p[5], center);  // +x
  QuadAway(p[0], p[1], p[5], p[4], center);  // -y
  QuadAway(p[2], p[3], p[7], p[6], center);  // +y
}

void MeshBuilder::Cylinder(glm::vec3 from, glm::vec3 to, float r0, float r1, int segments) {
  const glm::vec3 axis = glm::normalize(to - from);
  // The helper must not run parallel to the axis, or the cross product would vanish; x takes over
  // when the axis is close to y. The ends must differ for the axis to exist at all.
  const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 side = glm::normalize(glm::cross(helper, axis));
  const glm::vec3 up = glm::cross(axis, side);
  std::vector<glm::vec3> ringA, ringB;
  for (int i = 0; i < segments; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 dir = side * std::cos(angle) + up * std::sin(angle);
    ringA.push_back(from + dir * r0);
    ringB.push_back(to + dir * r1);
  }
  const glm::vec3 mid = (from + to) * 0.5f;
  for (int i = 0; i < segments; ++i) {
    const int j = (i + 1) % segments;
    QuadAway(ringA[i], ringA[j], ringB[j], ringB[i], mid);
  }
  // An end with radius 0 is a cone tip and needs no cap.
  if (r0 > 0.0f) Polygon(ringA, mid);
  if (r1 > 0.0f) Polygon(ringB, mid);
}

void MeshBuilder::Lathe(const std::vector<glm::vec2>& profile, int segments) {
  std::vector<std::vector<glm::vec3>> sections;
  for (const glm::vec2& zr : profile) {
    std::vector<glm::vec3> ring;
    for (int i = 0; i < segments; ++i) {
      const float angle =
          2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
      ring.emplace_back(std::cos(angle) * zr.y, std::sin(angle) * zr.y, zr.x);
    }
    sections.push_back(std::move(ring));
  }
  Loft(sections);
}

void MeshBuilder::Loft(const std::vector<std::vector<glm::vec3>>& sections) {
  auto centroid = [](const std::vector<glm::vec3>& ring) {
    glm::vec3 sum(0.0f);
    for (const glm::vec3& p : ring) sum += p;
    return sum / static_cast<float>(ring.size());
  };
  for (std::size_t s = 0; s + 1 < sections.size(); ++s) {
    const auto& a = sections[s];
    const auto& b = sections[s + 1];
    const glm::vec3 inside = (centroid(a) + centroid(b)) * 0.5f;
    // Neighbouring sections must have equal point counts in matching order, because b is indexed
    // with the size of a.
    const std::size_t n = a.size();
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      QuadAway(a[i], a[j], b[j], b[i], inside);
    }
  }
  if (sections.size() >= 2) {
    // Each cap faces away from the centroid of the section next to it, and so away from the body.
    Polygon(sections.front(), centroid(sections[1]));
    Polygon(sections.back(), centroid(sections[sections.size() - 2]));
  }
}

void MeshBuilder::Sphere(glm::vec3 center, float radius, int rings, int segments) {
  std::vector<glm::vec2> profile;
  for (int r = 0; r <= rings; ++r) {
    const float theta = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
    profile.emplace_back(-std::cos(theta) * radius, std::sin(theta) * radius);
  }
  const glm::mat4 saved = transform_;
  // Lathe builds around the local origin, so the centre goes into the transform for this call, and
  // the saved matrix is put back for later shapes.
  transform_ = glm::translate(transform_, center);
  Lathe(profile, segments);
  transform_ = saved;
}

void MeshBuilder::Polygon(const std::vector<glm::vec3>& points, glm::vec3 inside) {
  if (points.size() < 3) return;
  glm::vec3 center(0.0f);
  for (const glm::vec3& p : points) center += p;
  center /= static_cast<float>(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::size_t j = (i + 1) % points.size();
    // Fans out from the average point, so the outline must be visible from there, as a convex one
    // is.
    TriangleAway(center, points[i], points[j], inside);
  }
}

}  // namespace assets
