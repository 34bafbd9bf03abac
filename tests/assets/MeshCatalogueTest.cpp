// Tests of the mesh catalogue: every model is well formed, placed as documented, and the digit drum
// shows digit d at 36 x d degrees.
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "assets/MeshCatalogue.h"
#include "content/MeshNames.h"

namespace {

using assets::BuildMesh;
using assets::Mesh;
namespace names = content::mesh_names;

std::string ParamName(const testing::TestParamInfo<std::string_view>& info) {
  return std::string(info.param);
}

class EveryMesh : public testing::TestWithParam<std::string_view> {
 protected:
  Mesh Build() {
    std::optional<Mesh> mesh = BuildMesh(GetParam());
    EXPECT_TRUE(mesh.has_value());
    return mesh.value_or(Mesh{});
  }
};

TEST_P(EveryMesh, HasWellFormedTriangles) {
  const Mesh mesh = Build();
  ASSERT_GT(mesh.TriangleCount(), 0u);
  EXPECT_EQ(mesh.indices.size() % 3, 0u);
  EXPECT_EQ(mesh.normals.size(), mesh.VertexCount());
  EXPECT_EQ(mesh.colors.size(), mesh.VertexCount());
  EXPECT_EQ(mesh.uvs.size(), mesh.VertexCount());
  for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.VertexCount());
}

TEST_P(EveryMesh, NormalsAreUnitAndAgreeWithTheWinding) {
  const Mesh mesh = Build();
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const glm::vec3 a = mesh.positions[mesh.indices[t]];
    const glm::vec3 b = mesh.positions[mesh.indices[t + 1]];
    const glm::vec3 c = mesh.positions[mesh.indices[t + 2]];
    const glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
    for (std::size_t k = 0; k < 3; ++k) {
      const glm::vec3 n = mesh.normals[mesh.indices[t + k]];
      ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << "triangle " << t / 3;
      ASSERT_GT(glm::dot(n, face), 0.999f) << "triangle " << t / 3;  // flat shading, wound as documented
    }
  }
}

TEST_P(EveryMesh, ColoursAreInRange) {
  const Mesh mesh = Build();
  for (const glm::vec4& c : mesh.colors) {
    for (int i = 0; i < 4; ++i) {
      ASSERT_GE(c[i], 0.0f);
      ASSERT_LE(c[i], 1.0f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryMesh, testing::ValuesIn(names::kAll), ParamName);

TEST(MeshCatalogue, UnknownNamesGiveNothing) {
  for (std::string_view name : {"", "ship_c", "Ship_A", "ship_a ", "drums"}) {
    EXPECT_FALSE(BuildMesh(name).has_value()) << name;
  }
}

TEST(MeshCatalogue, ClosedSolidsFaceOutward) {
  for (std::string_view name : {names::kCube, names::kSphere}) {
    const Mesh mesh = *BuildMesh(name);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const glm::vec3 center = (mesh.positions[mesh.indices[t]] + mesh.positions[mesh.indices[t + 1]] +
                                mesh.positions[mesh.indices[t + 2]]) /
                               3.0f;
      ASSERT_GT(glm::dot(mesh.normals[mesh.indices[t]], center), 0.0f) << name << " triangle " << t / 3;
    }
  }
}

TEST(MeshCatalogue, ModelsLieAlongTheForwardAxis) {
  struct Case {
    std::string_view name;
    float minLength, maxLength;  // along z
  };
  for (const Case& c :
       {Case{names::kShipA, 9.0f, 11.0f}, Case{names::kShipB, 12.0f, 16.0f}, Case{names::kSubmarine, 8.0f, 10.0f},
        Case{names::kTorpedo, 1.1f, 1.3f}, Case{names::kBullet, 0.25f, 0.35f}, Case{names::kBomb, 0.9f, 1.1f}}) {
    const glm::vec3 size = assets::Bounds(*BuildMesh(c.name)).Size();
    EXPECT_GE(size.z, c.minLength) << c.name;
    EXPECT_LE(size.z, c.maxLength) << c.name;
    EXPECT_LT(size.x, size.z * 0.5f) << c.name << " is not long along z";
  }
  const auto shipA = assets::Bounds(*BuildMesh(names::kShipA));
  const auto shipB = assets::Bounds(*BuildMesh(names::kShipB));
  EXPECT_GT(shipB.Size().x, shipA.Size().x);
  for (const auto& ship : {shipA, shipB}) {
    EXPECT_LT(ship.min.y, 0.0f);  // hull below the waterline
    EXPECT_GT(ship.max.y, 1.0f);  // superstructure above it
  }
  // Aircraft: wings across x, propeller at the front.
  const Mesh aircraft = *BuildMesh(names::kAircraft);
  const auto plane = assets::Bounds(aircraft);
  EXPECT_GT(plane.Size().x, 4.0f);
  EXPECT_GT(plane.max.z, -plane.min.z);
}

TEST(MeshCatalogue, EnemyTorpedoIsTheLargerDarkerTwin) {
  const Mesh player = *BuildMesh(names::kTorpedo);
  const Mesh enemy = *BuildMesh(names::kEnemyTorpedo);
  EXPECT_EQ(player.TriangleCount(), enemy.TriangleCount());
  EXPECT_NEAR(assets::Bounds(enemy).Size().z, assets::Bounds(player).Size().z * 1.1f, 1e-3f);
  EXPECT_LT(enemy.colors.front().g, player.colors.front().g);
}

// Möller-Trumbore: distance along the ray to the triangle, or a negative value for a miss.
float RayHit(glm::vec3 origin, glm::vec3 dir, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  const glm::vec3 e1 = b - a, e2 = c - a;
  const glm::vec3 p = glm::cross(dir, e2);
  const float det = glm::dot(e1, p);
  if (std::abs(det) < 1e-9f) return -1.0f;
  const glm::vec3 s = origin - a;
  const float u = glm::dot(s, p) / det;
  if (u < 0.0f || u > 1.0f) return -1.0f;
  const glm::vec3 q = glm::cross(s, e1);
  const float v = glm::dot(dir, q) / det;
  if (v < 0.0f || u + v > 1.0f) return -1.0f;
  return glm::dot(e2, q) / det;
}

bool RayHitsMesh(const Mesh& mesh, glm::vec3 dir) {
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    if (RayHit({0, 0, 0}, dir, mesh.positions[mesh.indices[t]], mesh.positions[mesh.indices[t + 1]],
               mesh.positions[mesh.indices[t + 2]]) > 0.0f) {
      return true;
    }
  }
  return false;
}

TEST(Cockpit, StaysBeyondTheNearPlane) {
  const Mesh cockpit = *BuildMesh(names::kCockpit);
  for (const glm::vec3& p : cockpit.positions) ASSERT_GE(p.z, 0.45f);
}

TEST(Cockpit, WindowLeavesTheViewOpenAndTheFrameSurroundsIt) {
  const Mesh cockpit = *BuildMesh(names::kCockpit);
  const float z = names::kCockpitWindowZ;
  // Straight ahead and toward the middle of each pane the sea is visible.
  for (glm::vec2 at : {glm::vec2(0.0f, 0.1f), glm::vec2(0.3f, 0.3f), glm::vec2(-0.3f, -0.1f), glm::vec2(0.8f, 0.1f),
                       glm::vec2(-0.8f, 0.1f)}) {
    EXPECT_FALSE(RayHitsMesh(cockpit, glm::normalize(glm::vec3(at, z)))) << at.x << ", " << at.y;
  }
  // Beyond the opening the frame, and below it the dashboard, block the view.
  for (glm::vec2 at : {glm::vec2(0.0f, 0.8f), glm::vec2(0.0f, -0.6f), glm::vec2(1.5f, 0.1f), glm::vec2(-1.5f, 0.1f),
                       glm::vec2(1.5f, 1.0f), glm::vec2(-2.0f, -1.0f)}) {
    EXPECT_TRUE(RayHitsMesh(cockpit, glm::normalize(glm::vec3(at, z)))) << at.x << ", " << at.y;
  }
}

TEST(SeaPlane, PutsNoCornerUnderThePlayer) {
  // The player stands at the origin; a corner at x = 0 or z = 0 lies in the plane of a camera
  // there looking along an axis, where some rasterisers clip it wrongly.
  const Mesh sea = *BuildMesh(names::kSeaPlane);
  for (const glm::vec3& p : sea.positions) {
    ASSERT_GT(std::fabs(p.x), 0.5f) << p.x << ", " << p.z;
    ASSERT_GT(std::fabs(p.z), 0.5f) << p.x << ", " << p.z;
  }
  const auto bounds = assets::Bounds(sea);
  EXPECT_LT(bounds.min.x, -90.0f) << "the sea still reaches the horizon";
  EXPECT_GT(bounds.max.z, 90.0f);
}

TEST(Drum, HasTheDocumentedSize) {
  const auto bounds = assets::Bounds(*BuildMesh(names::kDrum));
  EXPECT_NEAR(bounds.Size().x, names::kDrumWidth, 1e-5f);
  EXPECT_NEAR(bounds.min.z, -names::kDrumRadius * std::cos(glm::radians(18.0f)), 1e-4f);  // flat face to the viewer
  EXPECT_NEAR(bounds.max.y, names::kDrumRadius, 1e-4f);                                   // an edge on top
}

class DrumDigit : public testing::TestWithParam<int> {};

// Turned by 36 x d degrees about x, the face looking at the viewer (-z) must carry row d of the strip,
// upright (top edge at v = d / 10) and unmirrored (u = 1 on the right, +x).
TEST_P(DrumDigit, FacesTheViewerAtItsAngle) {
  const int digit = GetParam();
  const Mesh drum = *BuildMesh(names::kDrum);
  const glm::mat4 turn = glm::rotate(
      glm::mat4(1.0f), glm::radians(names::kDrumDegreesPerDigit * static_cast<float>(digit)), glm::vec3(1, 0, 0));
  const float top = static_cast<float>(digit) / 10.0f, bottom = static_cast<float>(digit + 1) / 10.0f;
  int facing = 0;
  for (std::size_t i = 0; i < drum.VertexCount(); ++i) {
    const glm::vec3 n = glm::vec3(turn * glm::vec4(drum.normals[i], 0.0f));
    if (n.z > -0.999f) continue;
    ++facing;
    const glm::vec3 p = glm::vec3(turn * glm::vec4(drum.positions[i], 1.0f));
    const glm::vec2 uv = drum.uvs[i];
    EXPECT_NEAR(uv.y, p.y > 0.0f ? top : bottom, 1e-5f) << "vertex at y " << p.y;
    EXPECT_NEAR(uv.x, p.x > 0.0f ? 1.0f : 0.0f, 1e-5f) << "vertex at x " << p.x;
  }
  EXPECT_GE(facing, 3) << "no face looks at the viewer";
}

INSTANTIATE_TEST_SUITE_P(Digits, DrumDigit, testing::Values(0, 1, 3, 7, 9));

}  // namespace
