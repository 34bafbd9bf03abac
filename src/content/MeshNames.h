// MeshNames: the names of the models the mesh catalogue builds, and the measures the game relies on.
//
// Placement of each model (before any scene transform):
//   ship_a         class A surface ship, about 10 units long along z (bow at +z), waterline at y = 0
//   ship_b         class B surface ship, about 14 units long, larger superstructure, waterline y = 0
//   submarine      about 9 units long, hull axis on y = 0, conning tower and periscope toward +y
//   aircraft       nose along +z, wings along x, centre of the fuselage at the origin
//   bomb           about 1 unit long, nose along +z; tilt it 90 degrees about x to point it down
//   torpedo        the player's torpedo, 1.2 units long along +z, radius 0.08
//   enemy_torpedo  the torpedo a bomb becomes: same shape, dark with a red warhead, 10% larger
//   bullet         0.3-unit tracer along +z, bright so it reads without lighting
//   cockpit        seen from a camera at the origin looking along +z (near plane 0.1): a wall with
//                  the window opening described by kCockpitWindow*, struts in its corners, and a
//                  dashboard sloping toward the camera below it; nothing is nearer than z = 0.45
//   drum           digit drum, see below
//   cube           unit cube centred on the origin
//   sphere         radius 0.5 centred on the origin
//   quad           1 x 1 in the x-y plane facing -z (toward a camera at the origin), UV (0,0) top-left
//   sea_plane      200 x 200 units on y = 0 centred on the origin, UV repeating every 20 units
//                  (u along +x, v along +z); 41 x 41 cells, so the middle of a cell lies under
//                  the player: no corner lies there, since a corner in the camera's plane (clip
//                  w = 0) is clipped wrongly by the browsers' software rasteriser
//   gun            twin machine-gun barrels along +z; pivot at the origin, muzzles at
//                  kGunMuzzleLeft / kGunMuzzleRight
//   radar_dot      flat disc of radius 0.5 in the x-y plane facing -z
//
// Digit drum: a 10-sided prism about the local x axis, circumradius kDrumRadius, width kDrumWidth
// (x from -0.13 to 0.13). Turned about x by 36 x d degrees (positive rotation tips +z toward -y),
// the face showing digit d looks at the viewer (its normal is -z). Its UVs cover row d of the
// digit strip image (image_names::kDigitStrip: ten rows of equal height, digit d in row d from the
// top): v runs from d / 10 on the face's upper edge to (d + 1) / 10 on its lower edge, u from 0 at
// x = -0.13 to 1 at x = +0.13. Rolling the drum forward by one digit brings the next digit up from
// below, like a mechanical counter. The two end caps sample the strip's plain background.
#pragma once

#include <array>
#include <string_view>

#include <glm/glm.hpp>

namespace content::mesh_names {

inline constexpr std::string_view kShipA = "ship_a";
inline constexpr std::string_view kShipB = "ship_b";
inline constexpr std::string_view kSubmarine = "submarine";
inline constexpr std::string_view kAircraft = "aircraft";
inline constexpr std::string_view kBomb = "bomb";
inline constexpr std::string_view kTorpedo = "torpedo";
inline constexpr std::string_view kEnemyTorpedo = "enemy_torpedo";
inline constexpr std::string_view kBullet = "bullet";
inline constexpr std::string_view kCockpit = "cockpit";
inline constexpr std::string_view kDrum = "drum";
inline constexpr std::string_view kCube = "cube";
inline constexpr std::string_view kSphere = "sphere";
inline constexpr std::string_view kQuad = "quad";
inline constexpr std::string_view kSeaPlane = "sea_plane";
inline constexpr std::string_view kGun = "gun";
inline constexpr std::string_view kRadarDot = "radar_dot";

inline constexpr std::array kAll{kShipA,   kShipB, kSubmarine, kAircraft, kBomb, kTorpedo,  kEnemyTorpedo, kBullet,
                                 kCockpit, kDrum,  kCube,      kSphere,   kQuad, kSeaPlane, kGun,          kRadarDot};

inline constexpr float kDrumRadius = 0.5f;
inline constexpr float kDrumWidth = 0.26f;  // narrow, so a row of digits reads as a counter
inline constexpr int kDrumFaces = 10;
inline constexpr float kDrumDegreesPerDigit = 36.0f;

// The cockpit's window opening, in the plane z = kCockpitWindowZ.
inline constexpr float kCockpitWindowLeft = -1.0f;
inline constexpr float kCockpitWindowRight = 1.0f;
inline constexpr float kCockpitWindowBottom = -0.25f;
inline constexpr float kCockpitWindowTop = 0.45f;
inline constexpr float kCockpitWindowZ = 1.0f;

inline constexpr glm::vec3 kGunMuzzleLeft{-0.12f, 0.02f, 1.32f};
inline constexpr glm::vec3 kGunMuzzleRight{0.12f, 0.02f, 1.32f};

}  // namespace content::mesh_names
