/*
 * Checks the two local advertising SDKs, one that never fills a request and one that loads after a
 * set delay, and the placing of banners on the screen. An advertisement is created by its SDK,
 * given callbacks, and loaded; its events are held back until Pump is called with the current time
 * in microseconds. The tests therefore move time forward by pumping with rising values and compare
 * counters before and after. Show and Hide change what the SDK reports at once, but the matching
 * events still wait for a pump.
 */
#include <gtest/gtest.h>

#include "engine/Ads.h"

#include <memory>
#include <ostream>
#include <string>

namespace {

// Counts the events of one advertisement and keeps the last failure message. Wire stores
// references to it in the callbacks, so it must still exist at any pump that can deliver an event.
struct Seen {
  int loaded = 0, failed = 0, opened = 0, closed = 0;
  std::string message;
};

void Wire(eng::Advert& ad, Seen& s) {
  ad.events.loaded = [&s] { ++s.loaded; };
  ad.events.failedToLoad = [&s](const std::string& m) {
    ++s.failed;
    s.message = m;
  };
  ad.events.opening = [&s] { ++s.opened; };
  ad.events.closed = [&s] { ++s.closed; };
}

TEST(AdsTest, NeverFillingSdkFailsEveryLoadOnTheNextPump) {
  auto sdk = eng::MakeNeverFillAds();
  auto ad = sdk->CreateInterstitial("unit");
  Seen s;
  Wire(*ad, s);
  ad->Load(eng::AdRequestBuilder().AddKeyword("game").Build());
  EXPECT_EQ(s.failed, 0);  // events come on the main thread at the pump
  sdk->Pump(0);
  EXPECT_EQ(s.failed, 1);
  EXPECT_EQ(s.message, "No fill");
  EXPECT_FALSE(ad->IsLoaded());
  // Showing an advertisement that failed to load has no effect; the screen stays uncovered.
  ad->Show();
  EXPECT_FALSE(sdk->covering());
}

TEST(AdsTest, TestSdkLoadsAfterADelayAndCoversUntilClosed) {
  auto sdk = eng::MakeTestAds(1.0);
  auto ad = sdk->CreateInterstitial("unit");
  Seen s;
  Wire(*ad, s);
  ad->Load(eng::AdRequest{});
  // Half a second is short of the 1.0 second delay, so nothing has loaded yet; the pump at exactly
  // 1.0 is enough.
  sdk->Pump(eng::ToMicros(0.5));
  EXPECT_FALSE(ad->IsLoaded());
  sdk->Pump(eng::ToMicros(1.0));
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(s.loaded, 1);
  ad->Show();
  sdk->Pump(eng::ToMicros(1.1));
  EXPECT_TRUE(sdk->covering());
  EXPECT_EQ(s.opened, 1);
  EXPECT_FALSE(ad->IsLoaded());  // shown once
  sdk->CloseCovering();
  sdk->Pump(eng::ToMicros(1.2));
  EXPECT_FALSE(sdk->covering());
  EXPECT_EQ(s.closed, 1);
}

TEST(AdsTest, DestroyedAdvertGetsNoLateEvents) {
  auto sdk = eng::MakeTestAds(1.0);
  // Declared outside the block because it is read after the advertisement is gone.
  Seen s;
  {
    auto ad = sdk->CreateInterstitial("unit");
    Wire(*ad, s);
    ad->Load(eng::AdRequest{});
    ad->Destroy();
  }
  // Pumps well past the moment the load would have finished, so a late event would be counted
  // here.
  sdk->Pump(eng::ToMicros(2.0));
  EXPECT_EQ(s.loaded, 0);
}

// ---- banners ----

struct AreaCase {
  // Also used as the ending of the test's name, so it must be unique and hold only letters, digits
  // or underscores.
  const char* name;
  eng::BannerSize size;
  eng::BannerPosition position;
  glm::vec2 screen;
  // Pixels with the origin at the bottom left: a top banner has its upper edge at the screen
  // height, as in 918 + 162 = 1080.
  eng::ScreenRect expected;
};

// GoogleTest finds this overload through the argument's type and prints the case name instead of
// raw bytes.
void PrintTo(const AreaCase& c, std::ostream* os) {
  *os << c.name;
}

class BannerAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(BannerAreaTest, SitsWhereAPhoneWouldPutIt) {
  const AreaCase& c = GetParam();
  const eng::ScreenRect r = eng::BannerArea(c.size, c.position, c.screen);
  EXPECT_NEAR(r.origin.x, c.expected.origin.x, 0.01f);
  EXPECT_NEAR(r.origin.y, c.expected.origin.y, 0.01f);
  EXPECT_NEAR(r.size.x, c.expected.size.x, 0.01f);
  EXPECT_NEAR(r.size.y, c.expected.size.y, 0.01f);
}

using Size = eng::BannerSize;
using Pos = eng::BannerPosition;
// The shorter side counts as 360 dp, so 1080 pixels give 3 per dp: 54 dp become 162 pixels,
// starting at 1080 - 162 = 918. The standard banner of 320 x 50 dp becomes 960 x 150, centred at
// (1920 - 960) / 2 = 480. A screen without size gives an empty area.
INSTANTIATE_TEST_SUITE_P(
    Screens, BannerAreaTest,
    ::testing::Values(
        // 640 x 360 dp: as tall as 15% of the height allows, 54 dp.
        AreaCase{"Landscape1080pTop", Size::FullWidthAdaptive, Pos::Top, {1920, 1080}, {{0, 918}, {1920, 162}}},
        AreaCase{"Landscape720pTop", Size::FullWidthAdaptive, Pos::Top, {1280, 720}, {{0, 612}, {1280, 108}}},
        AreaCase{"FourByThreeTop", Size::FullWidthAdaptive, Pos::Top, {960, 720}, {{0, 612}, {960, 108}}},
        // 360 x 640 dp: 360 x 50/320 rounds to 56 dp, under the 90 dp bound.
        AreaCase{"PortraitTop", Size::FullWidthAdaptive, Pos::Top, {1080, 1920}, {{0, 1752}, {1080, 168}}},
        AreaCase{"StandardBottomCentred", Size::Standard, Pos::Bottom, {1920, 1080}, {{480, 0}, {960, 150}}},
        AreaCase{"NoScreen", Size::FullWidthAdaptive, Pos::Top, {0, 0}, {{0, 0}, {0, 0}}}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

// The test SDK with one full-width banner at the top, its events counted, loading from time 0.
class TestBanner : public ::testing::Test {
 protected:
  TestBanner() {
    Wire(*ad, seen);
    ad->Load(eng::AdRequest{});
  }
  // Declared before the advertisement, which is created from it and so is destroyed first.
  std::unique_ptr<eng::AdsSdk> sdk = eng::MakeTestAds(1.0);
  std::unique_ptr<eng::Advert> ad =
      sdk->CreateBanner("unit", eng::BannerSize::FullWidthAdaptive, eng::BannerPosition::Top);
  Seen seen;
};

TEST_F(TestBanner, IsOnTheScreenOnceLoadedUntilHiddenOrDestroyed) {
  sdk->Pump(eng::ToMicros(0.5));
  EXPECT_EQ(sdk->banner(), nullptr) << "nothing shows before it loads";
  sdk->Pump(eng::ToMicros(1.0));
  ASSERT_NE(sdk->banner(), nullptr);
  EXPECT_EQ(seen.loaded, 1);
  EXPECT_EQ(sdk->banner()->position, eng::BannerPosition::Top);
  EXPECT_EQ(sdk->banner()->size, eng::BannerSize::FullWidthAdaptive);
  EXPECT_NE(sdk->banner()->text.find("Test advertisement"), std::string::npos);
  EXPECT_FALSE(sdk->covering()) << "a banner covers only its strip";
  ad->Hide();
  EXPECT_EQ(sdk->banner(), nullptr);
  // Hiding keeps what was loaded, so Show brings the banner back without another Load.
  ad->Show();
  EXPECT_NE(sdk->banner(), nullptr);
  ad->Destroy();
  EXPECT_EQ(sdk->banner(), nullptr);
  sdk->TapBanner();
  sdk->Pump(eng::ToMicros(2.0));
  EXPECT_EQ(seen.opened, 0) << "a destroyed banner cannot be tapped";
}

TEST(AdsTest, NewestBannerLiesOverTheOlderAndTheOlderShowsWhenItGoes) {
  auto sdk = eng::MakeTestAds(1.0);
  auto older = sdk->CreateBanner("unit", eng::BannerSize::Standard, eng::BannerPosition::Bottom);
  older->Load(eng::AdRequest{});
  sdk->Pump(eng::ToMicros(1.0));
  // Created after the pump at 1.0, its own delay ends at 2.0. Until then the older banner stays on
  // the screen.
  auto newer = sdk->CreateBanner("unit", eng::BannerSize::FullWidthAdaptive, eng::BannerPosition::Top);
  newer->Load(eng::AdRequest{});
  EXPECT_EQ(sdk->banner()->position, eng::BannerPosition::Bottom) << "the newer one has not loaded";
  sdk->Pump(eng::ToMicros(2.0));
  EXPECT_EQ(sdk->banner()->position, eng::BannerPosition::Top);
  newer.reset();  // an advertisement dropped without Destroy goes all the same
  ASSERT_NE(sdk->banner(), nullptr);
  EXPECT_EQ(sdk->banner()->position, eng::BannerPosition::Bottom);
}

TEST(AdsTest, NeverFillingSdkShowsNoBanner) {
  auto sdk = eng::MakeNeverFillAds();
  auto ad = sdk->CreateBanner("unit", eng::BannerSize::FullWidthAdaptive, eng::BannerPosition::Top);
  Seen s;
  Wire(*ad, s);
  ad->Load(eng::AdRequest{});
  sdk->Pump(eng::ToMicros(5.0));
  // Five seconds later there is still one failure: a failed load is not tried again by itself.
  EXPECT_EQ(s.failed, 1);
  EXPECT_EQ(s.message, "No fill");
  EXPECT_EQ(sdk->banner(), nullptr);
  sdk->TapBanner();
  EXPECT_FALSE(sdk->covering());
}

TEST_F(TestBanner, WhenTappedOpensItsPageOverTheGameUntilThePlayerReturns) {
  sdk->Pump(eng::ToMicros(1.0));
  sdk->TapBanner();
  EXPECT_TRUE(sdk->covering());
  EXPECT_NE(sdk->coveringText().find("tap to return"), std::string::npos) << sdk->coveringText();
  sdk->Pump(eng::ToMicros(1.1));
  EXPECT_EQ(seen.opened, 1);
  EXPECT_EQ(seen.closed, 0);
  // If this tap reached the banner, a second page would open and the opened count below would be
  // 2.
  sdk->TapBanner();  // the page is up: nothing shows through it
  sdk->CloseCovering();
  sdk->Pump(eng::ToMicros(1.2));
  EXPECT_FALSE(sdk->covering());
  EXPECT_EQ(seen.opened, 1);
  EXPECT_EQ(seen.closed, 1);
  EXPECT_NE(sdk->banner(), nullptr) << "the banner stays after its page closes";
}

TEST(AdsTest, RequestBuilderKeepsContentsInOrder) {
  const eng::AdRequest r = eng::AdRequestBuilder()
                               .AddTestDevice(eng::AdRequestBuilder::kSimulator)
                               .AddTestDevice("0123456789ABCDEF0123456789ABCDEF")
                               .AddKeyword("game")
                               .SetGender(eng::AdGender::Male)
                               .SetBirthday(1985, 1, 1)
                               .TagForChildDirectedTreatment(false)
                               .AddExtra("color_bg", "9B30FF")
                               .Build();
  ASSERT_EQ(r.testDevices.size(), 2u);
  EXPECT_EQ(r.testDevices[1], "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_EQ(r.birthYear, 1985);
  // Tells an explicit false from a request that says nothing about children.
  EXPECT_TRUE(r.childDirectedSet);
  EXPECT_FALSE(r.childDirected);
  EXPECT_EQ(r.extras[0].second, "9B30FF");
}

}  // namespace
