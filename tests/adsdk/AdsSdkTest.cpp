#include <gtest/gtest.h>

#include "adsdk/SimulatedAds.h"
#include "engine/Engine.h"
#include "engine/FlatPicture.h"

#include <memory>
#include <ostream>
#include <string>

namespace {

struct Seen {
  int loaded = 0, failed = 0, opened = 0, closed = 0;
  std::string message;
};

void Wire(adsdk::Advert& ad, Seen& s) {
  ad.events.loaded = [&s] { ++s.loaded; };
  ad.events.failedToLoad = [&s](const std::string& m) {
    ++s.failed;
    s.message = m;
  };
  ad.events.opening = [&s] { ++s.opened; };
  ad.events.closed = [&s] { ++s.closed; };
}

TEST(AdsTest, NeverFillingSdkFailsEveryLoadAtTheNextFrame) {
  auto sdk = adsdk::MakeNeverFillAds();
  auto ad = sdk->CreateInterstitial("unit");
  Seen s;
  Wire(*ad, s);
  ad->Load(adsdk::AdRequestBuilder().AddKeyword("game").Build());
  EXPECT_EQ(s.failed, 0);  // events come on the main thread at the pump
  sdk->Deliver(0);
  EXPECT_EQ(s.failed, 1);
  EXPECT_EQ(s.message, "No fill");
  EXPECT_FALSE(ad->IsLoaded());
  ad->Show();
  EXPECT_FALSE(sdk->covering());
}

TEST(AdsTest, TestSdkLoadsAfterADelayAndCoversUntilClosed) {
  auto sdk = adsdk::MakeTestAds(1.0);
  auto ad = sdk->CreateInterstitial("unit");
  Seen s;
  Wire(*ad, s);
  ad->Load(adsdk::AdRequest{});
  sdk->Deliver(eng::ToMicros(0.5));
  EXPECT_FALSE(ad->IsLoaded());
  sdk->Deliver(eng::ToMicros(1.0));
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(s.loaded, 1);
  ad->Show();
  sdk->Deliver(eng::ToMicros(1.1));
  EXPECT_TRUE(sdk->covering());
  EXPECT_EQ(s.opened, 1);
  EXPECT_FALSE(ad->IsLoaded());  // shown once
  sdk->CoverTouched();
  sdk->Deliver(eng::ToMicros(1.2));
  EXPECT_FALSE(sdk->covering());
  EXPECT_EQ(s.closed, 1);
}

TEST(AdsTest, DestroyedAdvertGetsNoLateEvents) {
  auto sdk = adsdk::MakeTestAds(1.0);
  Seen s;
  {
    auto ad = sdk->CreateInterstitial("unit");
    Wire(*ad, s);
    ad->Load(adsdk::AdRequest{});
    ad->Destroy();
  }
  sdk->Deliver(eng::ToMicros(2.0));
  EXPECT_EQ(s.loaded, 0);
}

// ---- banners ----

struct AreaCase {
  const char* name;
  adsdk::BannerSize size;
  adsdk::BannerPosition position;
  glm::vec2 screen;
  eng::ScreenRect expected;
};

void PrintTo(const AreaCase& c, std::ostream* os) {
  *os << c.name;
}

class BannerAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(BannerAreaTest, SitsWhereAPhoneWouldPutIt) {
  const AreaCase& c = GetParam();
  const eng::ScreenRect r = adsdk::BannerArea(c.size, c.position, c.screen);
  EXPECT_NEAR(r.origin.x, c.expected.origin.x, 0.01f);
  EXPECT_NEAR(r.origin.y, c.expected.origin.y, 0.01f);
  EXPECT_NEAR(r.size.x, c.expected.size.x, 0.01f);
  EXPECT_NEAR(r.size.y, c.expected.size.y, 0.01f);
}

using Size = adsdk::BannerSize;
using Pos = adsdk::BannerPosition;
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
    ad->Load(adsdk::AdRequest{});
  }
  std::unique_ptr<adsdk::AdsSdk> sdk = adsdk::MakeTestAds(1.0);
  std::unique_ptr<adsdk::Advert> ad =
      sdk->CreateBanner("unit", adsdk::BannerSize::FullWidthAdaptive, adsdk::BannerPosition::Top);
  Seen seen;
};

TEST_F(TestBanner, IsOnTheScreenOnceLoadedUntilHiddenOrDestroyed) {
  sdk->Deliver(eng::ToMicros(0.5));
  EXPECT_EQ(sdk->banner(), nullptr) << "nothing shows before it loads";
  sdk->Deliver(eng::ToMicros(1.0));
  ASSERT_NE(sdk->banner(), nullptr);
  EXPECT_EQ(seen.loaded, 1);
  EXPECT_EQ(sdk->banner()->position, adsdk::BannerPosition::Top);
  EXPECT_EQ(sdk->banner()->size, adsdk::BannerSize::FullWidthAdaptive);
  EXPECT_NE(sdk->banner()->text.find("Test advertisement"), std::string::npos);
  EXPECT_FALSE(sdk->covering()) << "a banner covers only its strip";
  ad->Hide();
  EXPECT_EQ(sdk->banner(), nullptr);
  ad->Show();
  EXPECT_NE(sdk->banner(), nullptr);
  ad->Destroy();
  EXPECT_EQ(sdk->banner(), nullptr);
  sdk->StripTapped();
  sdk->Deliver(eng::ToMicros(2.0));
  EXPECT_EQ(seen.opened, 0) << "a destroyed banner cannot be tapped";
}

TEST(AdsTest, NewestBannerLiesOverTheOlderAndTheOlderShowsWhenItGoes) {
  auto sdk = adsdk::MakeTestAds(1.0);
  auto older = sdk->CreateBanner("unit", adsdk::BannerSize::Standard, adsdk::BannerPosition::Bottom);
  older->Load(adsdk::AdRequest{});
  sdk->Deliver(eng::ToMicros(1.0));
  auto newer = sdk->CreateBanner("unit", adsdk::BannerSize::FullWidthAdaptive, adsdk::BannerPosition::Top);
  newer->Load(adsdk::AdRequest{});
  EXPECT_EQ(sdk->banner()->position, adsdk::BannerPosition::Bottom) << "the newer one has not loaded";
  sdk->Deliver(eng::ToMicros(2.0));
  EXPECT_EQ(sdk->banner()->position, adsdk::BannerPosition::Top);
  newer.reset();  // an advertisement dropped without Destroy goes all the same
  ASSERT_NE(sdk->banner(), nullptr);
  EXPECT_EQ(sdk->banner()->position, adsdk::BannerPosition::Bottom);
}

TEST(AdsTest, NeverFillingSdkShowsNoBanner) {
  auto sdk = adsdk::MakeNeverFillAds();
  auto ad = sdk->CreateBanner("unit", adsdk::BannerSize::FullWidthAdaptive, adsdk::BannerPosition::Top);
  Seen s;
  Wire(*ad, s);
  ad->Load(adsdk::AdRequest{});
  sdk->Deliver(eng::ToMicros(5.0));
  EXPECT_EQ(s.failed, 1);
  EXPECT_EQ(s.message, "No fill");
  EXPECT_EQ(sdk->banner(), nullptr);
  sdk->StripTapped();
  EXPECT_FALSE(sdk->covering());
}

TEST_F(TestBanner, WhenTappedOpensItsPageOverTheGameUntilThePlayerReturns) {
  sdk->Deliver(eng::ToMicros(1.0));
  sdk->StripTapped();
  EXPECT_TRUE(sdk->covering());
  EXPECT_NE(sdk->coveringText().find("tap to return"), std::string::npos) << sdk->coveringText();
  sdk->Deliver(eng::ToMicros(1.1));
  EXPECT_EQ(seen.opened, 1);
  EXPECT_EQ(seen.closed, 0);
  sdk->StripTapped();  // the page is up: nothing shows through it
  sdk->CoverTouched();
  sdk->Deliver(eng::ToMicros(1.2));
  EXPECT_FALSE(sdk->covering());
  EXPECT_EQ(seen.opened, 1);
  EXPECT_EQ(seen.closed, 1);
  EXPECT_NE(sdk->banner(), nullptr) << "the banner stays after its page closes";
}

// What the renderer draws of the test SDK, as it describes it: the banner inside its strip, with
// its badge and its line; the page over the whole screen, with its line in the middle.
TEST_F(TestBanner, DescribesItsBannerInItsStripAndItsPageOverTheScreen) {
  const glm::vec2 screen{1280, 720};
  eng::FlatPicture strip, cover;
  sdk->DrawStrip(screen, strip);
  EXPECT_TRUE(strip.empty()) << "nothing before it loads";
  sdk->Deliver(eng::ToMicros(1.0));
  sdk->DrawStrip(screen, strip);
  const eng::ScreenRect area = sdk->strip(screen);
  EXPECT_NEAR(area.size.y, 108.0f, 0.01f) << "15% of the height";
  ASSERT_FALSE(strip.boxes.empty());
  EXPECT_EQ(strip.boxes.front().lo, area.origin);
  EXPECT_EQ(strip.boxes.front().hi, area.origin + area.size);
  for (const eng::FlatPicture::Box& b : strip.boxes) {
    EXPECT_TRUE(area.Contains(b.lo)) << "every box inside the strip";
    EXPECT_LE(b.hi.x, area.origin.x + area.size.x);
    EXPECT_LE(b.hi.y, area.origin.y + area.size.y);
  }
  ASSERT_EQ(strip.lines.size(), 2u);
  EXPECT_EQ(strip.lines[0].text, "TEST AD");
  EXPECT_EQ(strip.lines[1].text, sdk->banner()->text);
  sdk->DrawCover(screen, cover);
  EXPECT_TRUE(cover.empty()) << "nothing covers the game yet";
  sdk->StripTapped();
  sdk->DrawCover(screen, cover);
  ASSERT_EQ(cover.boxes.size(), 1u);
  EXPECT_EQ(cover.boxes[0].lo, glm::vec2(0.0f));
  EXPECT_EQ(cover.boxes[0].hi, screen);
  ASSERT_EQ(cover.lines.size(), 1u);
  EXPECT_EQ(cover.lines[0].text, sdk->coveringText());
  EXPECT_EQ(cover.lines[0].center, screen * 0.5f);
}

TEST(AdsTest, TheGameFindsTheSdkTheFrontEndHandedTheEngine) {
  eng::EngineConfig c;
  c.guest = adsdk::MakeNeverFillAds();
  const eng::ScreenGuest* handed = c.guest.get();
  eng::Engine engine(std::move(c));
  EXPECT_EQ(adsdk::Of(engine), handed);
  eng::Engine none;
  EXPECT_EQ(adsdk::Of(none), nullptr) << "no SDK handed in: the game asks for no advertisement";
}

TEST(AdsTest, RequestBuilderKeepsContentsInOrder) {
  const adsdk::AdRequest r = adsdk::AdRequestBuilder()
                                 .AddTestDevice(adsdk::AdRequestBuilder::kSimulator)
                                 .AddTestDevice("0123456789ABCDEF0123456789ABCDEF")
                                 .AddKeyword("game")
                                 .SetGender(adsdk::AdGender::Male)
                                 .SetBirthday(1985, 1, 1)
                                 .TagForChildDirectedTreatment(false)
                                 .AddExtra("color_bg", "9B30FF")
                                 .Build();
  ASSERT_EQ(r.testDevices.size(), 2u);
  EXPECT_EQ(r.testDevices[1], "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_EQ(r.birthYear, 1985);
  EXPECT_TRUE(r.childDirectedSet);
  EXPECT_FALSE(r.childDirected);
  EXPECT_EQ(r.extras[0].second, "9B30FF");
}

}  // namespace
