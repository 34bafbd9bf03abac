// The advertising SDK as the game sees it: banner, interstitial and rewarded advertisements, a
// request builder, and load, show and life-cycle events. It is a service the front end chooses and
// hands to the engine as what shares the screen with the game (eng::ScreenGuest,
// EngineConfig::guest), as it hands in its storage; the game's ad director is its only caller and
// finds it there (adsdk::Of). Its banner is the guest's strip and a full-screen advertisement its
// cover, so the engine routes their touches before the game sees them and every front end draws
// them the same way, from the pictures the SDK describes. Events are delivered on the main thread,
// when the engine hands the guest the start of a frame.
//
// Two implementations (SimulatedAds.h): one that never fills (no network: every load fails) and a
// test one (loads after a short delay, keeps a loaded banner on the screen, and shows a full-screen
// test advertisement that the player closes).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ScreenGuest.h"

namespace eng {
class Engine;
}

namespace adsdk {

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

// Where a banner sits on a screen of `screen` pixels. Device-independent pixels (dp) are taken from
// the screen's short side, which counts as 360 dp, the short side of a typical phone. A full-width
// adaptive banner is as tall as a 320 x 50 dp banner scaled to the full width, kept between 50 dp and
// the lesser of 90 dp and 15% of the screen's height; a landscape phone (and the 16:9 picture) thus
// gets 54 dp, 15% of its height (162 of the 1080 reference rows, which the dashboard leaves free).
eng::ScreenRect BannerArea(BannerSize size, BannerPosition position, glm::vec2 screen);

// A banner that is on the screen now, as a front end draws it.
struct BannerOnScreen {
  BannerSize size = BannerSize::FullWidthAdaptive;
  BannerPosition position = BannerPosition::Top;
  std::string text;  // what the advertisement says

  eng::ScreenRect Area(glm::vec2 screen) const { return BannerArea(size, position, screen); }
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

// As the engine's guest: Deliver(now) hands out the pending events (main-thread delivery, at the
// start of a frame); covering() is a full-screen advertisement over the game, which CoverTouched()
// closes (the player's tap); strip() is the banner's area and StripTapped() the player's tap on it.
class AdsSdk : public eng::ScreenGuest {
 public:
  virtual void SetPauseWhileCovered(bool pause) = 0;  // honoured on some phones only
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::unique_ptr<Advert> CreateBanner(const std::string& unitId, BannerSize size, BannerPosition pos) = 0;
  virtual std::unique_ptr<Advert> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<Advert> CreateRewarded(const std::string& unitId) = 0;

  // The banner on the screen, if one is loaded and not hidden (nullptr: none). Valid until the
  // next call into the SDK.
  virtual const BannerOnScreen* banner() const { return nullptr; }
  // What the advertisement covering the game says (empty: none covers it).
  virtual std::string coveringText() const { return {}; }

  eng::ScreenRect strip(glm::vec2 screen) const override {
    const BannerOnScreen* b = banner();
    return b ? b->Area(screen) : eng::ScreenRect{};
  }
};

// The SDK the front end handed the engine as its guest; nullptr when it handed none (or something
// else shares the screen): the game then asks for no advertisement.
AdsSdk* Of(eng::Engine& engine);

}  // namespace adsdk
