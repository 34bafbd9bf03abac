/*
 * Drives eng::Fingers by hand and checks what the engine and a button make of a finger that is
 * cancelled instead of lifted. Each test reports finger events, then runs frames through Frame(),
 * which returns the touches that frame was given. The button's callbacks append to one shared
 * list, so a test can check both which of them ran and in what order.
 */
#include "engine/Fingers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/Ui.h"

namespace {

using Phases = std::vector<std::pair<int, eng::TouchPhase>>;

// A button in the middle of the screen, and fingers fed to the engine frame by frame as a driver
// feeds them.
class FingersTest : public EngineFixture {
 protected:
  void SetUp() override {
    auto& canvas = world().Create("canvas");
    canvas.Add<eng::Canvas>();
    canvas.Add<eng::RectBox>(eng::kReferenceSize);
    auto& b = world().Create("fire", &canvas);
    b.Add<eng::RectBox>(glm::vec2(200, 100));
    b.Add<eng::UiImage>();
    button = &b.Add<eng::UiButton>();
    button->pressed.push_back([this] { events.push_back("pressed"); });
    button->released.push_back([this] { events.push_back("released"); });
    button->clicked.push_back([this] { events.push_back("clicked"); });
  }
  // The touches are copied after Feed and before the step, so the result is what the game was
  // given in this frame.
  Phases Frame() {
    fingers.Feed(engine.input());
    Phases seen;
    for (const eng::Touch& t : engine.input().touches()) seen.push_back({t.id, t.phase});
    engine.Step(0.02);
    fingers.AfterFrame();
    return seen;
  }

  const glm::vec2 centre = eng::kReferenceSize * 0.5f;
  eng::Fingers fingers;
  eng::UiButton* button = nullptr;
  std::vector<std::string> events;
};

TEST_F(FingersTest, ACancelledFingerEndsCancelledAndItsButtonLetsGoWithoutAClick) {
  fingers.Down(7, centre);
  EXPECT_EQ(Frame(), (Phases{{7, eng::TouchPhase::Began}}));
  EXPECT_EQ(Frame(), (Phases{{7, eng::TouchPhase::Stationary}}));
  EXPECT_TRUE(button->held());
  fingers.Cancel(7);
  EXPECT_EQ(Frame(), (Phases{{7, eng::TouchPhase::Cancelled}}));
  EXPECT_TRUE(Frame().empty());
  EXPECT_FALSE(button->held());
  EXPECT_EQ(events, (std::vector<std::string>{"pressed", "released"}));
}

TEST_F(FingersTest, OneFingerCancelledLeavesTheOtherHolding) {
  fingers.Down(1, centre);
  fingers.Down(2, centre + glm::vec2(500, 0));
  Frame();
  fingers.Cancel(2);
  fingers.Move(1, centre + glm::vec2(3, 0));
  // Finger 1 is listed first although Cancel(2) was called before Move(1).
  EXPECT_EQ(Frame(), (Phases{{1, eng::TouchPhase::Moved}, {2, eng::TouchPhase::Cancelled}}));
  EXPECT_EQ(Frame(), (Phases{{1, eng::TouchPhase::Stationary}}));
  EXPECT_TRUE(button->held());
}

// A touch shows one phase a frame, so the cancel waits for the next one; without Began the button
// would never see its press.
TEST_F(FingersTest, AFingerCancelledInTheFrameItWentDownIsStillSeenBeginning) {
  fingers.Down(3, centre);
  fingers.Cancel(3);
  EXPECT_EQ(Frame(), (Phases{{3, eng::TouchPhase::Began}}));
  EXPECT_EQ(Frame(), (Phases{{3, eng::TouchPhase::Cancelled}}));
  EXPECT_EQ(events, (std::vector<std::string>{"pressed", "released"}));
}

}  // namespace
