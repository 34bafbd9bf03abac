/*
 * Keeps one banner, one interstitial and one rewarded advertisement while its scene runs. OnReady
 * starts the SDK and loads all three, so the identifiers must be set before it. From then on
 * OnFrame follows the number in the Publicidad setting: 1 shows the interstitial and 3 loads a new
 * one. The SDK's events reach handlers that only print a line. Those handlers capture this
 * manager, which is why OnRemove destroys the advertisements.
 */
#include "ads/AdsManager.h"

#include "engine/Engine.h"
#include "engine/Format.h"
#include "words/Claves.h"

// The manager that became ready last, or nullptr; it does not own the object.
AdsManager* AdsManager::instancia = nullptr;

void AdsManager::OnReady() {
  // Clears a number left in the setting, which OnFrame would otherwise act on in its first frame.
  engine().settings().SetInt(claves::Publicidad, 0);
  instancia = this;
  // The SDK is initialized before the requests below create anything. With no SDK those requests
  // leave their pointers null.
  if (adsdk::AdsSdk* s = sdk()) {
    s->SetPauseWhileCovered(true);
    s->Initialize(appId);
  }
  CreateAndLoadRewardedAd();
  RequestBanner();
  RequestInterstitial();
}

void AdsManager::OnFrame() {
  eng::SettingsStore& s = engine().settings();
  // Read once a frame; read again only after showing, which may move it on.
  int publicidad = s.GetInt(claves::Publicidad);
  if (publicidad == 1) {
    // Stored before showing, so one request shows once and not in every frame, and a number
    // written during the call is not overwritten.
    s.SetInt(claves::Publicidad, 2);
    ShowInterstitial();
    publicidad = s.GetInt(claves::Publicidad);
  }
  // Tested apart from the 1 above, so both steps can happen in one frame: 1 becomes 2, and if
  // showing leaves 3 there, it becomes 0 and a new interstitial starts loading.
  if (publicidad == 3) {
    s.SetInt(claves::Publicidad, 0);
    RequestInterstitial();
  }
}

void AdsManager::OnRemove() {
  // The advertisements go with the scene; their pending events are dropped with them.
  if (bannerView) bannerView->Destroy();
  if (interstitial) interstitial->Destroy();
  if (rewardedAd) rewardedAd->Destroy();
  // Another manager may have become ready before this one is removed; its pointer then stays.
  if (instancia == this) instancia = nullptr;
}

// Replaces the interstitial. The old one is destroyed first, because it would otherwise stay
// active until the assignment, after its successor has been created.
void AdsManager::RequestInterstitial() {
  if (interstitial) interstitial->Destroy();
  interstitial = sdk() ? sdk()->CreateInterstitial(interstitialUnitId) : nullptr;
  if (!interstitial) return;
  // The handlers are in place before Load, so no event of the load can find them unset.
  adsdk::AdEvents& e = interstitial->events;
  e.loaded = [this] { HandleInterstitialLoaded(); };
  e.failedToLoad = [this](const std::string& m) { HandleInterstitialFailedToLoad(m); };
  e.opening = [this] { HandleInterstitialOpened(); };
  e.closed = [this] { HandleInterstitialClosed(); };
  e.leftApplication = [this] { HandleInterstitialLeftApplication(); };
  interstitial->Load(CreateAdRequest());
}

// When nothing is loaded the request is dropped, not kept for later: OnFrame has already moved the
// setting on to 2.
void AdsManager::ShowInterstitial() {
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
  } else {
    Print("Interstitial is not ready yet");
  }
}

// The rewarded advertisement is created and loaded in the same way as the interstitial, with two
// more events: failedToShow and earnedReward.
void AdsManager::CreateAndLoadRewardedAd() {
  rewardedAd = sdk() ? sdk()->CreateRewarded(rewardedUnitId) : nullptr;
  if (!rewardedAd) return;
  adsdk::AdEvents& e = rewardedAd->events;
  e.loaded = [this] { HandleRewardedAdLoaded(); };
  e.failedToLoad = [this](const std::string& m) { HandleRewardedAdFailedToLoad(m); };
  e.opening = [this] { HandleRewardedAdOpening(); };
  e.failedToShow = [this](const std::string& m) { HandleRewardedAdFailedToShow(m); };
  e.earnedReward = [this](const std::string& type, double amount) { HandleUserEarnedReward(type, amount); };
  e.closed = [this] { HandleRewardedAdClosed(); };
  rewardedAd->Load(CreateAdRequest());
}

// The HandleAd... handlers belong to the banner, wired in RequestBanner; those of the other two
// kinds carry the kind in their names.
void AdsManager::HandleAdLoaded() {
  Print("HandleAdLoaded event received");
}

void AdsManager::HandleAdFailedToLoad(const std::string& message) {
  Print("HandleFailedToReceiveAd event received with message: " + message);
}

void AdsManager::HandleAdOpened() {
  Print("HandleAdOpened event received");
}

void AdsManager::HandleAdClosed() {
  Print("HandleAdClosed event received");
}

void AdsManager::HandleAdLeftApplication() {
  Print("HandleAdLeftApplication event received");
}

void AdsManager::HandleInterstitialLoaded() {
  Print("HandleInterstitialLoaded event received");
}

void AdsManager::HandleInterstitialFailedToLoad(const std::string& message) {
  Print("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdsManager::HandleInterstitialOpened() {
  Print("HandleInterstitialOpened event received");
}

// Closing does not load the next interstitial. That waits until OnFrame finds 3 in the setting.
void AdsManager::HandleInterstitialClosed() {
  Print("HandleInterstitialClosed event received");
}

void AdsManager::HandleInterstitialLeftApplication() {
  Print("HandleInterstitialLeftApplication event received");
}

void AdsManager::HandleRewardedAdLoaded() {
  Print("HandleRewardedAdLoaded event received");
}

void AdsManager::HandleRewardedAdFailedToLoad(const std::string& message) {
  Print("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdsManager::HandleRewardedAdOpening() {
  Print("HandleRewardedAdOpening event received");
}

void AdsManager::HandleRewardedAdFailedToShow(const std::string& message) {
  Print("HandleRewardedAdFailedToShow event received with message: " + message);
}

void AdsManager::HandleRewardedAdClosed() {
  Print("HandleRewardedAdClosed event received");
}

void AdsManager::HandleUserEarnedReward(const std::string& type, double amount) {
  Print("HandleRewardedAdRewarded event received for " + eng::FormatShortest(amount) + " " + type);
}

// Follows the steps of RequestInterstitial, with the banner's size and place fixed at creation:
// full width, at the top.
void AdsManager::RequestBanner() {
  if (bannerView) bannerView->Destroy();
  bannerView = sdk()
                   ? sdk()->CreateBanner(bannerUnitId, adsdk::BannerSize::FullWidthAdaptive, adsdk::BannerPosition::Top)
                   : nullptr;
  if (!bannerView) return;
  adsdk::AdEvents& e = bannerView->events;
  e.loaded = [this] { HandleAdLoaded(); };
  e.failedToLoad = [this](const std::string& m) { HandleAdFailedToLoad(m); };
  e.opening = [this] { HandleAdOpened(); };
  e.closed = [this] { HandleAdClosed(); };
  e.leftApplication = [this] { HandleAdLeftApplication(); };
  bannerView->Load(CreateAdRequest());
}

// Looked up at each call and not kept; nullptr means that there is no advertising SDK, and each
// caller checks for it.
adsdk::AdsSdk* AdsManager::sdk() {
  return adsdk::Of(engine());
}

// All three kinds load with this same request; only testDeviceId can differ between managers.
adsdk::AdRequest AdsManager::CreateAdRequest() {
  return adsdk::AdRequestBuilder()
      .AddTestDevice(adsdk::AdRequestBuilder::kSimulator)
      .AddTestDevice(testDeviceId)
      .AddKeyword("game")
      .SetGender(adsdk::AdGender::Male)
      .SetBirthday(1985, 1, 1)
      .TagForChildDirectedTreatment(false)
      .AddExtra("color_bg", "9B30FF")
      .Build();
}
