// What shares the screen with the game, as the engine knows it: a strip that owns the fingers that
// come down on it until they lift, and a cover that takes every touch while it covers the game,
// both before any control or component sees a touch.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/ScreenGuest.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

// A guest with a strip across the top 100 rows and a cover switched by hand; it counts what the
// engine tells it.
class Guest final : public eng::ScreenGuest {
 public:
  void Deliver(eng::Micros now) override {
    delivered.push_back(now);
    if (coverAt >= 0 && now >= coverAt) covers = true;
  }
  eng::ScreenRect strip(glm::vec2 screen) const override {
    if (!stripShown) return {};
    return {{0.0f, screen.y - 100.0f}, {screen.x, 100.0f}};
  }
  void StripTapped() override { ++stripTaps; }
  bool covering() const override { return covers; }
  void CoverTouched() override {
    ++coverTouches;
    if (touchUncovers) covers = false;
  }

  bool stripShown = true;
  bool covers = false;
  bool touchUncovers = false;
  eng::Micros coverAt = -1;  // covers from the first frame that starts at this time or later
  int stripTaps = 0;
  int coverTouches = 0;
  std::vector<eng::Micros> delivered;
};

// Counts the touches the game's components see each frame.
class TouchWatcher final : public eng::Component {
 public:
  void OnFrame() override {
    for (const eng::Touch& t : engine().input().touches())
      if (t.phase == eng::TouchPhase::Began) ++began;
  }
  int began = 0;
};

eng::EngineConfig WithGuest(std::unique_ptr<Guest> guest) {
  eng::EngineConfig c;
  c.guest = std::move(guest);
  return c;
}

// A button over the whole screen, under the strip too, and a component that watches the touches.
class ScreenGuestTest : public ::testing::Test {
 protected:
  ScreenGuestTest() : engine(WithGuest(std::make_unique<Guest>())), runner(engine, 0.02) {
    guest = static_cast<Guest*>(&engine.guest());
    engine.scenes().Add("screen", [this](eng::World& w) {
      auto& canvas = w.Create("Canvas");
      canvas.Add<eng::Canvas>();
      canvas.Add<eng::RectBox>(eng::kReferenceSize);
      auto& all = w.Create("All", &canvas);
      all.Add<eng::RectBox>(eng::kReferenceSize);
      all.Add<eng::UiImage>();
      auto& b = all.Add<eng::UiButton>();
      b.pressed.push_back([this] { ++pressed; });
      b.released.push_back([this] { ++released; });
      b.clicked.push_back([this] { ++clicked; });
      watcher = &w.Create("Watcher").Add<TouchWatcher>();
    });
    engine.LoadScene("screen");
    runner.Frame();
  }

  // A finger put down at `from`, moved to `to` and lifted, a frame each.
  void Drag(glm::vec2 from, glm::vec2 to) {
    runner.TouchDown(1, from);
    runner.Frame();
    runner.TouchMove(1, to);
    runner.Frame();
    runner.TouchUp(1);
    runner.Frame();
  }

  static constexpr glm::vec2 kOnStrip{960, 1030};
  static constexpr glm::vec2 kBelow{960, 500};

  eng::Engine engine;
  headless::HeadlessRunner runner;
  Guest* guest = nullptr;
  TouchWatcher* watcher = nullptr;
  int pressed = 0, released = 0, clicked = 0;
};

TEST_F(ScreenGuestTest, AFingerDownOnTheStripIsTheGuestsUntilItLifts) {
  Drag(kOnStrip, kBelow);  // lifted off the strip: the guest's all the same, and no tap
  EXPECT_EQ(pressed + released + clicked, 0) << "the button under the finger never had it";
  EXPECT_EQ(watcher->began, 0);
  EXPECT_EQ(guest->stripTaps, 0);
  Drag(kOnStrip, kOnStrip + glm::vec2(300, 20));
  EXPECT_EQ(guest->stripTaps, 1) << "down and up on the strip is a tap on it";
  EXPECT_EQ(pressed + released + clicked, 0);
  EXPECT_EQ(watcher->began, 0);
}

TEST_F(ScreenGuestTest, AFingerDownOnTheGameStaysTheGamesOverTheStrip) {
  Drag(kBelow, kOnStrip);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(released, 1) << "the control gets its release";
  EXPECT_EQ(guest->stripTaps, 0);
}

TEST_F(ScreenGuestTest, AStripThatGoesLetsItsFingerGoAndGivesTheScreenBack) {
  runner.TouchDown(1, kOnStrip);
  runner.Frame();
  guest->stripShown = false;
  runner.TouchMove(1, kBelow);
  runner.Frame();
  runner.TouchUp(1);
  runner.Frame();
  EXPECT_EQ(pressed + released + clicked, 0) << "a finger of the strip's stays its own after the strip goes";
  EXPECT_EQ(guest->stripTaps, 0) << "lifted where there is no strip";
  runner.Tap(kOnStrip);
  EXPECT_EQ(clicked, 1) << "with no strip the top of the screen is the game's";
}

TEST_F(ScreenGuestTest, ACoverTakesEveryTouchAndTheControlsLetGo) {
  runner.TouchDown(1, kBelow);
  runner.Frame();
  ASSERT_EQ(pressed, 1);
  guest->covers = true;
  runner.Frame();
  EXPECT_EQ(released, 1) << "the held button is released when the cover comes";
  EXPECT_EQ(clicked, 0) << "a cancelled touch clicks nothing";
  runner.TouchUp(1);
  runner.Frame();
  runner.Tap(kBelow);
  runner.Tap(kOnStrip);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(watcher->began, 1) << "no component saw a touch under the cover";
  EXPECT_EQ(guest->coverTouches, 2) << "each finger that came down under the cover";
  EXPECT_EQ(guest->stripTaps, 0) << "the strip lies under the cover";
}

TEST_F(ScreenGuestTest, TwoFingersAtOnceTouchTheCoverOnce) {
  guest->covers = true;
  guest->touchUncovers = true;
  runner.TouchDown(1, kBelow);
  runner.TouchDown(2, kBelow + glm::vec2(200, 0));
  runner.Frame();
  EXPECT_EQ(guest->coverTouches, 1);
  EXPECT_FALSE(guest->covers);
  runner.TouchUp(1);
  runner.TouchUp(2);
  runner.Frame();
  EXPECT_EQ(pressed + clicked, 0) << "the fingers that closed the cover were its own";
}

TEST_F(ScreenGuestTest, TheGuestsNewsComeFirstInEachFrame) {
  // The cover comes with the news of the frame that starts at 0.1 s: that frame's touch is its own.
  guest->coverAt = engine.clock().now + eng::ToMicros(0.04);
  runner.Frame();
  runner.TouchDown(1, kBelow);
  runner.Frame();
  EXPECT_EQ(pressed, 0) << "the touch came in the frame the cover did";
  EXPECT_EQ(guest->coverTouches, 1);
  ASSERT_GE(guest->delivered.size(), 3u);
  EXPECT_EQ(guest->delivered.back(), engine.clock().now) << "at the frame's own time";
}

TEST(ScreenGuestDefaultTest, WithoutAGuestTheWholeScreenIsTheGames) {
  eng::Engine engine;
  headless::HeadlessRunner runner(engine, 0.02);
  int clicked = 0;
  engine.scenes().Add("screen", [&clicked](eng::World& w) {
    auto& canvas = w.Create("Canvas");
    canvas.Add<eng::Canvas>();
    canvas.Add<eng::RectBox>(eng::kReferenceSize);
    auto& all = w.Create("All", &canvas);
    all.Add<eng::RectBox>(eng::kReferenceSize);
    all.Add<eng::UiImage>();
    all.Add<eng::UiButton>().clicked.push_back([&clicked] { ++clicked; });
  });
  engine.LoadScene("screen");
  EXPECT_FALSE(engine.guest().covering());
  EXPECT_EQ(engine.guest().strip(eng::kReferenceSize).size, glm::vec2(0.0f));
  runner.Tap({960, 1075});
  EXPECT_EQ(clicked, 1);
}

}  // namespace
