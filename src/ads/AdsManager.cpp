#include "ads/AdsManager.h"

AdsManager* AdsManager::instancia = nullptr;

void AdsManager::OnReady() {
  // TODO(impl)
}

void AdsManager::OnFrame() {
  // TODO(impl)
}

void AdsManager::OnRemove() {
  if (instancia == this) instancia = nullptr;
}

void AdsManager::RequestInterstitial() {
  // TODO(impl)
}

void AdsManager::ShowInterstitial() {
  // TODO(impl)
}

void AdsManager::CreateAndLoadRewardedAd() {
  // TODO(impl)
}

void AdsManager::HandleAdLoaded() {
  // TODO(impl)
}

void AdsManager::HandleAdFailedToLoad(const std::string& /*message*/) {
  // TODO(impl)
}

void AdsManager::HandleAdOpened() {
  // TODO(impl)
}

void AdsManager::HandleAdClosed() {
  // TODO(impl)
}

void AdsManager::HandleAdLeftApplication() {
  // TODO(impl)
}

void AdsManager::HandleInterstitialLoaded() {
  // TODO(impl)
}

void AdsManager::HandleInterstitialFailedToLoad(const std::string& /*message*/) {
  // TODO(impl)
}

void AdsManager::HandleInterstitialOpened() {
  // TODO(impl)
}

void AdsManager::HandleInterstitialClosed() {
  // TODO(impl)
}

void AdsManager::HandleInterstitialLeftApplication() {
  // TODO(impl)
}

void AdsManager::HandleRewardedAdLoaded() {
  // TODO(impl)
}

void AdsManager::HandleRewardedAdFailedToLoad(const std::string& /*message*/) {
  // TODO(impl)
}

void AdsManager::HandleRewardedAdOpening() {
  // TODO(impl)
}

void AdsManager::HandleRewardedAdFailedToShow(const std::string& /*message*/) {
  // TODO(impl)
}

void AdsManager::HandleRewardedAdClosed() {
  // TODO(impl)
}

void AdsManager::HandleUserEarnedReward(const std::string& /*type*/, double /*amount*/) {
  // TODO(impl)
}

void AdsManager::RequestBanner() {
  // TODO(impl)
}

eng::AdRequest AdsManager::CreateAdRequest() {
  // TODO(impl)
  return {};
}
