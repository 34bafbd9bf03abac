#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "adsdk/SimulatedAds.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "game/Game.h"
#include "platform/headless/HeadlessRunner.h"
#include "weapons/DisparoArma.h"

namespace {

// What the ad director asked of the SDK: every advertisement with its unit, loads and shows.
struct Anuncio {
  std::string kind, unit;
  std::vector<adsdk::AdRequest> loads;
  bool loaded = false;
  bool destroyed = false;
  int shows = 0;
  adsdk::Advert* live = nullptr;  // while the advertisement exists
};

class SpyAdvert final : public adsdk::Advert {
 public:
  explicit SpyAdvert(std::shared_ptr<Anuncio> a) : a_(std::move(a)) { a_->live = this; }
  ~SpyAdvert() override { a_->live = nullptr; }
  void Load(const adsdk::AdRequest& r) override { a_->loads.push_back(r); }
  bool IsLoaded() const override { return a_->loaded && !a_->destroyed; }
  void Show() override { ++a_->shows; }
  void Destroy() override { a_->destroyed = true; }

 private:
  std::shared_ptr<Anuncio> a_;
};

class SpySdk final : public adsdk::AdsSdk {
 public:
  void SetPauseWhileCovered(bool p) override { pause = p; }
  void Initialize(const std::string& id) override { appIds.push_back(id); }
  std::unique_ptr<adsdk::Advert> CreateBanner(const std::string& unit, adsdk::BannerSize s,
                                              adsdk::BannerPosition p) override {
    size = s;
    position = p;
    return Make("banner", unit);
  }
  std::unique_ptr<adsdk::Advert> CreateInterstitial(const std::string& unit) override {
    return Make("interstitial", unit);
  }
  std::unique_ptr<adsdk::Advert> CreateRewarded(const std::string& unit) override { return Make("rewarded", unit); }

  // Keeps the order of creation, so the last entry is the newest of its kind.
  std::vector<std::shared_ptr<Anuncio>> Of(const std::string& kind) const {
    std::vector<std::shared_ptr<Anuncio>> out;
    for (const auto& a : made)
      if (a->kind == kind) out.push_back(a);
    return out;
  }

  bool pause = false;
  std::vector<std::string> appIds;
  adsdk::BannerSize size = adsdk::BannerSize::Standard;
  adsdk::BannerPosition position = adsdk::BannerPosition::Bottom;
  std::vector<std::shared_ptr<Anuncio>> made;

 private:
  std::unique_ptr<adsdk::Advert> Make(const char* kind, const std::string& unit) {
    auto a = std::make_shared<Anuncio>();
    a->kind = kind;
    a->unit = unit;
    made.push_back(a);
    return std::make_unique<SpyAdvert>(a);
  }
};

eng::EngineConfig WithSpy(SpySdk*& spy) {
  auto sdk = std::make_unique<SpySdk>();
  spy = sdk.get();
  eng::EngineConfig c;
  c.guest = std::move(sdk);
  return c;
}

class AdDirector : public ::testing::Test {
 protected:
  AdDirector() : engine(WithSpy(spy)), runner(engine, 0.02) {
    engine.log().Keep(true);
    engine.log().SetEcho(false);
    game::Register(engine.scenes());
  }
  void Load() {
    ASSERT_TRUE(engine.LoadScene("juego"));
    runner.Frame();
  }
  int Publicidad() { return engine.settings().GetInt("Publicidad"); }
  void SetPublicidad(int v) { engine.settings().SetInt("Publicidad", v); }
  AdsManager& ads() { return *AdsManager::instancia; }

  // Must stay declared before the engine. Members are initialized in this order, so spy is first
  // set to null and then filled by WithSpy while the engine is built; placed after the engine, the
  // null would wipe out the pointer.
  SpySdk* spy = nullptr;
  eng::Engine engine;
  headless::HeadlessRunner runner;
};

TEST_F(AdDirector, CreationStartsIdleAndLoadsTheThreeAdvertisements) {
  SetPublicidad(2);  // a run that ended in the middle of a handshake
  Load();
  EXPECT_EQ(Publicidad(), 0);
  EXPECT_TRUE(spy->pause);
  ASSERT_EQ(spy->appIds.size(), 1u);
  EXPECT_EQ(spy->appIds[0], AdsConfig::kTestAppId);  // no configuration handed in: the test identifiers
  EXPECT_TRUE(engine.log().Contains("Ads config: no file, using the test identifiers"));
  ASSERT_EQ(spy->made.size(), 3u);
  EXPECT_EQ(spy->made[0]->kind, "rewarded");
  EXPECT_EQ(spy->made[1]->kind, "banner");
  EXPECT_EQ(spy->made[2]->kind, "interstitial");
  EXPECT_EQ(spy->made[0]->unit, AdsConfig::kTestRewardedUnitId);
  EXPECT_EQ(spy->made[1]->unit, AdsConfig::kTestBannerUnitId);
  EXPECT_EQ(spy->made[2]->unit, AdsConfig::kTestInterstitialUnitId);
  EXPECT_EQ(spy->size, adsdk::BannerSize::FullWidthAdaptive);
  EXPECT_EQ(spy->position, adsdk::BannerPosition::Top);
  for (const auto& a : spy->made) ASSERT_EQ(a->loads.size(), 1u) << a->kind;
}

// The front end hands the game what it found; the game reads no file itself.
TEST_F(AdDirector, IdentifiersComeFromWhatTheFrontEndHandsIn) {
  int reads = 0;
  game::Setup setup;
  setup.adsConfig = [&reads] {
    ++reads;
    return AdsConfigSource{"deployment",
                           "appId=deploy-app\ninterstitialUnitId=deploy-inter\nbannerUnitId=deploy-banner\n"
                           "rewardedUnitId=deploy-reward\ntestDeviceId=ffeeddccbbaa99887766554433221100\n"};
  };
  game::Register(engine.scenes(), std::move(setup));
  Load();
  EXPECT_EQ(reads, 1);
  ASSERT_EQ(spy->appIds.size(), 1u);
  EXPECT_EQ(spy->appIds[0], "deploy-app");
  EXPECT_EQ(spy->Of("interstitial")[0]->unit, "deploy-inter");
  EXPECT_EQ(spy->Of("banner")[0]->unit, "deploy-banner");
  EXPECT_EQ(spy->Of("rewarded")[0]->unit, "deploy-reward");
  EXPECT_EQ(spy->Of("banner")[0]->loads[0].testDevices[1], "ffeeddccbbaa99887766554433221100");
  for (const std::string& line : engine.log().Lines()) EXPECT_EQ(line.find("deploy-"), std::string::npos) << line;
}

TEST_F(AdDirector, EveryLoadCarriesTheSameRequest) {
  Load();
  SetPublicidad(3);
  runner.Frame();  // a completed handshake: a fresh interstitial
  for (const auto& a : spy->made) {
    SCOPED_TRACE(a->kind);
    for (const adsdk::AdRequest& r : a->loads) {
      ASSERT_EQ(r.testDevices.size(), 2u);
      EXPECT_EQ(r.testDevices[0], adsdk::AdRequestBuilder::kSimulator);
      EXPECT_EQ(r.testDevices[1], AdsConfig::kTestDeviceId);
      EXPECT_EQ(r.testDevices[1].size(), 32u);
      EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
      EXPECT_EQ(r.gender, adsdk::AdGender::Male);
      EXPECT_EQ(r.birthYear, 1985);
      EXPECT_EQ(r.birthMonth, 1);
      EXPECT_EQ(r.birthDay, 1);
      EXPECT_TRUE(r.childDirectedSet);
      EXPECT_FALSE(r.childDirected);
      ASSERT_EQ(r.extras.size(), 1u);
      EXPECT_EQ(r.extras[0].first, "color_bg");
      EXPECT_EQ(r.extras[0].second, "9B30FF");
    }
  }
  EXPECT_EQ(spy->Of("interstitial").size(), 2u);
}

// The ad director's frame step answers 1 with 2 (showing what is loaded) and resets 3 to 0 with a
// fresh interstitial; 0 and 2 it leaves alone.
TEST_F(AdDirector, FrameStepAnswersTheHandshake) {
  // antes and despues are the setting before and after one frame; shows and nuevos count what that
  // frame showed and created.
  struct Caso {
    int antes, despues;
    int shows, nuevos;
    bool cargado;
    bool noListo;
  };
  Load();
  // The value 1 comes twice: with a loaded interstitial it is shown once, and without one the log
  // line appears instead. The setting moves to 2 both times.
  for (const Caso c : {Caso{0, 0, 0, 0, true, false}, Caso{1, 2, 1, 0, true, false}, Caso{1, 2, 0, 0, false, true},
                       Caso{2, 2, 0, 0, true, false}, Caso{3, 0, 0, 1, true, false}}) {
    SCOPED_TRACE(c.antes);
    // Taken before the frame runs. In the case that starts from 3 this is the one replaced, and
    // holding its record lets the test see that it was destroyed.
    auto actual = spy->Of("interstitial").back();
    actual->loaded = c.cargado;
    const size_t antes = spy->Of("interstitial").size();
    // Each case must find only its own log lines.
    engine.log().Clear();
    SetPublicidad(c.antes);
    runner.Frame();
    EXPECT_EQ(Publicidad(), c.despues);
    EXPECT_EQ(actual->shows, c.shows);
    EXPECT_EQ(spy->Of("interstitial").size() - antes, static_cast<size_t>(c.nuevos));
    EXPECT_EQ(engine.log().Contains("Interstitial is not ready yet"), c.noListo);
    if (c.nuevos) {
      EXPECT_TRUE(actual->destroyed);  // the old one goes before the new one comes
    }
    // Otherwise the show counted in the second case would still be there in the third, which
    // expects none.
    actual->shows = 0;
  }
}

TEST_F(AdDirector, GameOverWhileIdleOnlyReloadsTheInterstitial) {
  Load();
  // Loading the scene has already made one interstitial, so the check is for one more and not for
  // a fixed number.
  const size_t antes = spy->Of("interstitial").size();
  GameManager::instancia->GameOver();
  runner.Frame();
  EXPECT_EQ(spy->Of("interstitial").size(), antes + 1);
  EXPECT_EQ(Publicidad(), 0);
}

TEST_F(AdDirector, EventsWriteTheirLinesAndNothingElse) {
  Load();
  auto banner = spy->Of("banner")[0], inter = spy->Of("interstitial")[0], reward = spy->Of("rewarded")[0];
  const auto before = engine.settings().values();
  adsdk::AdEvents& b = banner->live->events;
  b.loaded();
  b.failedToLoad("No fill");
  b.opening();
  b.closed();
  b.leftApplication();
  adsdk::AdEvents& i = inter->live->events;
  i.loaded();
  i.failedToLoad("Timeout");
  i.opening();
  i.closed();
  i.leftApplication();
  adsdk::AdEvents& r = reward->live->events;
  r.loaded();
  r.failedToLoad("No fill");
  r.opening();
  r.failedToShow("Expired");
  r.earnedReward("coins", 10.0);
  r.earnedReward("gems", 2.5);
  r.closed();
  EXPECT_EQ(engine.settings().values(), before);
  for (const char* line :
       {"HandleAdLoaded event received", "HandleFailedToReceiveAd event received with message: No fill",
        "HandleAdOpened event received", "HandleAdClosed event received", "HandleAdLeftApplication event received",
        "HandleInterstitialLoaded event received",
        "HandleInterstitialFailedToLoad event received with message: Timeout",
        "HandleInterstitialOpened event received", "HandleInterstitialClosed event received",
        "HandleInterstitialLeftApplication event received", "HandleRewardedAdLoaded event received",
        "HandleRewardedAdFailedToLoad event received with message: No fill", "HandleRewardedAdOpening event received",
        "HandleRewardedAdFailedToShow event received with message: Expired",
        "HandleRewardedAdRewarded event received for 10 coins", "HandleRewardedAdRewarded event received for 2.5 gems",
        "HandleRewardedAdClosed event received"}) {
    EXPECT_EQ(engine.log().Count(line), 1) << line;
  }
}

// ---- the real SDKs ----

class WithSdk : public ::testing::Test {
 protected:
  explicit WithSdk(std::unique_ptr<adsdk::AdsSdk> sdk) : engine(Config(std::move(sdk))), runner(engine, 0.02) {
    engine.log().Keep(true);
    engine.log().SetEcho(false);
    game::Register(engine.scenes());
  }
  static eng::EngineConfig Config(std::unique_ptr<adsdk::AdsSdk> sdk) {
    eng::EngineConfig c;
    c.guest = std::move(sdk);
    return c;
  }
  int Publicidad() { return engine.settings().GetInt("Publicidad"); }
  void TapNamed(const std::string& name) {
    for (const auto& o : engine.world().objects()) {
      if (!o->gone() && o->name() == name) {
        ASSERT_TRUE(runner.TapObject(*o));
        return;
      }
    }
    FAIL() << name;
  }
  eng::Engine engine;
  headless::HeadlessRunner runner;
};

struct NoNetwork : WithSdk {
  NoNetwork() : WithSdk(adsdk::MakeNeverFillAds()) {}
};

TEST_F(NoNetwork, EveryStartStillTakesTwoPresses) {
  ASSERT_TRUE(engine.LoadScene("juego"));
  runner.Frame();
  // Three games in a row show that the second press is needed each time and not just after
  // loading. The first press leaves the game in StartGame and logs that nothing is ready; the
  // second one starts play.
  for (int game = 0; game < 3; ++game) {
    SCOPED_TRACE(game);
    // Lets the count below see this round's line only.
    engine.log().Clear();
    TapNamed("btnPlayStart");
    EXPECT_EQ(GameManager::instancia->gameState, "StartGame");
    EXPECT_EQ(engine.log().Count("Interstitial is not ready yet"), 1);
    TapNamed("btnPlayStart");
    EXPECT_EQ(GameManager::instancia->gameState, "PlayGame");
    EXPECT_EQ(Publicidad(), 0);
    runner.Frame();  // the fresh interstitial fails at once
    EXPECT_TRUE(engine.log().Contains("HandleInterstitialFailedToLoad event received with message: No fill"));
    // Ends this game and returns to the start state, so that the next round can press the same
    // button.
    GameManager::instancia->GameOver();
    runner.Frame();
    GameManager::instancia->StartGame();
    runner.Frame();
  }
}

struct TestAdverts : WithSdk {
  TestAdverts() : WithSdk(adsdk::MakeTestAds(1.0)) {}
};

TEST_F(TestAdverts, LoadedInterstitialIsShownAndTheNextPressStarts) {
  ASSERT_TRUE(engine.LoadScene("juego"));
  runner.Frame();
  runner.Advance(1.1);
  EXPECT_TRUE(engine.log().Contains("HandleInterstitialLoaded event received"));
  TapNamed("btnPlayStart");
  EXPECT_EQ(Publicidad(), 2);
  EXPECT_TRUE(adsdk::Of(engine)->covering());
  EXPECT_FALSE(engine.log().Contains("Interstitial is not ready yet"));
  TapNamed("btnPlayStart");  // closes the advertisement, which takes the touch
  EXPECT_FALSE(adsdk::Of(engine)->covering());
  EXPECT_EQ(GameManager::instancia->gameState, "StartGame");
  TapNamed("btnPlayStart");
  EXPECT_EQ(GameManager::instancia->gameState, "PlayGame");
  EXPECT_TRUE(engine.log().Contains("HandleInterstitialClosed event received"));
}

// A finger holding the fire button when an advertisement covers the game, lifted while it covers:
// the hold ends as cancelled, the button is released and the gun stops.
TEST_F(TestAdverts, AFireButtonHeldWhenAnAdvertCoversIsReleased) {
  ASSERT_TRUE(engine.LoadScene("juego"));
  runner.Frame();
  runner.Advance(1.1);
  TapNamed("btnPlayStart");      // the loaded interstitial shows
  runner.Tap({960.0f, 540.0f});  // and is closed
  TapNamed("btnPlayStart");      // the game starts
  ASSERT_EQ(GameManager::instancia->gameState, "PlayGame");
  runner.Advance(7.0);  // the countdown, and a fresh interstitial loaded meanwhile
  DisparoArma& gun = *DisparoArma::instancia;
  eng::Object* fire = engine.world().Find("BtnDisparo");
  ASSERT_NE(fire, nullptr);
  glm::vec2 at;
  ASSERT_TRUE(eng::ScreenPointOf(*fire, engine.input().screenSize(), at));
  constexpr int kFinger = 3;
  ASSERT_TRUE(runner.TouchDown(kFinger, at));
  runner.Advance(1.0);
  ASSERT_TRUE(fire->Get<eng::UiButton>()->held());
  ASSERT_LT(gun.balas, 75) << "the held button fires";

  engine.settings().SetInt("Publicidad", 1);  // the ad director shows its interstitial next frame
  runner.Frame();
  ASSERT_TRUE(adsdk::Of(engine)->covering());
  runner.TouchUp(kFinger);  // lifted while the advertisement covers the game
  runner.Advance(0.5);
  runner.Tap({960.0f, 540.0f});  // the player closes it
  ASSERT_FALSE(adsdk::Of(engine)->covering());

  EXPECT_FALSE(fire->Get<eng::UiButton>()->held());
  const int left = gun.balas;
  runner.Advance(2.0);
  EXPECT_EQ(gun.balas, left) << "nobody holds fire";
}

}  // namespace
