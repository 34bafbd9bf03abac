#include <gtest/gtest.h>

#include "engine/Ads.h"

namespace {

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
  ad->Show();
  EXPECT_FALSE(sdk->covering());
}

TEST(AdsTest, TestSdkLoadsAfterADelayAndCoversUntilClosed) {
  auto sdk = eng::MakeTestAds(1.0);
  auto ad = sdk->CreateInterstitial("unit");
  Seen s;
  Wire(*ad, s);
  ad->Load(eng::AdRequest{});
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
  Seen s;
  {
    auto ad = sdk->CreateInterstitial("unit");
    Wire(*ad, s);
    ad->Load(eng::AdRequest{});
    ad->Destroy();
  }
  sdk->Pump(eng::ToMicros(2.0));
  EXPECT_EQ(s.loaded, 0);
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
  EXPECT_TRUE(r.childDirectedSet);
  EXPECT_FALSE(r.childDirected);
  EXPECT_EQ(r.extras[0].second, "9B30FF");
}

}  // namespace
