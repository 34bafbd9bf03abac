// The test SDK handed to the engine as its guest: touches on its banner and under the pages it
// opens are the SDK's, before the UI and the game see them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "adsdk/SimulatedAds.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

// Counts the touches the game's components are given each frame.
class TouchWatcher final : public eng::Component {
 public:
  void OnFrame() override {
    for (const eng::Touch& t : engine().input().touches())
      if (t.phase == eng::TouchPhase::Began) ++began;
  }
  int began = 0;
};

eng::EngineConfig WithAds(std::unique_ptr<adsdk::AdsSdk> sdk) {
  eng::EngineConfig c;
  c.guest = std::move(sdk);
  return c;
}

// A full-width button across the top of the screen, where the banner comes, and the banner.
class BannerTouchTest : public ::testing::Test {
 protected:
  explicit BannerTouchTest(std::unique_ptr<adsdk::AdsSdk> sdk = adsdk::MakeTestAds(0.5))
      : engine(WithAds(std::move(sdk))), runner(engine, 0.02) {
    engine.scenes().Add("top", [this](eng::World& w) {
      auto& canvas = w.Create("Canvas");
      canvas.Add<eng::Canvas>();
      canvas.Add<eng::RectBox>(eng::kReferenceSize);
      auto& strip = w.Create("Strip", &canvas);
      strip.Add<eng::RectBox>(glm::vec2(1920, 400)).anchor = {0.5f, 1.0f};
      strip.Get<eng::RectBox>()->pivot = {0.5f, 1.0f};
      strip.Get<eng::RectBox>()->SetAnchoredPosition({0, 0});
      strip.Add<eng::UiImage>();
      auto& b = strip.Add<eng::UiButton>();
      b.pressed.push_back([this] { ++pressed; });
      b.released.push_back([this] { ++released; });
      b.clicked.push_back([this] { ++clicked; });
      watcher = &w.Create("Watcher").Add<TouchWatcher>();
    });
    engine.LoadScene("top");
    banner = adsdk::Of(engine)->CreateBanner("unit", adsdk::BannerSize::FullWidthAdaptive, adsdk::BannerPosition::Top);
    banner->events.opening = [this] { ++opened; };
    banner->events.closed = [this] { ++closed; };
    banner->Load(adsdk::AdRequest{});
    runner.Advance(0.6);
  }

  // A finger put down at `from`, moved to `to` and lifted.
  void Drag(glm::vec2 from, glm::vec2 to) {
    runner.TouchDown(1, from);
    runner.Frame();
    runner.TouchMove(1, to);
    runner.Frame();
    runner.TouchUp(1);
    runner.Frame();
    runner.Frame();
  }

  glm::vec2 OnBanner() const { return {960, 1080 - 50}; }      // inside the 162-pixel strip
  glm::vec2 UnderBanner() const { return {960, 1080 - 300}; }  // the button, below the strip

  eng::Engine engine;
  headless::HeadlessRunner runner;
  std::unique_ptr<adsdk::Advert> banner;
  TouchWatcher* watcher = nullptr;
  int pressed = 0, released = 0, clicked = 0, opened = 0, closed = 0;
};

TEST_F(BannerTouchTest, ATapOnTheBannerOpensItAndReachesNothingElse) {
  ASSERT_NE(adsdk::Of(engine)->banner(), nullptr);
  runner.Tap(OnBanner());
  runner.Frame();  // the opening event comes at the next pump
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(adsdk::Of(engine)->covering());
  EXPECT_EQ(pressed + released + clicked, 0);
  EXPECT_EQ(watcher->began, 0) << "no component saw the touch";
  runner.Tap(UnderBanner());  // closes the banner's page, and only that
  runner.Frame();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(adsdk::Of(engine)->covering());
  EXPECT_EQ(pressed, 0);
  runner.Tap(UnderBanner());
  EXPECT_EQ(clicked, 1) << "below the banner the game has the screen";
  EXPECT_EQ(watcher->began, 1);
}

TEST_F(BannerTouchTest, AFingerThatCameDownOnTheBannerIsNeverTheGames) {
  Drag(OnBanner(), UnderBanner());
  EXPECT_EQ(pressed + released + clicked, 0) << "the control under the finger never had it";
  EXPECT_EQ(watcher->began, 0);
  EXPECT_EQ(opened, 0) << "lifted off the banner: no tap";
  EXPECT_FALSE(adsdk::Of(engine)->covering());
}

TEST_F(BannerTouchTest, AFingerDownOnTheGameStaysTheGamesOverTheBanner) {
  Drag(UnderBanner(), OnBanner());
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(released, 1) << "the control gets its release";
  EXPECT_EQ(opened, 0);
}

TEST_F(BannerTouchTest, AHiddenBannerTakesNoTouch) {
  banner->Hide();
  runner.Tap(OnBanner());
  runner.Frame();
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(opened, 0);
}

class NoFillBannerTouchTest : public BannerTouchTest {
 protected:
  NoFillBannerTouchTest() : BannerTouchTest(adsdk::MakeNeverFillAds()) {}
};

TEST_F(NoFillBannerTouchTest, WithNoBannerTheTopOfTheScreenIsTheGames) {
  EXPECT_EQ(adsdk::Of(engine)->banner(), nullptr);
  runner.Tap(OnBanner());
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(watcher->began, 1);
}

}  // namespace
