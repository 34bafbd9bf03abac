// MeshCatalogue: the low-poly models of the game, put together from the builder's primitives.
#include "assets/MeshCatalogue.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/MeshNames.h"

namespace assets {

namespace {

namespace names = content::mesh_names;

// Turns a model name into a finished triangle mesh. BuildMesh searches a table for the name and
// calls the maker beside it; the maker fills its own MeshBuilder with primitives and gives up the
// mesh through Take. The Add helpers append parts to a builder passed by reference. Colour is
// state of the builder: the ship helpers set their own and leave the last one set, so makers
// choose a colour again before adding more boxes, while AddSurface draws in whatever the caller
// chose. Makers share only constants, so equal names give equal meshes.
constexpr float kPi = std::numbers::pi_v<float>;

// Palette: flat colours chosen to read well under fog and a low sun.
constexpr glm::vec3 kHullGrey{0.42f, 0.45f, 0.50f};
constexpr glm::vec3 kBootTop{0.42f, 0.12f, 0.10f};
constexpr glm::vec3 kDeck{0.33f, 0.30f, 0.26f};
constexpr glm::vec3 kSuper{0.62f, 0.64f, 0.66f};
constexpr glm::vec3 kWindow{0.08f, 0.10f, 0.12f};
constexpr glm::vec3 kFunnel{0.52f, 0.53f, 0.55f};
constexpr glm::vec3 kSoot{0.10f, 0.10f, 0.11f};
constexpr glm::vec3 kTurret{0.50f, 0.52f, 0.55f};
constexpr glm::vec3 kBarrel{0.24f, 0.25f, 0.27f};
constexpr glm::vec3 kGunMetal{0.16f, 0.17f, 0.18f};

// One cross-section of a ship's hull.
struct HullStation {
  // Stations run from stern to bow with z strictly increasing: DeckAt divides by the gap between
  // neighbours, and AddHull caps the first as stern and the last as bow.
  float z;
  float halfWidth;
  float deck;  // deck height above the waterline
  float keel;  // keel depth (negative)
};

// Interpolates the deck height linearly between the two stations around z, so fittings follow the
// rise of the deck. On ship A, z = 1.6 lies 0.3 of the way from station 1.0 to 3.0, giving 0.62 +
// 0.3 * 0.08 = 0.644. The hull must not be empty.
float DeckAt(const std::vector<HullStation>& hull, float z) {
  for (std::size_t i = 0; i + 1 < hull.size(); ++i) {
    if (z <= hull[i + 1].z) {
      const float t = (z - hull[i].z) / (hull[i + 1].z - hull[i].z);
      // The clamp matters for z behind the first station, where t is negative: the result is then
      // the stern's deck height instead of an extrapolated one.
      return hull[i].deck + (hull[i + 1].deck - hull[i].deck) * std::clamp(t, 0.0f, 1.0f);
    }
  }
  return hull.back().deck;
}

// Hull: grey topsides above the waterline, red below, deck on top; transom at the stern.
void AddHull(MeshBuilder& b, const std::vector<HullStation>& hull) {
  // Eight points from the +x deck edge down round the keel to the -x deck edge. A half width of
  // 0.68 and keel of -0.55 give (0.68, deck), (0.653, 0), (0.490, -0.396) and (0.122, -0.55), then
  // their mirror images. Points 1 and 6 must stay at y = 0, since the colour changes there.
  auto ring = [](const HullStation& s) {
    const float w = s.halfWidth;
    return std::vector<glm::vec3>{
        {w, s.deck, s.z},         {0.96f * w, 0.0f, s.z},    {0.72f * w, 0.72f * s.keel, s.z},
        {0.18f * w, s.keel, s.z}, {-0.18f * w, s.keel, s.z}, {-0.72f * w, 0.72f * s.keel, s.z},
        {-0.96f * w, 0.0f, s.z},  {-w, s.deck, s.z},
    };
  };
  // Band i joins ring point i to point i + 1; band 7 closes across the deck.
  const glm::vec3 bandColor[8] = {kHullGrey, kBootTop, kBootTop, kBootTop, kBootTop, kBootTop, kHullGrey, kDeck};
  for (std::size_t s = 0; s + 1 < hull.size(); ++s) {
    const auto a = ring(hull[s]);
    const auto c = ring(hull[s + 1]);
    // The mean of both keels and both decks lies within this stretch of hull, which lets QuadAway
    // turn every band outward, deck included. For ship A's first stretch it is 0.25 * (-0.35 +
    // 0.55 - 0.50 + 0.55) = 0.0625.
    const float middle = 0.25f * (hull[s].keel + hull[s].deck + hull[s + 1].keel + hull[s + 1].deck);
    const glm::vec3 inside(0.0f, middle, 0.5f * (hull[s].z + hull[s + 1].z));
    for (std::size_t i = 0; i < 8; ++i) {
      const std::size_t j = (i + 1) % 8;
      b.SetColor(bandColor[i]);
      // The corners go round the band's edge: along one ring, across, and back along the other.
      // Swapping the last two would cross the quad over itself.
      b.QuadAway(a[i], a[j], c[j], c[i], inside);
    }
  }
  b.SetColor(kHullGrey);
  const HullStation& stern = hull.front();
  // The reference point lies one unit ahead of the stern, so this cap faces aft; the bow uses a
  // point one unit behind it and faces forward.
  b.Polygon(ring(stern), {0.0f, 0.0f, stern.z + 1.0f});
  const HullStation& bow = hull.back();
  b.Polygon(ring(bow), {0.0f, 0.0f, bow.z - 1.0f});
}

// Gun turret on the deck at (0, deckY, z): a low house with `barrels` barrels along `facing` (+1/-1).
void AddTurret(MeshBuilder& b, float deckY, float z, float facing, float scale, int barrels) {
  b.SetColor(kTurret);
  b.Box({0.0f, deckY + 0.16f * scale, z}, glm::vec3(0.56f, 0.32f, 0.72f) * scale);
  // The roof block starts at 0.31 * scale, just under the house top at 0.32 * scale, so no gap
  // shows. It is shifted away from the barrels, whichever way the turret faces.
  b.Box({0.0f, deckY + 0.36f * scale, z - 0.06f * facing * scale}, glm::vec3(0.40f, 0.10f, 0.46f) * scale);
  b.SetColor(kBarrel);
  for (int i = 0; i < barrels; ++i) {
    // Spaces the barrels 0.16 * scale apart and centres them on x = 0: two barrels at scale 1.3
    // sit at -0.104 and +0.104.
    const float x =
        barrels == 1 ? 0.0f : (static_cast<float>(i) - 0.5f * static_cast<float>(barrels - 1)) * 0.16f * scale;
    const float y = deckY + 0.2f * scale;
    // The barrel starts at 0.3 * scale, inside the house whose front is at 0.36 * scale, which
    // hides its rear end. It rises 0.05 over a run of 0.75, and facing mirrors both ends along z.
    b.Cylinder({x, y, z + 0.3f * facing * scale}, {x, y + 0.05f * scale, z + 1.05f * facing * scale}, 0.05f * scale,
               0.04f * scale, 6);
  }
}

void AddFunnel(MeshBuilder& b, float deckY, float z, float radius, float height) {
  b.SetColor(kFunnel);
  // The top is moved aft by 0.18 of the height, so funnels of different heights lean at the same
  // angle.
  b.Cylinder({0.0f, deckY, z}, {0.0f, deckY + height, z - 0.18f * height}, radius, radius * 0.9f, 10);
  b.SetColor(kSoot);
  // The soot cap begins 0.01 below the funnel's top and is slightly wider there (0.93 against 0.9
  // of the radius), so it encloses the rim instead of sharing its surface.
  b.Cylinder({0.0f, deckY + height - 0.01f, z - 0.18f * height},
             {0.0f, deckY + height + 0.14f, z - 0.18f * height - 0.025f}, radius * 0.93f, radius * 0.9f, 10);
}

void AddMast(MeshBuilder& b, float deckY, float z, float height, float yard) {
  b.SetColor(kBarrel);
  b.Cylinder({0.0f, deckY, z}, {0.0f, deckY + height, z - 0.1f}, 0.05f, 0.03f, 6);
  // At 0.8 of the height the mast has moved 0.8 * 0.1 = 0.08 aft, so the yard is shifted by the
  // same amount to stay on it. `yard` is the full width of the crossbar.
  b.Box({0.0f, deckY + height * 0.8f, z - 0.08f}, {yard, 0.04f, 0.04f});
}

// Bridge: a block with a window band on its front and an upper deck.
void AddBridge(MeshBuilder& b, float deckY, float z, glm::vec3 size) {
  b.SetColor(kSuper);
  b.Box({0.0f, deckY + size.y * 0.5f, z}, size);
  const glm::vec3 top{size.x * 0.82f, size.y * 0.45f, size.z * 0.6f};
  // Half the upper block's height is added because Box takes a centre; its underside then rests on
  // the lower roof. A lower block 0.6 high has an upper one of 0.27, centred 0.735 above the deck.
  const float topY = deckY + size.y + top.y * 0.5f;
  const float topZ = z + size.z * 0.15f;
  b.Box({0.0f, topY, topZ}, top);
  b.SetColor(kWindow);
  // Each window panel is 0.02 thick and centred 0.01 outside the wall, so its back touches the
  // wall and its visible face stands clear, without the two flickering through each other.
  b.Box({0.0f, topY + top.y * 0.1f, topZ + top.z * 0.5f + 0.01f}, {top.x * 0.9f, top.y * 0.35f, 0.02f});
  b.Box({top.x * 0.5f + 0.01f, topY + top.y * 0.1f, topZ}, {0.02f, top.y * 0.35f, top.z * 0.8f});
  b.Box({-top.x * 0.5f - 0.01f, topY + top.y * 0.1f, topZ}, {0.02f, top.y * 0.35f, top.z * 0.8f});
}

Mesh BuildShipA() {
  const std::vector<HullStation> hull{{-5.0f, 0.50f, 0.55f, -0.35f}, {-4.2f, 0.62f, 0.55f, -0.50f},
                                      {-2.0f, 0.68f, 0.58f, -0.55f}, {1.0f, 0.68f, 0.62f, -0.55f},
                                      {3.0f, 0.55f, 0.70f, -0.50f},  {4.3f, 0.30f, 0.80f, -0.40f},
                                      {5.0f, 0.02f, 0.90f, -0.10f}};
  MeshBuilder b;
  AddHull(b, hull);
  AddBridge(b, DeckAt(hull, 1.6f), 1.6f, {0.9f, 0.6f, 1.4f});
  b.SetColor(kSuper);
  b.Box({0.0f, DeckAt(hull, -0.6f) + 0.22f, -0.6f}, {0.8f, 0.44f, 2.2f});
  // The funnel starts 0.4 above the deck while the deckhouse roof is at 0.44, so its foot is sunk
  // into the house.
  AddFunnel(b, DeckAt(hull, -0.3f) + 0.4f, -0.3f, 0.26f, 1.0f);
  AddMast(b, DeckAt(hull, 1.2f) + 0.6f, 1.2f, 1.9f, 0.9f);
  AddTurret(b, DeckAt(hull, 3.1f), 3.1f, 1.0f, 1.0f, 1);
  // A facing of -1 points the barrels of the after turret toward the stern.
  AddTurret(b, DeckAt(hull, -3.5f), -3.5f, -1.0f, 1.0f, 1);
  // Torpedo tubes amidships.
  b.SetColor(kBarrel);
  // Both ends take the deck height at the same z, which keeps the tube level even where the deck
  // slopes.
  b.Cylinder({0.0f, DeckAt(hull, -2.2f) + 0.15f, -2.6f}, {0.0f, DeckAt(hull, -2.2f) + 0.15f, -1.8f}, 0.12f, 0.12f, 8);
  return b.Take();
}

Mesh BuildShipB() {
  const std::vector<HullStation> hull{{-7.0f, 0.80f, 0.80f, -0.50f}, {-6.0f, 0.95f, 0.80f, -0.75f},
                                      {-3.0f, 1.00f, 0.82f, -0.80f}, {2.0f, 1.00f, 0.86f, -0.80f},
                                      {4.5f, 0.80f, 0.95f, -0.70f},  {6.2f, 0.40f, 1.10f, -0.55f},
                                      {7.0f, 0.02f, 1.20f, -0.15f}};
  MeshBuilder b;
  AddHull(b, hull);
  AddTurret(b, DeckAt(hull, 4.6f), 4.6f, 1.0f, 1.3f, 2);
  // The 0.3 lift equals the height of the barbette box added below at the same z, so changing one
  // means changing the other.
  AddTurret(b, DeckAt(hull, 3.3f) + 0.3f, 3.3f, 1.0f, 1.3f, 2);
  b.SetColor(kSuper);
  b.Box({0.0f, DeckAt(hull, 3.3f) + 0.15f, 3.3f}, {0.7f, 0.3f, 0.8f});  // barbette of the raised turret
  AddBridge(b, DeckAt(hull, 1.6f), 1.6f, {1.3f, 1.0f, 1.6f});
  b.SetColor(kSuper);
  b.Box({0.0f, DeckAt(hull, 1.8f) + 1.75f, 1.8f}, {0.7f, 0.3f, 0.6f});
  b.Box({0.0f, DeckAt(hull, -0.8f) + 0.3f, -0.8f}, {1.2f, 0.6f, 3.2f});
  AddFunnel(b, DeckAt(hull, 0.1f) + 0.6f, 0.1f, 0.34f, 1.2f);
  AddFunnel(b, DeckAt(hull, -1.5f) + 0.6f, -1.5f, 0.34f, 1.1f);
  AddMast(b, DeckAt(hull, 1.0f) + 2.0f, 1.0f, 2.2f, 1.4f);
  AddMast(b, DeckAt(hull, -3.0f), -3.0f, 3.2f, 1.2f);
  // Cargo hatches and a derrick aft.
  b.SetColor(kDeck * 0.8f);
  b.Box({0.0f, DeckAt(hull, -4.0f) + 0.1f, -4.0f}, {1.1f, 0.2f, 1.0f});
  b.SetColor(kBarrel);
  // The boom climbs from just behind the after mast over the hatch, 1.0 higher relative to the
  // deck after a run of 1.5 aft.
  b.Cylinder({0.0f, DeckAt(hull, -3.1f) + 0.4f, -3.1f}, {0.0f, DeckAt(hull, -4.6f) + 1.4f, -4.6f}, 0.04f, 0.03f, 6);
  AddTurret(b, DeckAt(hull, -5.8f), -5.8f, -1.0f, 1.3f, 2);
  return b.Take();
}

Mesh BuildSubmarine() {
  MeshBuilder b;
  b.SetColor(glm::vec3{0.18f, 0.20f, 0.23f});
  b.Lathe({{-4.5f, 0.02f},
           {-4.2f, 0.18f},
           {-3.5f, 0.38f},
           {-2.5f, 0.52f},
           {-1.0f, 0.58f},
           {2.0f, 0.58f},
           {3.3f, 0.50f},
           {4.0f, 0.36f},
           {4.4f, 0.18f},
           {4.55f, 0.02f}},
          12);
  // Conning tower: tapered at both ends.
  auto sail = [](float z, float w) {
    // The tower's foot at y = 0.40 lies inside the hull, whose radius is 0.58 along this stretch,
    // so the joint is covered. w is the half width.
    return std::vector<glm::vec3>{{w, 0.40f, z}, {w, 1.20f, z}, {-w, 1.20f, z}, {-w, 0.40f, z}};
  };
  b.SetColor(glm::vec3{0.22f, 0.24f, 0.27f});
  b.Loft({sail(0.2f, 0.05f), sail(0.6f, 0.2f), sail(1.5f, 0.2f), sail(1.95f, 0.1f)});
  // One box through the tower makes the planes on both sides: 1.0 wide against a tower 0.4 wide,
  // so about 0.3 shows on each side.
  b.Box({0.0f, 0.95f, 1.45f}, {1.0f, 0.04f, 0.25f});  // sail planes
  b.SetColor(kBarrel);
  b.Cylinder({0.0f, 1.2f, 1.45f}, {0.0f, 2.0f, 1.45f}, 0.03f, 0.03f, 6);  // periscope
  b.Box({0.0f, 2.02f, 1.48f}, {0.06f, 0.08f, 0.1f});
  b.Cylinder({0.0f, 1.2f, 1.0f}, {0.0f, 1.6f, 1.0f}, 0.04f, 0.04f, 6);  // snorkel
  b.SetColor(glm::vec3{0.22f, 0.24f, 0.27f});
  b.Box({0.0f, 0.0f, -3.9f}, {1.4f, 0.04f, 0.35f});   // stern planes
  b.Box({0.0f, 0.0f, -3.95f}, {0.04f, 1.2f, 0.35f});  // rudder
  b.SetColor(glm::vec3{0.45f, 0.38f, 0.22f});
  b.Cylinder({0.0f, 0.0f, -4.5f}, {0.0f, 0.0f, -4.62f}, 0.3f, 0.3f, 8);  // propeller
  return b.Take();
}

// Wing or tail surface between two tips, as diamond-shaped sections from -x to +x.
void AddSurface(MeshBuilder& b, float span, float rootChord, float tipChord, float thickness, glm::vec3 at,
                bool vertical) {
  // Builds one diamond section at offset s along the span. The chord is centred on at.z, so both
  // edges taper evenly: the main wing's root runs from z = 0.95 to -0.05 and its tips from 0.70 to
  // 0.20. The thickest point is 30% of the chord behind the leading edge.
  auto section = [&](float s, float chord, float t) {
    const float le = at.z + chord * 0.5f;
    std::vector<glm::vec3> ring{{0.0f, 0.0f, le},
                                {0.0f, t * 0.5f, le - chord * 0.3f},
                                {0.0f, 0.0f, le - chord},
                                {0.0f, -t * 0.5f, le - chord * 0.3f}};
    for (glm::vec3& p : ring) {
      // The ring is drawn with its thickness along y. A vertical surface turns that thickness into
      // x and uses y for the span.
      p = vertical ? glm::vec3(at.x + p.y, at.y + s, p.z) : glm::vec3(at.x + s, at.y + p.y, p.z);
    }
    return ring;
  };
  // For a fin, `at` is the foot and the span rises from it; for a wing, `at` is the middle and the
  // span is shared by both sides, so 5.4 reaches x = -2.7 and +2.7. Tips are half as thick as the
  // root.
  if (vertical) {
    b.Loft({section(0.0f, rootChord, thickness), section(span, tipChord, thickness * 0.5f)});
  } else {
    b.Loft({section(-span * 0.5f, tipChord, thickness * 0.5f), section(0.0f, rootChord, thickness),
            section(span * 0.5f, tipChord, thickness * 0.5f)});
  }
}

Mesh BuildAircraft() {
  MeshBuilder b;
  const glm::vec3 olive{0.36f, 0.40f, 0.26f};
  b.SetColor(olive);
  b.Lathe({{-2.2f, 0.04f}, {-1.6f, 0.14f}, {-0.5f, 0.30f}, {0.8f, 0.34f}, {1.6f, 0.30f}, {2.0f, 0.24f}}, 10);
  AddSurface(b, 5.4f, 1.0f, 0.5f, 0.14f, {0.0f, -0.1f, 0.45f}, false);
  AddSurface(b, 1.8f, 0.55f, 0.32f, 0.07f, {0.0f, 0.05f, -1.85f}, false);
  AddSurface(b, 0.75f, 0.6f, 0.3f, 0.07f, {0.0f, 0.12f, -1.85f}, true);
  // Roundels on the upper wing.
  b.SetColor(glm::vec3{0.72f, 0.12f, 0.10f});
  for (float x : {-1.9f, 1.9f}) {
    b.Cylinder({x, -0.06f, 0.25f}, {x, -0.045f, 0.25f}, 0.2f, 0.2f, 12);
  }
  // Canopy.
  b.SetColor(glm::vec3{0.15f, 0.25f, 0.35f});
  // The scale acts before the translation, so the unit sphere becomes an ellipsoid with half axes
  // 0.2, 0.18 and 0.5 around (0, 0.3, 0.5). Its lower half sinks into the fuselage.
  b.SetTransform(glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 0.3f, 0.5f}), {0.2f, 0.18f, 0.5f}));
  b.Sphere({0.0f, 0.0f, 0.0f}, 1.0f, 5, 8);
  // Without this reset the cowling, spinner and propeller would be squashed and moved like the
  // canopy.
  b.ResetTransform();
  // Cowling, spinner and the blur of the turning propeller.
  b.SetColor(glm::vec3{0.2f, 0.2f, 0.21f});
  b.Cylinder({0.0f, 0.0f, 1.75f}, {0.0f, 0.0f, 2.05f}, 0.3f, 0.25f, 10);
  b.SetColor(glm::vec3{0.75f, 0.7f, 0.2f});
  // A front radius of 0 makes a cone; the builder drops faces that collapse to nothing at the tip.
  b.Cylinder({0.0f, 0.0f, 2.05f}, {0.0f, 0.0f, 2.38f}, 0.11f, 0.0f, 8);
  // The four-component colour is needed for the alpha of 0.35; the three-component overload would
  // make the disc opaque. It is added last, so its triangles follow the solid ones.
  b.SetColor(glm::vec4{0.15f, 0.15f, 0.15f, 0.35f});
  b.Cylinder({0.0f, 0.0f, 2.12f}, {0.0f, 0.0f, 2.14f}, 0.8f, 0.8f, 16);
  return b.Take();
}

Mesh BuildBomb() {
  MeshBuilder b;
  b.SetColor(glm::vec3{0.25f, 0.28f, 0.20f});
  b.Lathe({{-0.45f, 0.02f}, {-0.35f, 0.09f}, {-0.05f, 0.14f}, {0.28f, 0.13f}, {0.44f, 0.07f}, {0.5f, 0.01f}}, 10);
  b.SetColor(glm::vec3{0.80f, 0.65f, 0.15f});
  // The body's radius is about 0.133 to 0.131 here, so the band stands some 0.005 proud of it and
  // is not swallowed.
  b.Cylinder({0.0f, 0.0f, 0.18f}, {0.0f, 0.0f, 0.24f}, 0.137f, 0.136f, 10);
  b.SetColor(glm::vec3{0.22f, 0.24f, 0.18f});
  b.Box({0.0f, 0.0f, -0.42f}, {0.36f, 0.015f, 0.14f});
  b.Box({0.0f, 0.0f, -0.42f}, {0.015f, 0.36f, 0.14f});
  return b.Take();
}

Mesh BuildTorpedo(glm::vec3 body, glm::vec3 nose, float scale) {
  MeshBuilder b;
  // All measurements below are for scale 1, from z = -0.6 to 0.6. At scale 1.1 the length of 1.2
  // becomes 1.32, with thickness growing alike.
  b.SetTransform(glm::scale(glm::mat4(1.0f), glm::vec3(scale)));
  b.SetColor(body);
  b.Lathe({{-0.58f, 0.02f}, {-0.5f, 0.06f}, {-0.38f, 0.08f}, {0.36f, 0.08f}}, 10);
  b.SetColor(nose);
  // The nose is a separate lathe because a primitive has one colour. It starts with the body's
  // last profile point and the same segment count, so the two rims coincide; change them together.
  b.Lathe({{0.36f, 0.08f}, {0.5f, 0.065f}, {0.57f, 0.04f}, {0.6f, 0.01f}}, 10);
  b.SetColor(body * 0.7f);
  b.Box({0.0f, 0.0f, -0.47f}, {0.3f, 0.015f, 0.09f});
  b.Box({0.0f, 0.0f, -0.47f}, {0.015f, 0.3f, 0.09f});
  b.SetColor(glm::vec3{0.5f, 0.42f, 0.2f});
  b.Cylinder({0.0f, 0.0f, -0.57f}, {0.0f, 0.0f, -0.6f}, 0.07f, 0.07f, 6);
  return b.Take();
}

Mesh BuildBullet() {
  MeshBuilder b;
  b.SetColor(glm::vec3{1.0f, 0.86f, 0.36f});
  b.Lathe({{-0.15f, 0.004f}, {-0.09f, 0.02f}, {0.08f, 0.025f}, {0.15f, 0.004f}}, 6);
  return b.Take();
}

// Cockpit wall with a window, corner struts and a dashboard, all facing the camera at the origin.
Mesh BuildCockpit() {
  using namespace content::mesh_names;
  MeshBuilder b;
  const float z = kCockpitWindowZ;
  const float depth = 0.08f;
  const float l = kCockpitWindowLeft, r = kCockpitWindowRight;
  const float bot = kCockpitWindowBottom, top = kCockpitWindowTop;
  const float far = 4.0f;
  const glm::vec3 wall{0.22f, 0.25f, 0.22f};
  const glm::vec3 trim{0.34f, 0.36f, 0.32f};
  const glm::vec3 dash{0.12f, 0.13f, 0.14f};
  // Half the depth is added so that the wall's near face lies exactly at the window's z.
  const float wz = z + depth * 0.5f;
  b.SetColor(wall);
  // The upper and lower boxes span the full width and the side boxes fill only the window's
  // height, so the four meet without overlapping and leave just the opening free.
  b.Box({0.0f, (top + far) * 0.5f, wz}, {2.0f * far, far - top, depth});           // above
  b.Box({0.0f, (bot - far) * 0.5f, wz}, {2.0f * far, far + bot, depth});           // below
  b.Box({(l - far) * 0.5f, (bot + top) * 0.5f, wz}, {far + l, top - bot, depth});  // left
  b.Box({(r + far) * 0.5f, (bot + top) * 0.5f, wz}, {far - r, top - bot, depth});  // right
  // Trim round the opening, standing a little toward the camera.
  const float t = 0.05f;
  const float tz = z - 0.02f;
  b.SetColor(trim);
  // The horizontal strips are longer by t at each end to fill the corners, because the vertical
  // strips stop at the opening's height.
  b.Box({0.0f, top + t * 0.5f, tz}, {r - l + 2.0f * t, t, 0.06f});
  b.Box({0.0f, bot - t * 0.5f, tz}, {r - l + 2.0f * t, t, 0.06f});
  b.Box({l - t * 0.5f, (top + bot) * 0.5f, tz}, {t, top - bot, 0.06f});
  b.Box({r + t * 0.5f, (top + bot) * 0.5f, tz}, {t, top - bot, 0.06f});
  // Corner struts: triangular gussets that give the window its cut corners.
  const float g = 0.16f;
  const float gz0 = z - 0.03f, gz1 = z + 0.01f;
  // alongX and alongY are unit directions pointing from the corner into the opening; the legs are
  // g long and the triangle is swept from gz0 to gz1.
  auto gusset = [&](glm::vec2 corner, glm::vec2 alongX, glm::vec2 alongY) {
    const glm::vec2 p0 = corner, p1 = corner + alongX * g, p2 = corner + alongY * g;
    b.Loft({{{p0, gz0}, {p1, gz0}, {p2, gz0}}, {{p0, gz1}, {p1, gz1}, {p2, gz1}}});
  };
  gusset({l, top}, {1, 0}, {0, -1});
  gusset({r, top}, {-1, 0}, {0, -1});
  gusset({l, bot}, {1, 0}, {0, 1});
  gusset({r, bot}, {-1, 0}, {0, 1});
  // Two slim posts splitting the view into three panes, away from the aiming centre.
  for (float x : {-0.62f, 0.62f}) {
    b.Box({x, (top + bot) * 0.5f, z - 0.01f}, {0.035f, top - bot, 0.04f});
  }
  // Dashboard: a sloping panel from the sill down toward the camera, with a lip along its top.
  b.SetColor(dash);
  const float dashNear = 0.5f;
  const float dashLow = -0.9f;
  // The sweep runs from left to right, with a thin four-sided slab as its section. Its upper edge
  // sits at bot - t, the lower edge of the trim.
  b.Loft({{{-far, bot - t, z - 0.05f},
           {-far, dashLow, dashNear},
           {-far, dashLow - 0.05f, dashNear + 0.02f},
           {-far, bot - t - 0.05f, z - 0.02f}},
          {{far, bot - t, z - 0.05f},
           {far, dashLow, dashNear},
           {far, dashLow - 0.05f, dashNear + 0.02f},
           {far, bot - t - 0.05f, z - 0.02f}}});
  b.SetColor(trim * 0.8f);
  b.Box({0.0f, bot - t - 0.01f, z - 0.07f}, {2.0f * far, 0.03f, 0.04f});
  return b.Take();
}

// Digit drum; see the convention in MeshNames.h.
Mesh BuildDrum() {
  using namespace content::mesh_names;
  MeshBuilder b;
  // White leaves the texture's colours unchanged when the renderer multiplies them.
  b.SetColor(glm::vec3{1.0f});
  const float half = kDrumWidth * 0.5f;
  const float step = 2.0f * kPi / static_cast<float>(kDrumFaces);
  // Point on the rim at angle phi: phi = 0 faces -z, positive phi is above.
  auto rim = [&](float x, float phi) {
    return glm::vec3(x, kDrumRadius * std::sin(phi), -kDrumRadius * std::cos(phi));
  };
  std::vector<glm::vec3> left, right;
  for (int d = 0; d < kDrumFaces; ++d) {
    // Face 0 looks toward -z and each following face lies one step further down. With ten faces,
    // for example, a step is 36 degrees and face 1 covers -18 to -54.
    const float center = -step * static_cast<float>(d);
    const float upper = center + step * 0.5f;
    const float lower = center - step * 0.5f;
    // Face d shows row d of a texture divided into kDrumFaces equal rows. v grows downward, so the
    // upper edge takes the smaller value.
    const float vTop = static_cast<float>(d) / static_cast<float>(kDrumFaces);
    const float vBottom = static_cast<float>(d + 1) / static_cast<float>(kDrumFaces);
    b.Quad(rim(-half, lower), rim(-half, upper), rim(half, upper), rim(half, lower), {0.0f, vBottom}, {0.0f, vTop},
           {1.0f, vTop}, {1.0f, vBottom});
    // Upper corners alone suffice for the caps, since the lower edge of one face is the upper edge
    // of the next; adding both would duplicate every point.
    left.push_back(rim(-half, upper));
    right.push_back(rim(half, upper));
  }
  // Caps sample the left margin of the first row, which is plain background.
  const std::size_t capStart = b.Result().uvs.size();
  b.Polygon(left, {1.0f, 0.0f, 0.0f});
  b.Polygon(right, {-1.0f, 0.0f, 0.0f});
  auto& uvs = b.Result().uvs;
  for (std::size_t i = capStart; i < uvs.size(); ++i) uvs[i] = {0.02f, 0.05f};
  return b.Take();
}

Mesh BuildCube() {
  MeshBuilder b;
  b.Box({0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  return b.Take();
}

Mesh BuildSphere() {
  MeshBuilder b;
  // Radius 0.5 gives a diameter of 1, the same extent as the cube.
  b.Sphere({0.0f, 0.0f, 0.0f}, 0.5f, 8, 12);
  return b.Take();
}

Mesh BuildQuad() {
  MeshBuilder b;
  // This winding makes the quad face -z, with the texture's top-left corner at (-0.5, 0.5).
  b.Quad({-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f},
         {1.0f, 0.0f}, {1.0f, 1.0f});
  return b.Take();
}

// An odd number of cells puts the middle of a cell, not a corner, under the player at the world
// origin. A corner there lies in the plane of the camera above it (clip w = 0) whichever way the
// view turns, and the browsers' software rasteriser clips such a corner wrongly: the near cells
// come out flat and in front of the gun.
Mesh BuildSeaPlane() {
  constexpr int kCells = 41;
  constexpr float kSize = 200.0f;
  constexpr float kRepeat = 20.0f;
  // About 4.878 units; the middle cell, i = 20, covers roughly -2.44 to 2.44 and so contains the
  // origin.
  constexpr float kCell = kSize / kCells;
  MeshBuilder b;
  b.SetColor(glm::vec3{1.0f});
  for (int j = 0; j < kCells; ++j) {
    for (int i = 0; i < kCells; ++i) {
      const float x0 = -kSize * 0.5f + kCell * static_cast<float>(i), x1 = x0 + kCell;
      const float z0 = -kSize * 0.5f + kCell * static_cast<float>(j), z1 = z0 + kCell;
      // UVs run from 0 to 10 across the plane, one texture repeat per 20 units, so the sampler
      // must repeat.
      auto uv = [&](float x, float z) { return glm::vec2((x + kSize * 0.5f) / kRepeat, (z + kSize * 0.5f) / kRepeat); };
      b.Quad({x0, 0.0f, z0}, {x0, 0.0f, z1}, {x1, 0.0f, z1}, {x1, 0.0f, z0}, uv(x0, z0), uv(x0, z1), uv(x1, z1),
             uv(x1, z0));
    }
  }
  return b.Take();
}

Mesh BuildGun() {
  using namespace content::mesh_names;
  MeshBuilder b;
  b.SetColor(kGunMetal);
  b.Box({0.0f, 0.0f, 0.15f}, {0.5f, 0.18f, 0.5f});                         // receiver
  b.Cylinder({0.0f, -0.09f, 0.1f}, {0.0f, -0.6f, 0.1f}, 0.06f, 0.07f, 8);  // pivot post
  b.SetColor(glm::vec3{0.30f, 0.32f, 0.24f});
  for (float x : {-0.36f, 0.36f}) b.Box({x, -0.02f, 0.1f}, {0.18f, 0.22f, 0.3f});  // ammunition boxes
  b.SetColor(kGunMetal);
  for (const glm::vec3& muzzle : {kGunMuzzleLeft, kGunMuzzleRight}) {
    const float x = muzzle.x, y = muzzle.y;
    b.Cylinder({x, y, 0.4f}, {x, y, 0.95f}, 0.045f, 0.045f, 8);  // cooling jacket
    // The barrel ends where the flash hider begins, and the hider ends exactly at the shared
    // muzzle position. muzzle.z must stay above 1.05, or this piece would run backwards into the
    // jacket.
    b.Cylinder({x, y, 0.95f}, {x, y, muzzle.z - 0.1f}, 0.028f, 0.028f, 8);
    b.Cylinder({x, y, muzzle.z - 0.1f}, {x, y, muzzle.z}, 0.04f, 0.036f, 8);  // flash hider
  }
  b.SetColor(glm::vec3{0.35f, 0.25f, 0.15f});
  for (float x : {-0.18f, 0.18f}) b.Cylinder({x, -0.05f, -0.08f}, {x, -0.26f, -0.16f}, 0.03f, 0.03f, 6);  // grips
  return b.Take();
}

Mesh BuildRadarDot() {
  MeshBuilder b;
  std::vector<glm::vec3> rim;
  for (int i = 0; i < 16; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 16.0f;
    rim.emplace_back(0.5f * std::cos(a), 0.5f * std::sin(a), 0.0f);
  }
  // The reference point on the +z side makes the disc face -z, like the quad.
  b.Polygon(rim, {0.0f, 0.0f, 1.0f});
  return b.Take();
}

}  // namespace

std::optional<Mesh> BuildMesh(std::string_view name) {
  using Maker = Mesh (*)();
  // Entries are plain function pointers. The torpedo lambdas capture nothing, so they convert to
  // Maker while supplying the arguments that tell the two variants apart.
  static constexpr std::pair<std::string_view, Maker> kMakers[] = {
      {names::kShipA, BuildShipA},
      {names::kShipB, BuildShipB},
      {names::kSubmarine, BuildSubmarine},
      {names::kAircraft, BuildAircraft},
      {names::kBomb, BuildBomb},
      {names::kTorpedo,
       [] {
         return BuildTorpedo({0.55f, 0.60f, 0.55f}, {0.70f, 0.58f, 0.30f}, 1.0f);
       }},
      {names::kEnemyTorpedo,
       [] {
         return BuildTorpedo({0.20f, 0.20f, 0.22f}, {0.65f, 0.12f, 0.10f}, 1.1f);
       }},
      {names::kBullet, BuildBullet},
      {names::kCockpit, BuildCockpit},
      {names::kDrum, BuildDrum},
      {names::kCube, BuildCube},
      {names::kSphere, BuildSphere},
      {names::kQuad, BuildQuad},
      {names::kSeaPlane, BuildSeaPlane},
      {names::kGun, BuildGun},
      {names::kRadarDot, BuildRadarDot},
  };
  for (const auto& [known, make] : kMakers) {
    if (known == name) return make();
  }
  return std::nullopt;
}

}  // namespace assets
