/*
 * Exercises collision through the engine's public calls: trigger entries, contacts, ray casts,
 * falling bodies and flat panel colliders. The overlap tests place objects in the fixture's world,
 * let `runner` advance time, then read counters that a listener component gathered from the
 * engine's callbacks. Those counters are never reset, so each expected number is a total since the
 * component was added. Ray tests query the world directly, without running a frame first.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "EngineFixture.h"
#include "engine/Physics.h"

namespace {

struct Events : eng::Component {
  int entries = 0, contacts = 0, panel = 0;
  std::string lastOther;
  glm::vec3 lastPoint{0};
  void OnVolumeEnter(eng::Object& other) override {
    ++entries;
    lastOther = other.name();
  }
  void OnContact(const eng::Contact& c) override {
    ++contacts;
    lastOther = c.other->name();
    lastPoint = c.point;
  }
  void OnPanelVolumeEnter(eng::Object& other) override {
    ++panel;
    lastOther = other.name();
  }
};

using PhysicsTest = EngineFixture;

TEST_F(PhysicsTest, TriggerEntryIsReportedOncePerEntry) {
  auto& volume = world().Create("volume");
  // Sizes are full extents, so this trigger reaches 0.5 from its centre. The marker, of radius
  // 0.1, is clear of it at x = 5 and wholly inside at x = 0.2.
  eng::Collider::Box(volume, {1, 1, 1}, {}, true);
  auto& ev = volume.Add<Events>();
  auto& marker = world().Create("dijito0");
  eng::Collider::Sphere(marker, 0.1f);
  marker.SetPosition({5, 0, 0});
  runner.Frame();
  EXPECT_EQ(ev.entries, 0);
  marker.SetPosition({0.2f, 0, 0});
  runner.Advance(0.2);  // stays inside for many steps
  EXPECT_EQ(ev.entries, 1);
  EXPECT_EQ(ev.lastOther, "dijito0");
  marker.SetPosition({5, 0, 0});
  // Time has to pass while the marker is outside. Moved out and back between two steps, it would
  // look as if it had never left, and the count would stay at 1.
  runner.Advance(0.1);
  marker.SetPosition({0, 0, 0});
  runner.Advance(0.1);
  EXPECT_EQ(ev.entries, 2);
}

TEST_F(PhysicsTest, ContactReportsTheOtherObjectAndAPointOnlyWithABody) {
  auto& ship = world().Create("barco");
  eng::Collider::Box(ship, {4, 2, 10});
  auto& shipEv = ship.Add<Events>();
  // One body in the pair is enough for both sides to be told. Left at its defaults it is
  // kinematic, so the ship does not fall.
  ship.Add<eng::Body>();
  auto& bullet = world().Create("Bala(Clone)");
  eng::Collider::Sphere(bullet, 0.1f);
  auto& bulletEv = bullet.Add<Events>();
  // The ship's face is at z = -5 and the bullet spans -5.15 to -4.95, so they overlap by 0.05; the
  // contact point is expected on that face.
  bullet.SetPosition({0, 0, -5.05f});
  runner.Frame();
  EXPECT_EQ(shipEv.contacts, 1);
  EXPECT_EQ(bulletEv.contacts, 1);
  EXPECT_EQ(shipEv.lastOther, "Bala(Clone)");
  EXPECT_EQ(bulletEv.lastOther, "barco");
  EXPECT_NEAR(shipEv.lastPoint.z, -5.0f, 0.01f);

  // Two solid colliders without a body never report contacts.
  auto& rock = world().Create("rock");
  eng::Collider::Box(rock, {1, 1, 1});
  auto& rockEv = rock.Add<Events>();
  auto& stone = world().Create("stone");
  eng::Collider::Box(stone, {1, 1, 1});
  rock.SetPosition({50, 0, 0});
  // Centres 0.5 apart with half sizes of 0.5 overlap deeply, so a count of zero comes from the
  // absent body, not from distance.
  stone.SetPosition({50.5f, 0, 0});
  runner.Frame();
  EXPECT_EQ(rockEv.contacts, 0);
}

TEST_F(PhysicsTest, RaysSkipTriggersMaskedLayersAndFarColliders) {
  auto& glass = world().Create("glass");  // a cockpit instrument on its own layer
  glass.SetLayer(5);
  eng::Collider::Box(glass, {10, 10, 0.1f});
  glass.SetPosition({0, 0, 1});
  auto& sweep = world().Create("trigger");
  eng::Collider::Box(sweep, {10, 10, 1}, {}, true);
  sweep.SetPosition({0, 0, 5});
  auto& ship = world().Create("ship");
  eng::Collider::Box(ship, {2, 2, 2});
  ship.SetPosition({0, 0, 20});
  auto& far = world().Create("far");
  eng::Collider::Sphere(far, 1);
  far.SetPosition({0, 0, 40});

  // Clearing bit 5 hides the glass, and the trigger at z = 5 is passed through, leaving the ship's
  // near face at 20 - 1 = 19.
  auto hit = world().physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, ~(1u << 5));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &ship);
  EXPECT_NEAR(hit->distance, 19.0f, 1e-4f);
  EXPECT_NEAR(hit->point.z, 19.0f, 1e-4f);
  hit = world().physics().Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &glass);
  // With the glass masked out, a reach of 10 ends short of the ship's face at 19.
  EXPECT_FALSE(world().physics().Raycast({0, 0, 0}, {0, 0, 1}, 10, ~(1u << 5)));
  ship.SetActive(false);
  hit = world().physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, ~(1u << 5));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &far);
}

TEST_F(PhysicsTest, RotatedBoxesAreHitExactlyByRays) {
  auto& plank = world().Create("plank");
  eng::Collider::Box(plank, {0.2f, 0.2f, 10});
  plank.SetPosition({0, 0, 10});
  // The plank now spans x from -5 to 5 but is still only 0.1 either side of y = 0. The ray at x =
  // 4 would miss it unturned; the one at y = 1 would strike a bounding sphere, but not the box
  // itself.
  plank.SetLocalEuler({0, 90, 0});  // now lies along x
  EXPECT_TRUE(world().physics().Raycast({4, 0, 0}, {0, 0, 1}));
  EXPECT_FALSE(world().physics().Raycast({0, 1, 0}, {0, 0, 1}));
}

// A ray that starts inside a solid collider hits it where it leaves, at its far side: boxes and
// spheres alike.
TEST_F(PhysicsTest, ARayFromInsideAColliderHitsItsFarSideForBoxesAndSpheresAlike) {
  auto& bomb = world().Create("bomb");
  eng::Collider::Sphere(bomb, 2);
  bomb.SetPosition({0, 0, 10});
  auto& crate = world().Create("crate");
  eng::Collider::Box(crate, {4, 4, 4});
  crate.SetPosition({0, 0, 30});
  for (auto [inside, farSide] : {std::pair{&bomb, 12.0f}, std::pair{&crate, 32.0f}}) {
    // Off centre, the two sides lie at different distances: for the bomb the ray starts at 10.5
    // and leaves at 12, so 1.5 ahead against 2.5 behind. From the centre both would be 2.
    const glm::vec3 from = inside->position() + glm::vec3(0, 0, 0.5f);  // inside, off its centre
    const auto hit = world().physics().Raycast(from, {0, 0, 1}, 100);
    ASSERT_TRUE(hit) << inside->name();
    EXPECT_EQ(hit->object, inside);
    EXPECT_NEAR(hit->point.z, farSide, 1e-4f) << inside->name();
    EXPECT_NEAR(hit->distance, farSide - from.z, 1e-4f) << inside->name();
  }
}

// Colliders that exactly touch overlap, whatever their shapes, as boxes do: a sphere on the face of
// a box, two spheres side by side. A hair apart they do not.
TEST_F(PhysicsTest, CollidersThatExactlyTouchOverlap) {
  struct Pair {
    const char* name;
    bool sphere;  // the volume: a sphere, else a box
    float apart;  // between the centres when they touch
  };
  const Pair pairs[] = {{"two spheres", true, 1.0f}, {"a sphere and a box", false, 1.0f}};
  float x = 0;
  for (const Pair& p : pairs) {
    for (const float gap : {0.0f, 0.001f}) {
      // Earlier pairs stay in the world, so each round needs its own place: x runs from 100 to
      // 400, well short of the boxes at 1000.
      x += 100;  // each pair far from the others
      auto& volume = world().Create("volume");
      if (p.sphere) {
        eng::Collider::Sphere(volume, 0.5f, {}, true);
      } else {
        eng::Collider::Box(volume, {1, 1, 1}, {}, true);  // its face at 0.5 from its centre
      }
      volume.SetPosition({x, 0, 0});
      auto& ev = volume.Add<Events>();
      auto& ball = world().Create("ball");
      eng::Collider::Sphere(ball, 0.5f);
      // Whole numbers and halves are exact in a float, so a gap of 0 is a true touch, and 0.001
      // still survives rounding at x = 401.
      ball.SetPosition({x + p.apart + gap, 0, 0});
      runner.Frame();
      EXPECT_EQ(ev.entries, gap == 0 ? 1 : 0) << p.name << (gap == 0 ? ", touching" : ", a hair apart");
    }
  }
  // Two boxes face to face, the rule the others follow.
  auto& a = world().Create("a");
  eng::Collider::Box(a, {1, 1, 1}, {}, true);
  a.SetPosition({1000, 0, 0});
  auto& ev = a.Add<Events>();
  auto& b = world().Create("b");
  eng::Collider::Box(b, {1, 1, 1});
  b.SetPosition({1001, 0, 0});
  runner.Frame();
  EXPECT_EQ(ev.entries, 1);
}

TEST_F(PhysicsTest, FallingBodiesFallAndKinematicOnesStay) {
  auto& sinking = world().Create("sinking");
  auto& body = sinking.Add<eng::Body>();
  auto& held = world().Create("held");
  held.Add<eng::Body>();
  body.kinematic = false;
  runner.Advance(1.0);
  // The formula gives -4.905 after one second. Moving in finite steps lands a little off it, hence
  // the tolerance.
  EXPECT_NEAR(sinking.position().y, -0.5f * 9.81f, 0.15f);
  EXPECT_EQ(held.position().y, 0.0f);
}

TEST_F(PhysicsTest, PanelTriggerReportsDotsEnteringTheSweep) {
  auto& sweep = world().Create("sweep");
  auto& pc = sweep.Add<eng::PanelCollider>();
  pc.shape = eng::PanelCollider::Shape::Box;
  pc.size = {0.1f, 2.0f};
  // Centred at y = 1 and 2 long, the line runs from y = 0 to 2, so the object's origin is its
  // pivot at one end.
  pc.center = {0, 1};
  auto& ev = sweep.Add<Events>();
  auto& dot = world().Create("dot");
  auto& dc = dot.Add<eng::PanelCollider>();
  dc.radius = 0.05f;
  dc.trigger = false;
  dot.SetPosition({1, 0, 0});
  runner.Frame();
  EXPECT_EQ(ev.panel, 0);
  // Only the sweep moves: its turned line covers x from 0 to 2, and the dot waiting at x = 1
  // counts as entering.
  sweep.SetLocalEuler({0, 0, -90});  // the line now points along +x
  runner.Frame();
  EXPECT_EQ(ev.panel, 1);
  EXPECT_EQ(ev.lastOther, "dot");
}

}  // namespace
