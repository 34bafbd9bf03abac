#include "ads/AdsConfig.h"
#include "ads/AdsManager.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "scenes/juego/Juego.h"

// The ad director on its own object, with the identifiers of the deployment's configuration.
void BuildAds(eng::World& world, JuegoLayout& /*layout*/, const AdsConfigReader& read) {
  const AdsConfig config = AdsConfig::From(read ? read() : AdsConfigSource{}, world.engine().log());
  eng::Object& o = world.Create("AdsManager");
  auto& ads = o.Add<AdsManager>();
  ads.appId = config.appId;
  ads.interstitialUnitId = config.interstitialUnitId;
  ads.bannerUnitId = config.bannerUnitId;
  ads.rewardedUnitId = config.rewardedUnitId;
  ads.testDeviceId = config.testDeviceId;
}
