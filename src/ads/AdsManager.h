// Ad director: banner, interstitial and rewarded advertisements behind the "Publicidad" handshake,
// through the advertising SDK the front end handed the engine (adsdk::Of); with none it asks for
// nothing, and every interstitial is not ready.
#pragma once

#include <memory>
#include <string>

#include "ads/AdsConfig.h"
#include "adsdk/AdsSdk.h"
#include "engine/Object.h"

class AdsManager : public eng::Component {
 public:
  // The manager that became ready last; null before the first OnReady and after that manager's
  // OnRemove.
  static AdsManager* instancia;

 private:
  std::unique_ptr<adsdk::Advert> bannerView;
  std::unique_ptr<adsdk::Advert> interstitial;
  std::unique_ptr<adsdk::Advert> rewardedAd;

 public:
  // Deployment values, set by the scene from the advertising configuration file.
  std::string appId = AdsConfig::kTestAppId;
  // Read again at each RequestInterstitial, so a later change counts from the next reload.
  std::string interstitialUnitId = AdsConfig::kTestInterstitialUnitId;
  std::string bannerUnitId = AdsConfig::kTestBannerUnitId;
  std::string rewardedUnitId = AdsConfig::kTestRewardedUnitId;
  std::string testDeviceId = AdsConfig::kTestDeviceId;  // 32 hex digits

  void OnReady() override;
  void OnFrame() override;
  void OnRemove() override;

  void RequestInterstitial();
  void ShowInterstitial();
  void CreateAndLoadRewardedAd();
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward(const std::string& type, double amount);

 private:
  void RequestBanner();
  adsdk::AdsSdk* sdk();
  adsdk::AdRequest CreateAdRequest();
};
