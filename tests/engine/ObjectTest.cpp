#include <gtest/gtest.h>

#include <ostream>

#include "EngineFixture.h"
#include "engine/Template.h"

namespace {

using ObjectTest = EngineFixture;

struct Probe : eng::Component {
  int ready = 0, frames = 0, removed = 0;
  int seenValue = -1;
  int value = 0;
  std::vector<std::string>* order = nullptr;
  std::string label;
  void OnReady() override {
    ++ready;
    seenValue = value;
    if (order) order->push_back(label);
  }
  void OnFrame() override { ++frames; }
  void OnRemove() override { ++removed; }
};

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
  runner.Frame();
  EXPECT_EQ(world().liveObjectCount(), 0u);
  EXPECT_TRUE(world().objects().empty());
}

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

TEST_F(ObjectTest, TemplateCopyIsNamedCloneAndPointsIntoItself) {
  struct Holder : eng::Component {
    eng::Ref<eng::Object> part;
  };
  auto t = eng::MakeTemplate("Varco", [](eng::Object& root) {
    auto& hull = root.world().Create("hull", &root);
    root.Add<Holder>().part = eng::Ref<eng::Object>(&hull);
  });
  auto& a = world().Copy(*t, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  auto& b = world().Copy(*t, {4, 5, 6}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(a.name(), "Varco(Clone)");
  EXPECT_EQ(a.Get<Holder>()->part.get(), a.FindChild("hull"));
  EXPECT_EQ(b.Get<Holder>()->part.get(), b.FindChild("hull"));
  EXPECT_NE(a.FindChild("hull"), b.FindChild("hull"));
  EXPECT_EQ(a.FindChild("hull")->position(), glm::vec3(1, 2, 3));
}

// Euler angles in the game's convention.
struct EulerCase {
  const char* name;
  glm::vec3 set;
};
std::ostream& operator<<(std::ostream& os, const EulerCase& c) {
  return os << "(" << c.set.x << ", " << c.set.y << ", " << c.set.z << ")";
}
class EulerReadBack : public EngineFixture, public ::testing::WithParamInterface<EulerCase> {};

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
  EXPECT_LT(o.forward().y, -0.49f);  // positive x tips forward downward
  o.SetLocalEuler({0, 90, 0});
  EXPECT_NEAR(o.forward().x, 1.0f, 1e-5f);  // positive y turns right
  o.SetLocalEuler({10, 20, 30});
  const glm::vec3 derived = eng::QuatToEuler(o.localRotation());
  EXPECT_NEAR(derived.x, 10, 1e-3f);
  EXPECT_NEAR(derived.y, 20, 1e-3f);
  EXPECT_NEAR(derived.z, 30, 1e-3f);
  o.Rotate({0, 0, 0});
  o.SetLocalEuler({0, 0, 0});
  o.TurnToFace({0, -10, 10});
  EXPECT_NEAR(o.localEuler().x, 45.0f, 1e-3f);
}

TEST_F(ObjectTest, ChildrenMoveWithTheirParent) {
  auto& body = world().Create("aim");
  auto& gun = world().Create("gun", &body);
  gun.SetLocalPosition({0, 0, 2});
  body.SetLocalEuler({0, 90, 0});
  body.SetLocalPosition({1, 0, 0});
  const glm::vec3 p = gun.position();
  EXPECT_NEAR(p.x, 3, 1e-5f);
  EXPECT_NEAR(p.z, 0, 1e-5f);
  gun.Translate({0, 0, 1});  // along its own forward, now +x
  EXPECT_NEAR(gun.position().x, 4, 1e-5f);
  gun.SetParent(nullptr);
  EXPECT_NEAR(gun.position().x, 4, 1e-5f);
}

}  // namespace
