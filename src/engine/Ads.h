// The advertising SDK as the game sees it: banner, interstitial and rewarded advertisements, a
// request builder, and load, show and life-cycle events. Events are delivered on the main thread
// when the engine pumps the SDK at the start of a frame.
//
// Two implementations: NeverFillAds (no network: every load fails) and TestAds (loads after a short
// delay, keeps a loaded banner on the screen, and shows a full-screen test advertisement that the
// player closes). The SDK holds what is on the screen (banner and covering advertisement), so every
// front end draws it the same way and the engine routes touches to it before the game sees them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Time.h"

namespace eng {

enum class AdGender { Unknown, Male, Female };

struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  AdGender gender = AdGender::Unknown;
  int birthYear = 0, birthMonth = 0, birthDay = 0;
  bool childDirectedSet = false;
  bool childDirected = false;
  std::vector<std::pair<std::string, std::string>> extras;
};

class AdRequestBuilder {
 public:
  static constexpr const char* kSimulator = "SIMULATOR";  // the SDK's marker for an emulator

  AdRequestBuilder& AddTestDevice(std::string id);
  AdRequestBuilder& AddKeyword(std::string word);
  AdRequestBuilder& SetGender(AdGender g);
  AdRequestBuilder& SetBirthday(int year, int month, int day);
  AdRequestBuilder& TagForChildDirectedTreatment(bool childDirected);
  AdRequestBuilder& AddExtra(std::string key, std::string value);
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

// Life-cycle events of one advertisement; unset handlers are skipped.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void()> leftApplication;
  std::function<void(const std::string& message)> failedToShow;              // rewarded only
  std::function<void(const std::string& type, double amount)> earnedReward;  // rewarded only
};

enum class BannerSize {
  FullWidthAdaptive,  // the screen's width, at the height a phone gives a banner of that width
  Standard,           // 320 x 50 device-independent pixels, centred
};
enum class BannerPosition { Top, Bottom };

// A rectangle of the screen in pixels, origin at the bottom left (as touches are given).
struct ScreenRect {
  glm::vec2 origin{0.0f};
  glm::vec2 size{0.0f};
  bool Contains(glm::vec2 p) const {
    return p.x >= origin.x && p.y >= origin.y && p.x < origin.x + size.x && p.y < origin.y + size.y;
  }
};

// Where a banner sits on a screen of `screen` pixels. Device-independent pixels (dp) are taken from
// the screen's short side, which counts as 360 dp, the short side of a typical phone. A full-width
// adaptive banner is as tall as a 320 x 50 dp banner scaled to the full width, kept between 50 dp and
// the lesser of 90 dp and 15% of the screen's height; a landscape phone (and the 16:9 picture) thus
// gets 54 dp, 15% of its height.
ScreenRect BannerArea(BannerSize size, BannerPosition position, glm::vec2 screen);

// A banner that is on the screen now, as a front end draws it.
struct BannerOnScreen {
  BannerSize size = BannerSize::FullWidthAdaptive;
  BannerPosition position = BannerPosition::Top;
  std::string text;  // what the advertisement says

  ScreenRect Area(glm::vec2 screen) const { return BannerArea(size, position, screen); }
};

class Advert {
 public:
  virtual ~Advert() = default;
  AdEvents events;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;  // full-screen ones once loaded; a hidden banner comes back
  virtual void Hide() {}    // banners only: off the screen until shown again
  virtual void Destroy() = 0;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  virtual void SetPauseWhileCovered(bool pause) = 0;  // honoured on some phones only
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::unique_ptr<Advert> CreateBanner(const std::string& unitId, BannerSize size, BannerPosition pos) = 0;
  virtual std::unique_ptr<Advert> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<Advert> CreateRewarded(const std::string& unitId) = 0;

  // Main-thread delivery of pending events; called by the engine at the start of a frame.
  virtual void Pump(Micros now) = 0;
  // A full-screen advertisement is covering the game (touches go to it).
  virtual bool covering() const { return false; }
  virtual void CloseCovering() {}  // the player closes it
  virtual std::string coveringText() const { return {}; }
  // The banner on the screen, if one is loaded and not hidden (nullptr: none). Valid until the
  // next call into the SDK.
  virtual const BannerOnScreen* banner() const { return nullptr; }
  virtual void TapBanner() {}  // the player tapped the banner on the screen
};

std::unique_ptr<AdsSdk> MakeNeverFillAds();
std::unique_ptr<AdsSdk> MakeTestAds(double loadDelaySeconds = 1.0);

}  // namespace eng
