/*
 * Builds small trees of objects in the fixture's world and checks how they are found, switched on
 * and off, destroyed, copied from a template and moved. Much of what an object reports, such as
 * its activity and its world matrix, depends on the parents above it and is kept between readings.
 * Tests of those values therefore read first, change something up the chain and read again, as a
 * first reading alone could not show a stale value. Where creation steps, frame steps or the
 * release of destroyed objects matter, runner.Frame() drives them, so the checks before and after
 * that call differ on purpose.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Template.h"

namespace {

using ObjectTest = EngineFixture;

// Records which component callbacks ran and how often. The order list belongs to the test and is
// shared by several probes; it must outlive the frames that run them, and null means nothing is
// noted.
struct Probe : eng::Component {
  int ready = 0, frames = 0, removed = 0;
  int seenValue = -1;
  int value = 0;
  std::vector<std::string>* order = nullptr;
  std::string label;
  void OnReady() override {
    ++ready;
    // Copied at the moment of the creation step, so a test can tell whether a value was set before
    // it; -1 means the step has not run.
    seenValue = value;
    if (order) order->push_back(label);
  }
  void OnFrame() override { ++frames; }
  void OnRemove() override { ++removed; }
};

// Searches of the world by name or tag skip inactive objects, while FindChild walks a path of
// names, split at slashes, from a given object and ignores activity. Switching off the root is
// enough to hide its grandchild from the world's searches.
TEST_F(ObjectTest, FindingSeesActiveObjectsAndChildPathsSeeInactiveOnes) {
  auto& root = world().Create("Panel");
  auto& a = world().Create("dijito0", &root);
  auto& b = world().Create("dijitos", &a);
  b.SetTag("Bala");
  EXPECT_EQ(root.FindChild("dijito0/dijitos"), &b);
  EXPECT_EQ(root.FindChild("dijito0/none"), nullptr);
  root.SetActive(false);
  EXPECT_EQ(world().Find("dijitos"), nullptr);
  EXPECT_TRUE(world().FindAllWithTag("Bala").empty());
  EXPECT_EQ(root.FindChild("dijito0/dijitos"), &b);
  root.SetActive(true);
  EXPECT_EQ(world().Find("dijitos"), &b);
  EXPECT_EQ(world().FindAllWithTag("Bala").size(), 1u);
}

// An object keeps whether it is active between changes; every change of a flag or a parent up its
// chain is seen at once, by objects asked before the change too.
TEST_F(ObjectTest, ActivityFollowsEveryChangeUpTheChain) {
  auto& top = world().Create("top");
  auto& middle = world().Create("middle", &top);
  auto& leaf = world().Create("leaf", &middle);
  auto& elsewhere = world().Create("elsewhere");
  // Asks all four objects each time, so each has answered before the next change and a kept answer
  // that went stale would show.
  const auto all = [&] { return std::vector<bool>{top.active(), middle.active(), leaf.active(), elsewhere.active()}; };
  EXPECT_EQ(all(), (std::vector<bool>{true, true, true, true}));
  top.SetActive(false);
  EXPECT_EQ(all(), (std::vector<bool>{false, false, false, true}));
  // Nothing visible changes here, as the top is already off. It shows once the top is back on: the
  // middle's own flag still holds itself and the leaf down.
  middle.SetActive(false);
  top.SetActive(true);
  EXPECT_EQ(all(), (std::vector<bool>{true, false, false, true}));
  // The leaf's own flag was never cleared, so it turns active just by leaving the inactive middle
  // for an active parent.
  leaf.SetParent(&elsewhere);
  EXPECT_EQ(all(), (std::vector<bool>{true, false, true, true}));
  elsewhere.SetActive(false);
  EXPECT_EQ(all(), (std::vector<bool>{true, false, false, false}));
  leaf.SetParent(nullptr);
  EXPECT_TRUE(leaf.active());
  leaf.SetActive(false);
  EXPECT_FALSE(leaf.active());
  // activeSelf is the object's own flag, whereas active also needs the whole chain above it to be
  // on.
  EXPECT_FALSE(leaf.activeSelf());
}

// Destruction has two stages. Destroy reaches the children, runs OnRemove and empties the
// references at once; the storage stays until the frame ends, which is why child and probe can
// still be asked here.
TEST_F(ObjectTest, DestroyIsImmediateForTheGameAndReleasedAtTheEndOfTheFrame) {
  auto& parent = world().Create("ship");
  auto& child = world().Create("gun", &parent);
  auto& probe = child.Add<Probe>();
  eng::Ref<eng::Object> ref(&child);
  eng::Ref<Probe> probeRef(&probe);
  runner.Frame();
  parent.Destroy();
  EXPECT_TRUE(child.gone());
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(probe.removed, 1);
  EXPECT_EQ(world().Find("gun"), nullptr);
  // From here on child and probe may no longer be touched, so only the world is asked.
  runner.Frame();
  EXPECT_EQ(world().liveObjectCount(), 0u);
  EXPECT_TRUE(world().objects().empty());
}

// The controller is created first but has readyOrder 10, so the state, left at the default order,
// gets its creation step before it. Creation steps wait for the first frame, which leaves the
// creator time to set fields after Add.
TEST_F(ObjectTest, CreationStepSeesWhatTheCreatorSetAndRespectsTheStatedOrder) {
  std::vector<std::string> order;
  auto& late = world().Create("controller").Add<Probe>();
  late.readyOrder = 10;
  late.label = "controller";
  late.order = &order;
  auto& early = world().Create("state").Add<Probe>();
  early.label = "state";
  early.order = &order;
  early.value = 42;  // set after creation, before the first frame
  auto& hidden = world().Create("hidden");
  hidden.SetActive(false);
  auto& h = hidden.Add<Probe>();
  runner.Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"state", "controller"}));
  EXPECT_EQ(early.seenValue, 42);
  EXPECT_EQ(h.ready, 1);   // creation steps run for inactive objects too
  EXPECT_EQ(h.frames, 0);  // but frames do not
  EXPECT_EQ(early.frames, 1);
}

// A reference held inside a template has to be redirected when it is copied. Otherwise both copies
// would share the template's hull instead of owning one each.
TEST_F(ObjectTest, TemplateCopyIsNamedCloneAndPointsIntoItself) {
  struct Holder : eng::Component {
    eng::Ref<eng::Object> part;
  };
  // The hull is created through root.world(), so that it lands in the same world as the root it
  // hangs from.
  auto t = eng::MakeTemplate("Barco", [](eng::Object& root) {
    auto& hull = root.world().Create("hull", &root);
    root.Add<Holder>().part = eng::Ref<eng::Object>(&hull);
  });
  // glm's quaternion constructor takes w first, so 1, 0, 0, 0 means no turn.
  auto& a = world().Copy(*t, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  auto& b = world().Copy(*t, {4, 5, 6}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(a.name(), "Barco(Clone)");
  EXPECT_EQ(a.Get<Holder>()->part.get(), a.FindChild("hull"));
  EXPECT_EQ(b.Get<Holder>()->part.get(), b.FindChild("hull"));
  EXPECT_NE(a.FindChild("hull"), b.FindChild("hull"));
  // The hull has no offset of its own, so its world position is the one given to the copy.
  EXPECT_EQ(a.FindChild("hull")->position(), glm::vec3(1, 2, 3));
}

// Euler angles in the game's convention.
struct EulerCase {
  const char* name;
  glm::vec3 set;
};
// googletest uses this to print the angles when a case fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const EulerCase& c) {
  return os << "(" << c.set.x << ", " << c.set.y << ", " << c.set.z << ")";
}
// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class EulerReadBack : public EngineFixture, public ::testing::WithParamInterface<EulerCase> {};

// Compared exactly, so the angles set must be remembered and not worked out from the rotation,
// which cannot tell 318 from -42. With no parent, the world angles have to be the same numbers.
TEST_P(EulerReadBack, ReturnsExactlyWhatWasSet) {
  auto& o = world().Create("selector");
  o.SetLocalEuler(GetParam().set);
  EXPECT_EQ(o.localEuler(), GetParam().set);
  EXPECT_EQ(o.euler(), GetParam().set);
}
INSTANTIATE_TEST_SUITE_P(Angles, EulerReadBack,
                         ::testing::Values(EulerCase{"SelectorOnPlay", {0, 0, 318}},
                                           EulerCase{"SelectorOnContinue", {0, 0, 42}},
                                           EulerCase{"TitleSwitchOn", {0, 0, 128}},
                                           EulerCase{"DrumShowingSeven", {36 * 7, 0, 0}},
                                           EulerCase{"NegativeAndFractional", {-15, 30.5f, 0}}),
                         [](const ::testing::TestParamInfo<EulerCase>& info) { return info.param.name; });

TEST_F(ObjectTest, AxesFollowTheGameConvention) {
  auto& o = world().Create("gun");
  o.SetLocalEuler({30, 0, 0});
  // Forward is +z at rest, and a tilt of 30 degrees gives y = -sin 30 = -0.5; the bound leaves
  // room for rounding.
  EXPECT_LT(o.forward().y, -0.49f);  // positive x tips forward downward
  o.SetLocalEuler({0, 90, 0});
  EXPECT_NEAR(o.forward().x, 1.0f, 1e-5f);  // positive y turns right
  o.SetLocalEuler({10, 20, 30});
  // Works the angles out from the quaternion itself, past any remembered ones, hence the
  // tolerance.
  const glm::vec3 derived = eng::QuatToEuler(o.localRotation());
  EXPECT_NEAR(derived.x, 10, 1e-3f);
  EXPECT_NEAR(derived.y, 20, 1e-3f);
  EXPECT_NEAR(derived.z, 30, 1e-3f);
  o.Rotate({0, 0, 0});
  o.SetLocalEuler({0, 0, 0});
  // The target lies as far below as ahead, 10 each, which makes a downward tilt of 45 degrees,
  // positive in x.
  o.TurnToFace({0, -10, 10});
  EXPECT_NEAR(o.localEuler().x, 45.0f, 1e-3f);
}

// The same angles set again leave the rotation as it is; after a turn they put it back exactly.
TEST_F(ObjectTest, AnglesSetAgainAfterATurnPutTheRotationBack) {
  auto& o = world().Create("selector");
  auto& child = world().Create("lamp", &o);
  child.SetLocalPosition({0, 0, 1});
  o.SetLocalEuler({0, 0, 318});
  const glm::quat set = o.localRotation();
  const glm::vec3 at = child.position();
  // Repeated angles must not disturb the rotation, not even in its last bit.
  o.SetLocalEuler({0, 0, 318});
  EXPECT_EQ(o.localRotation(), set);
  // The turn has to make the remembered angles invalid. If 318 still counted as current, setting
  // it again below could pass for no change and leave the extra 5 degrees in.
  o.Rotate({0, 0, 5});
  EXPECT_NE(o.localRotation(), set);
  o.SetLocalEuler({0, 0, 318});
  EXPECT_EQ(o.localRotation(), set);
  EXPECT_EQ(o.localEuler(), glm::vec3(0, 0, 318));
  EXPECT_EQ(child.position(), at);
}

TEST_F(ObjectTest, ChildrenMoveWithTheirParent) {
  auto& body = world().Create("aim");
  auto& gun = world().Create("gun", &body);
  gun.SetLocalPosition({0, 0, 2});
  body.SetLocalEuler({0, 90, 0});
  body.SetLocalPosition({1, 0, 0});
  // The gun sits 2 ahead of the aim. The quarter turn swings that onto +x, and the aim's own
  // offset of 1 makes it 3.
  const glm::vec3 p = gun.position();
  EXPECT_NEAR(p.x, 3, 1e-5f);
  EXPECT_NEAR(p.z, 0, 1e-5f);
  gun.Translate({0, 0, 1});  // along its own forward, now +x
  EXPECT_NEAR(gun.position().x, 4, 1e-5f);
  // Without a second argument SetParent keeps the world pose and adapts the local values, so x
  // stays at 4.
  gun.SetParent(nullptr);
  EXPECT_NEAR(gun.position().x, 4, 1e-5f);
}

// The turn from angles is the same, bit for bit, as one composed from glm's axis turns, zeros of
// either sign included (logs of whole games depend on it).
TEST(EulerToQuatTest, MatchesAxisTurnsBitForBit) {
  const float angles[] = {0.0f, -0.0f, 90.0f, -90.0f, 1e-30f, -1e-30f, 359.99f, 12345.6f, 0.5f};
  const float pi = 3.14159265358979323846f;
  for (float x : angles) {
    for (float y : angles) {
      for (float z : angles) {
        // Read from the right: z turns first, then x, then y. The arithmetic matters as well:
        // multiplying by a ready-made pi / 180 could round differently and change the last bit.
        const glm::quat want = glm::angleAxis(y * pi / 180.0f, glm::vec3(0, 1, 0)) *
                               glm::angleAxis(x * pi / 180.0f, glm::vec3(1, 0, 0)) *
                               glm::angleAxis(z * pi / 180.0f, glm::vec3(0, 0, 1));
        const glm::quat got = eng::EulerToQuat({x, y, z});
        // Bytes are compared because == would treat 0.0 and -0.0 as equal.
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << x << " " << y << " " << z;
      }
    }
  }
}

// World rotation and scale are kept too, also when no matrix was ever asked for: a change up the
// chain must still show in the child's next reading.
TEST_F(ObjectTest, KeptRotationAndScaleFollowAParentWhoseMatrixWasNeverRead) {
  auto& ship = world().Create("ship");
  auto& turret = world().Create("turret", &ship);
  turret.SetLocalEuler({0, 10, 0});
  // This reading makes the turret keep its world rotation, and the next line its scale; the ship's
  // changes must then undo both. No worldMatrix call belongs in this test.
  EXPECT_NEAR(turret.euler().y, 10, 1e-4f);
  EXPECT_NEAR(turret.lossyScale().x, 1, 1e-6f);
  ship.SetLocalEuler({0, 30, 0});
  ship.SetLocalScale({2, 2, 2});
  EXPECT_NEAR(turret.euler().y, 40, 1e-3f);
  EXPECT_NEAR(turret.lossyScale().x, 2, 1e-6f);
  // Sets the ship's turn outright and does not add to the 30: 50 plus the turret's own 10 gives
  // 60.
  ship.SetRotation(eng::EulerToQuat({0, 50, 0}));
  EXPECT_NEAR(turret.euler().y, 60, 1e-3f);
}

// The world matrix is kept between calls; every way of moving an object, or any object above it,
// or of changing its parent must show in the next call.
struct MatrixChange {
  // One way of changing the tree that the test below builds. The function gets all four objects
  // and uses those it needs.
  const char* name;
  std::function<void(eng::Object& root, eng::Object& mid, eng::Object& leaf, eng::Object& other)> change;
};
// Found by googletest through the argument's type; it prints the case's name in place of the bytes
// of a std::function.
void PrintTo(const MatrixChange& c, std::ostream* os) {
  *os << c.name;
}
class WorldMatrixAfterChange : public EngineFixture, public ::testing::WithParamInterface<MatrixChange> {};

// Built from the local values alone, the way the world matrix is defined.
glm::mat4 FromScratch(const eng::Object& o) {
  // Scale applies first, then rotation, then translation, so an object's own scale does not
  // stretch its offset from the parent.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), o.localPosition()) * glm::mat4_cast(o.localRotation()) *
                glm::scale(glm::mat4(1.0f), o.localScale());
  // Parents multiply from the left, up to the object that has none. worldMatrix is never called on
  // the way, so a stale kept matrix cannot leak into the expected value.
  return o.parent() ? FromScratch(*o.parent()) * m : m;
}

// Ship, turret and barrel form a chain, with the dock apart as a possible new parent. Their
// offsets and turns differ, so that a missed update moves the result visibly.
TEST_P(WorldMatrixAfterChange, MatchesOneBuiltFromScratch) {
  auto& root = world().Create("ship");
  auto& mid = world().Create("turret", &root);
  auto& leaf = world().Create("barrel", &mid);
  auto& other = world().Create("dock");
  root.SetLocalPosition({5, 1, -2});
  root.SetLocalEuler({0, 30, 0});
  mid.SetLocalPosition({0, 2, 1});
  mid.SetLocalScale({2, 2, 2});
  leaf.SetLocalPosition({0, 0, 3});
  leaf.SetLocalEuler({10, 0, 0});
  other.SetLocalPosition({-4, 0, 7});
  other.SetLocalEuler({0, -60, 0});
  // Read every matrix first, so each is kept and only a change can bring it up to date.
  for (const eng::Object* o : {&root, &mid, &leaf, &other}) (void)o->worldMatrix();

  GetParam().change(root, mid, leaf, other);

  // All four are checked, not just the one changed: a change must reach everything below it and
  // leave the rest right.
  for (const eng::Object* o : {&root, &mid, &leaf, &other}) {
    const glm::mat4 got = o->worldMatrix(), want = FromScratch(*o);
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < 4; ++r)
        EXPECT_NEAR(got[c][r], want[c][r], 1e-4f) << o->name() << " [" << c << "][" << r << "]";
    }
  }
}

// The cases cover local and world setters, relative moves and new parents. SetParent with false
// keeps the local values, so the object jumps in the world; without it the pose stays and the
// local values change, from which the expected matrix is then built.
INSTANTIATE_TEST_SUITE_P(
    Changes, WorldMatrixAfterChange,
    ::testing::Values(
        MatrixChange{"RootLocalPosition", [](auto& root, auto&, auto&, auto&) { root.SetLocalPosition({1, 2, 3}); }},
        MatrixChange{"RootLocalEuler", [](auto& root, auto&, auto&, auto&) { root.SetLocalEuler({0, 0, 45}); }},
        MatrixChange{"MidLocalRotation",
                     [](auto&, auto& mid, auto&, auto&) { mid.SetLocalRotation(eng::EulerToQuat({20, 0, 0})); }},
        MatrixChange{"MidLocalScale", [](auto&, auto& mid, auto&, auto&) { mid.SetLocalScale({1, 3, 1}); }},
        MatrixChange{"LeafWorldPosition", [](auto&, auto&, auto& leaf, auto&) { leaf.SetPosition({0, 0, 0}); }},
        MatrixChange{"MidWorldRotation",
                     [](auto&, auto& mid, auto&, auto&) { mid.SetRotation(eng::EulerToQuat({0, 90, 0})); }},
        MatrixChange{"MidWorldEuler", [](auto&, auto& mid, auto&, auto&) { mid.SetEuler({0, 0, 90}); }},
        MatrixChange{"RootTranslateSelf", [](auto& root, auto&, auto&, auto&) { root.Translate({0, 0, 4}); }},
        MatrixChange{"MidTranslateWorld",
                     [](auto&, auto& mid, auto&, auto&) { mid.Translate({1, 0, 0}, eng::Space::World); }},
        MatrixChange{"RootRotateSelf", [](auto& root, auto&, auto&, auto&) { root.Rotate({0, 15, 0}); }},
        MatrixChange{"MidRotateWorld",
                     [](auto&, auto& mid, auto&, auto&) { mid.Rotate({30, 0, 0}, eng::Space::World); }},
        MatrixChange{"MidTurnToFace", [](auto&, auto& mid, auto&, auto&) { mid.TurnToFace({10, -3, 2}); }},
        MatrixChange{"LeafToOtherKeepingPose", [](auto&, auto&, auto& leaf, auto& other) { leaf.SetParent(&other); }},
        MatrixChange{"LeafToOtherKeepingLocals",
                     [](auto&, auto&, auto& leaf, auto& other) { leaf.SetParent(&other, false); }},
        MatrixChange{"MidToNoParent", [](auto&, auto& mid, auto&, auto&) { mid.SetParent(nullptr, false); }},
        MatrixChange{"RootUnderOther", [](auto& root, auto&, auto&, auto& other) { root.SetParent(&other, false); }},
        MatrixChange{"OtherMovedAfterLeafJoined",
                     [](auto&, auto&, auto& leaf, auto& other) {
                       // The leaf is read after joining, so its matrix is current under the dock.
                       // Only the new parent link can then tell it that the dock has moved.
                       leaf.SetParent(&other, false);
                       (void)leaf.worldMatrix();
                       other.SetLocalPosition({0, 9, 0});
                     }},
        // The leaf is out of date after the first change; the second must still reach it.
        MatrixChange{"MidThenRootUnread",
                     [](auto& root, auto& mid, auto&, auto&) {
                       // Reading the turret afterwards brings it up to date while the barrel below
                       // stays stale, a mix the ship's turn then has to pass through.
                       mid.SetLocalPosition({0, 0, 0});
                       (void)mid.worldMatrix();
                       root.SetLocalEuler({0, 90, 0});
                     }}),
    [](const ::testing::TestParamInfo<MatrixChange>& info) { return std::string(info.param.name); });

}  // namespace
