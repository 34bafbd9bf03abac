// The advertising SDKs of a build without an advertising network: one that never fills (every
// load fails with "No fill", nothing is ever on the screen) and a test one (loads after a delay,
// keeps a loaded banner on the screen as a light strip marked "TEST AD", and shows a covering test
// advertisement, a full-screen card, that a tap closes; a tap on the banner opens its page, which
// covers the game the same way). A front end hands one to the engine (EngineConfig::guest).
//
// The banner's page opens like an interstitial: its opening event at once, its closed event when a tap
// closes the page. What the SDK holds is on the screen: banner() is a loaded banner, not hidden nor
// destroyed, with the position and size it was created with.
#pragma once

#include <memory>

#include "adsdk/AdsSdk.h"

namespace adsdk {

std::unique_ptr<AdsSdk> MakeNeverFillAds();
std::unique_ptr<AdsSdk> MakeTestAds(double loadDelaySeconds = 1.0);

}  // namespace adsdk
